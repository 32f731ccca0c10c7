#pragma once
// A sorted, case-sensitive map from text keys to settings values, with the
// typed reads the game uses. The store's cache and the file-less fallback of
// Prefs are both one of these.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/value.h"

namespace engine {

class ValueMap {
 public:
  /// The integer under key, or def when the key is missing or holds a string.
  std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
  /// The string under key, or def when the key is missing or holds an integer.
  std::string GetString(std::string_view key, std::string_view def = "") const;
  /// The value under key, whatever its type; nullopt when missing.
  std::optional<Value> Get(std::string_view key) const;
  bool HasKey(std::string_view key) const { return values.find(key) != values.end(); }

  /// The value under key, or nullptr; valid until the map next changes.
  const Value* Find(std::string_view key) const;

  /// Stores value under key, replacing any value of either type.
  void Set(std::string_view key, Value value);
  /// Removes key; false when it was not there.
  bool Erase(std::string_view key);
  void Clear() { values.clear(); }

  /// Every key, in byte order (UTF-8 keys sort by code point).
  std::vector<std::string> Keys() const;
  /// Every key with its value, in key order.
  std::vector<std::pair<std::string, Value>> Entries() const;
  bool Empty() const { return values.empty(); }

 private:
  std::map<std::string, Value, std::less<>> values;
};

}  // namespace engine
