#pragma once
// The run's event list (report "events"): scene loads, sounds, music, haptics,
// analytics, ads, web requests, opened links and log lines, each stamped with
// real time. Capped so long sessions stay bounded.
//
// Events are kept as small records in rings that are reused once warm (names
// interned, texts in one byte ring), so recording during play allocates nothing
// and leaves no trees among each level's allocations; JSON is made only when
// the list is read.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class EventLog {
 public:
  /// A field's value: null, a flag, a number, a text or (for the rare nested field) a JSON
  /// tree. Texts and trees are only borrowed for the call that records them.
  class Value {
   public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : type_(kBool) { b_ = b; }
    template <class T>
      requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Value(T v) {
      if constexpr (std::is_signed_v<T>) {
        type_ = kInt;
        i_ = v;
      } else {
        type_ = kUint;
        u_ = v;
      }
    }
    Value(double d) : type_(kFloat) { d_ = d; }
    Value(float f) : Value(static_cast<double>(f)) {}
    Value(std::string_view s) : type_(kText), size_(s.size()) { text_ = s.data(); }
    Value(const std::string& s) : Value(std::string_view(s)) {}
    Value(const char* s) {
      if (s) *this = Value(std::string_view(s));
    }
    static Value Tree(const nlohmann::json& j) {
      Value v;
      v.type_ = kTree;
      v.tree_ = &j;
      return v;
    }

    // What the store reads.
    enum Type : uint8_t { kNull, kBool, kInt, kUint, kFloat, kText, kTree };
    Type type_ = kNull;
    size_t size_ = 0;  // of the text
    union {
      bool b_;
      int64_t i_;
      uint64_t u_;
      double d_;
      const char* text_;
      const nlohmann::json* tree_;
    };
  };
  struct Field {
    std::string_view key;
    Value value;
  };

  /// Appends {"t": real seconds, "kind": kind, ...fields}; a later field of the same name wins.
  static void Record(std::string_view kind, std::initializer_list<Field> fields = {});
  /// The same with the fields of a JSON object (anything else adds none).
  static void RecordJson(std::string_view kind, const nlohmann::json& fields);
  /// The events as a JSON array, oldest first, made now.
  static nlohmann::json Json();
  /// Each event's JSON in turn, oldest first, made as it is handed over.
  static void EachJson(const std::function<void(const nlohmann::json&)>& fn);
  /// The same, kept until the next change; for tests and tools that read it often.
  static const nlohmann::json& All();
  static void Clear();
  /// Oldest events are dropped past this many, a tenth of them at a time.
  static constexpr size_t kCap = 20000;
};

}  // namespace engine
