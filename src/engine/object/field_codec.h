#pragma once
// How each field type is read from scene JSON, written back, remapped when a
// template is cloned and exposed as a Variant. Modules add specialisations for
// their own asset types (sprites, clips) next to those types.
#include "engine/core/math.h"
#include "engine/object/handle.h"
#include "engine/object/variant.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class Component;

/// Bad scene or prefab data; the message names file, object path and field.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a field loader knows about where it is.
struct LoadContext {
  std::string file;
  std::string objectPath;
  std::string field;
  Object* self = nullptr;
  /// Resolves an object reference path relative to `from` (nullptr when missing).
  std::function<Object*(const std::string& path, Object* from)> resolve;
  /// Reference fields are resolved after the whole tree exists.
  std::vector<std::function<void()>>* deferred = nullptr;

  [[noreturn]] void Fail(const std::string& msg) const {
    throw DataError(file + ": object '" + objectPath + "'" + (field.empty() ? "" : ", field '" + field + "'") +
                    ": " + msg);
  }
};

/// Clone remapping: template object -> its copy.
using RemapTable = std::unordered_map<const Object*, Object*>;

/// Default codec: no data form (compile error if registered as a field).
template <class T, class Enable = void>
struct FieldCodec {
  static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

namespace codec {
template <class T>
struct Plain {
  static void Remap(T&, const RemapTable&) {}
};

/// A JSON number (the caller checked is_number) as a float. A number beyond
/// float range would turn infinite and poison the physics: it is refused.
inline float Float(const nlohmann::json& j, const LoadContext& c) {
  const double d = j.get<double>();
  if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) c.Fail("number beyond float range");
  return static_cast<float>(d);
}
}  // namespace codec

template <>
struct FieldCodec<bool> : codec::Plain<bool> {
  static void Load(bool& v, const nlohmann::json& j, LoadContext& c) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
    else c.Fail("expected a boolean");
  }
  static nlohmann::json Save(const bool& v) { return v; }
  static Variant Get(const bool& v) { return Variant(v); }
  static bool Set(bool& v, const Variant& x) { v = x.AsBool(); return true; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : codec::Plain<T> {
  static void Load(T& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_number_integer()) c.Fail("expected an integer");
    auto x = j.get<int64_t>();
    if (x < static_cast<int64_t>(std::numeric_limits<T>::min()) || x > static_cast<int64_t>(std::numeric_limits<T>::max()))
      c.Fail("integer out of range");
    v = static_cast<T>(x);
  }
  static nlohmann::json Save(const T& v) { return v; }
  static Variant Get(const T& v) { return Variant(static_cast<int>(v)); }
  static bool Set(T& v, const Variant& x) { v = static_cast<T>(x.AsInt()); return true; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : codec::Plain<T> {
  static void Load(T& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_number()) c.Fail("expected a number");
    if constexpr (std::is_same_v<T, float>) {
      v = codec::Float(j, c);
    } else {
      v = j.get<T>();
    }
  }
  static nlohmann::json Save(const T& v) { return v; }
  static Variant Get(const T& v) { return Variant(static_cast<float>(v)); }
  static bool Set(T& v, const Variant& x) { v = static_cast<T>(x.AsFloat()); return true; }
};

/// Enums load from their integer value.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : codec::Plain<T> {
  static void Load(T& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_number_integer()) c.Fail("expected an enumeration value (integer)");
    v = static_cast<T>(j.get<int64_t>());
  }
  static nlohmann::json Save(const T& v) { return static_cast<int64_t>(v); }
  static Variant Get(const T& v) { return Variant(static_cast<int>(v)); }
  static bool Set(T& v, const Variant& x) { v = static_cast<T>(x.AsInt()); return true; }
};

template <>
struct FieldCodec<std::string> : codec::Plain<std::string> {
  static void Load(std::string& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_string()) c.Fail("expected a string");
    v = j.get<std::string>();
  }
  static nlohmann::json Save(const std::string& v) { return v; }
  static Variant Get(const std::string& v) { return Variant(v); }
  static bool Set(std::string& v, const Variant& x) { v = x.AsString(); return true; }
};

template <>
struct FieldCodec<Vec2> : codec::Plain<Vec2> {
  static void Load(Vec2& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) c.Fail("expected [x, y]");
    v = {codec::Float(j[0], c), codec::Float(j[1], c)};
  }
  static nlohmann::json Save(const Vec2& v) { return {v.x, v.y}; }
  static Variant Get(const Vec2&) { return {}; }
  static bool Set(Vec2&, const Variant&) { return false; }
};

/// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> : codec::Plain<Color> {
  static void Load(Color& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const Color& v) { return {v.r, v.g, v.b, v.a}; }
  static Variant Get(const Color&) { return {}; }
  static bool Set(Color&, const Variant&) { return false; }
};

/// Object and component references: {"ref": "path"} or null. Paths are
/// "/Root/Child" from a scene root, or relative: "Child", "./Child", "../Sibling".
template <class U>
struct FieldCodec<Handle<U>> {
  static void Load(Handle<U>& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const Handle<U>& v);
  static void Remap(Handle<U>& v, const RemapTable& t);
  static Variant Get(const Handle<U>& v);
  static bool Set(Handle<U>&, const Variant&) { return false; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Load(std::vector<T>& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_array()) c.Fail("expected an array");
    v.clear();
    v.resize(j.size());
    std::string base = c.field;
    for (size_t i = 0; i < j.size(); ++i) {
      c.field = base + "[" + std::to_string(i) + "]";
      FieldCodec<T>::Load(v[i], j[i], c);
    }
    c.field = base;
  }
  static nlohmann::json Save(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& x : v) a.push_back(FieldCodec<T>::Save(x));
    return a;
  }
  static void Remap(std::vector<T>& v, const RemapTable& t) {
    for (auto& x : v) FieldCodec<T>::Remap(x, t);
  }
  static Variant Get(const std::vector<T>& v) { return Variant(static_cast<int>(v.size())); }
  static bool Set(std::vector<T>&, const Variant&) { return false; }
};

}  // namespace engine
