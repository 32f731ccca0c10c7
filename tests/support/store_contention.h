#pragma once
// Two processes writing one settings store at once, as the game and
// `castledash prefs set` do. Each now and then holds the lock longer than a
// write may wait, so the other's writes are kept and retried; every write
// either returned true or was saved by the final Flush, so every one must be
// in the file afterwards, together with the keys written under the held locks.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/store/store.h"

namespace testsupport {

struct ContentionResult {
  int lost = 0;            ///< keys missing or wrong afterwards
  int failedWriters = 0;   ///< processes that could not save everything by their Flush
  std::string firstLost;
};

inline std::string ContentionKey(int writer, int index) {
  return "w" + std::to_string(writer) + "_" + std::to_string(index);
}
inline std::string HeldKey(int writer, int index) {
  return "held" + std::to_string(writer) + "_" + std::to_string(index);
}
constexpr int kHoldEvery = 500;

[[noreturn]] inline void ContendingWriter(const std::filesystem::path& dir, int writer, int writes) {
  try {
    engine::Store store(dir);
    sqlite3* raw = nullptr;
    if (sqlite3_open(store.Path().c_str(), &raw) != SQLITE_OK) _exit(3);
    sqlite3_busy_timeout(raw, 5000);
    for (int i = 0; i < writes; ++i) {
      store.SetInt(ContentionKey(writer, i), i);
      if (i % kHoldEvery == kHoldEvery / 2) {
        const std::string insert = "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('" + HeldKey(writer, i) + "', 1)";
        if (sqlite3_exec(raw, insert.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(5);
      }
    }
    sqlite3_close(raw);
    if (!store.Flush(engine::Store::kCloseWait)) _exit(4);
  } catch (...) {
    _exit(3);
  }
  _exit(0);
}

inline ContentionResult WriteFromTwoProcesses(const std::filesystem::path& dir, int writesPerProcess) {
  engine::Store{dir};  // created once, so neither writer races to create it
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    if (writers[w] == 0) ContendingWriter(dir, w, writesPerProcess);
  }
  ContentionResult result;
  for (pid_t pid : writers) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++result.failedWriters;
  }
  engine::Store store(dir);
  auto check = [&](const std::string& key, int value) {
    if (store.GetInt(key, -1) == value) return;
    if (result.lost++ == 0) result.firstLost = key;
  };
  for (int w = 0; w < 2; ++w) {
    for (int i = 0; i < writesPerProcess; ++i) {
      check(ContentionKey(w, i), i);
      if (i % kHoldEvery == kHoldEvery / 2) check(HeldKey(w, i), 1);
    }
  }
  return result;
}

}  // namespace testsupport
