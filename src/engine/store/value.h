#pragma once
// One stored setting: a 32-bit signed integer or a string.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// The value under one key of the settings store. A key holds exactly one type.
class Value {
 public:
  Value(std::int32_t number) : data(number) {}
  Value(std::string text) : data(std::move(text)) {}
  Value(const char* text) : data(std::string(text)) {}

  bool IsInt() const { return std::holds_alternative<std::int32_t>(data); }
  bool IsString() const { return std::holds_alternative<std::string>(data); }
  /// The integer; only valid when IsInt().
  std::int32_t Int() const { return std::get<std::int32_t>(data); }
  /// The string; only valid when IsString().
  const std::string& String() const { return std::get<std::string>(data); }
  /// Decimal for an integer, the text itself for a string (what `prefs list` prints).
  std::string ToText() const { return IsInt() ? std::to_string(Int()) : String(); }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::int32_t, std::string> data;
};

}  // namespace engine
