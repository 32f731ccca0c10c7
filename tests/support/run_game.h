/*
 * Runs the game through the shell, waits for it to end and returns its exit status with everything
 * it printed. Scenario tests put configs and scripts in a temporary directory, pass those paths in
 * the arguments, and parse the JSON report only after the run has returned.
 */
#pragma once
// Runs the game binary for scenario tests and reads its report.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/offline.h"

namespace testsupport {

struct RunResult {
  int status = -1;
  std::string output;
};

/// Runs the game with `args`; `env` ("-u NAME", "NAME=value" ...) changes its environment.
inline RunResult RunGame(const std::string& args, const std::string& env = "") {
  std::string cmd = (env.empty() ? "" : "env " + env + " ") + std::string(CD_BINARY) + " " + args +
                    OfflineConfigArg(args) + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  RunResult r;
  if (!p) return r;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int st = pclose(p);
  // Only a normal exit yields a code; otherwise status is -1, the same value a failed popen
  // leaves.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

/// A temporary directory removed at scope exit.
class TempDir {
 public:
  explicit TempDir(const std::string& tag) {
    // The process id keeps test processes running side by side apart. Within one process a
    // repeated tag names the same directory, and the second construction empties it.
    path_ = std::filesystem::temp_directory_path() / ("cd_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name) << text;
    return (path_ / name).string();
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline nlohmann::json ReadJson(const std::string& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

}  // namespace testsupport
