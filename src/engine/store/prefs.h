#pragma once
// The process-wide settings the game reads and writes, wherever it is: the
// installed Store, or with none installed a private in-memory map (so unit
// tests of game code need no file). Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/value.h"

namespace engine {

class Store;

class Prefs {
 public:
  Prefs() = delete;

  /// Routes every call below to store (not owned; keep it alive until
  /// replaced). nullptr goes back to the in-memory map. Either way the
  /// in-memory map starts empty.
  static void Install(Store* store);
  /// The installed store, or nullptr.
  static Store* Installed();

  /// The integer under key; def when missing or when the key holds a string.
  static std::int32_t GetInt(std::string_view key, std::int32_t def = 0);
  /// The string under key; def when missing or when the key holds an integer.
  static std::string GetString(std::string_view key, std::string_view def = "");
  static bool HasKey(std::string_view key);

  /// Writes are immediate and durable when a store is installed; a value of
  /// either type replaces the key's previous value of either type.
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  /// Erases every key.
  static void DeleteAll();
  /// Pushes everything to stable storage (on focus loss / going to the background).
  static void Flush();
  /// Writes that met a lock and were kept go out when their retry is due; once a frame.
  static void RetryPending();

  /// Every key with its value, sorted by key (the run report's "store").
  static std::vector<std::pair<std::string, Value>> Snapshot();
};

}  // namespace engine
