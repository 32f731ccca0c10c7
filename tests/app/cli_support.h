#pragma once
// Running the game binary as users and scripts do, in a scratch directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/offline.h"

namespace cdtest {

struct Result {
  int status;
  std::string output;  // stdout and stderr
};

/// Runs `castledash ARGS` through the shell; `env` goes in front ("VAR=value ").
inline Result RunGame(const std::string& args, const std::string& env = "") {
  std::string cmd = env + std::string(CD_BINARY) + " " + args + testsupport::OfflineConfigArg(args) + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  int st = pclose(p);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

/// A scratch directory per test, with a data directory that starts absent.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("cd_cli_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    auto p = dir / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
  }
  std::string DataArg() const { return "--data-dir " + (dir / "data").string(); }
  bool StoreExists() const { return std::filesystem::exists(dir / "data" / "settings.db"); }
  std::filesystem::path dir;
};

}  // namespace cdtest
