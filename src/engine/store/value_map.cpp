/*
 * Looks up typed settings in a sorted map through find, whose transparent comparator takes a
 * string_view without building a string; a miss or wrong type gives a fallback result, not an
 * error.
 */
#include "engine/store/value_map.h"

namespace engine {

std::int32_t ValueMap::GetInt(std::string_view key, std::int32_t def) const {
  auto it = values.find(key);
  // IsInt() must come before Int(), since std::get throws on the other type; a key holding the
  // text "7" gives def, not 7.
  return it != values.end() && it->second.IsInt() ? it->second.Int() : def;
}

std::string ValueMap::GetString(std::string_view key, std::string_view def) const {
  auto it = values.find(key);
  return it != values.end() && it->second.IsString() ? it->second.String() : std::string(def);
}

std::optional<Value> ValueMap::Get(std::string_view key) const {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

const Value* ValueMap::Find(std::string_view key) const {
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

void ValueMap::Set(std::string_view key, Value value) {
  auto it = values.find(key);
  // Value has no default constructor, so operator[] would not compile here; the key is copied only
  // when new.
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

bool ValueMap::Erase(std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

std::vector<std::string> ValueMap::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values.size());
  for (const auto& [key, value] : values) keys.push_back(key);
  return keys;
}

std::vector<std::pair<std::string, Value>> ValueMap::Entries() const {
  return {values.begin(), values.end()};
}

}  // namespace engine
