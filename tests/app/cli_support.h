#pragma once
// Running the game binary as users and scripts do, in a scratch directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_game.h"

namespace cdtest {

using testsupport::RunGame;
using Result = testsupport::RunResult;

/// The game's assets as links under `to`, so a test replaces only the files it breaks.
inline void LinkAssets(const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& entry : fs::recursive_directory_iterator(CD_ASSET_DIR)) {
    const fs::path link = to / fs::relative(entry.path(), CD_ASSET_DIR);
    if (entry.is_directory()) {
      fs::create_directory(link);
    } else {
      fs::create_symlink(entry.path(), link);
    }
  }
}

/// Puts `text` in place of the linked file `rel` under `assets`.
inline void ReplaceAsset(const std::filesystem::path& assets, const std::string& rel, const std::string& text) {
  std::filesystem::remove(assets / rel);
  std::ofstream(assets / rel) << text;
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
