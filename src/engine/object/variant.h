#pragma once
// A small dynamic value: the argument of methods called by name (messages,
// delayed calls, button bindings) and the reading of registered fields.
#include <string>
#include <variant>

namespace engine {

class Object;

struct Variant {
  std::variant<std::monostate, bool, int, float, std::string, Object*> v;
  Variant() = default;
  Variant(bool b) : v(b) {}
  Variant(int i) : v(i) {}
  Variant(float f) : v(f) {}
  Variant(double d) : v(static_cast<float>(d)) {}
  Variant(const char* s) : v(std::string(s)) {}
  Variant(std::string s) : v(std::move(s)) {}
  Variant(Object* o) : v(o) {}
  bool IsNone() const { return std::holds_alternative<std::monostate>(v); }
  int AsInt() const {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
  }
  float AsFloat() const {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0;
  }
  bool AsBool() const { return AsInt() != 0; }
  std::string AsString() const {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
  }
  Object* AsObject() const {
    if (auto* o = std::get_if<Object*>(&v)) return *o;
    return nullptr;
  }
};

}  // namespace engine
