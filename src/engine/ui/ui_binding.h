#pragma once
// UiBinding: "call this method on that object" as scene data, for button
// clicks and event triggers. The method is one registered on the component
// type (see registry.h) and takes no argument or one int, float, string, bool
// or object.
//
//   {"target": "/Canvas/Menu", "component": "MenuManager", "method": "ShowMenu",
//    "arg": {"ref": "/Canvas/Shop"}}
//   "target" defaults to the object holding the binding; "component" to the first
//   component that has the method; "arg" may be a number, string, bool or {"ref": path}
//   (or explicitly {"int": 3}, {"float": 0.5}). Component "GameObject" offers SetActive(bool).
#include "engine/object/field_codec.h"
#include "engine/object/handle.h"
#include "engine/object/variant.h"

#include <string>
#include <vector>

namespace engine {

class Object;

struct UiBinding {
  enum class Arg { kNone, kInt, kFloat, kString, kBool, kObject };
  Handle<Object> target;
  std::string component;
  std::string method;
  Arg arg = Arg::kNone;
  int intArg = 0;
  float floatArg = 0;
  std::string stringArg;
  bool boolArg = false;
  Handle<Object> objectArg;

  /// The argument as passed to the method.
  Variant Argument() const;
  /// Calls the method; logs an error and returns false when the target, component or method is missing.
  bool Invoke() const;
};

/// Invokes each binding in order (a binding that destroys objects does not stop the rest).
void InvokeAll(const std::vector<UiBinding>& bindings);

template <>
struct FieldCodec<UiBinding> {
  static void Load(UiBinding& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const UiBinding& v);
  static void Remap(UiBinding& v, const RemapTable& t);
  static Variant Get(const UiBinding& v) { return Variant(v.method); }
  static bool Set(UiBinding&, const Variant&) { return false; }
};

}  // namespace engine
