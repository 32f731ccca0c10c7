/*
 * Turns method calls written as JSON into live calls. Load fills a binding with a target,
 * component, method and at most one argument; Invoke resolves the target when called, picks the
 * component and passes it Argument() by method name. A component type is checked while loading,
 * the method name not until the call. Save writes a form that Load reads back, and Remap redirects
 * both object handles.
 */
#include "engine/ui/ui_binding.h"

#include "engine/core/log.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"

namespace engine {

Variant UiBinding::Argument() const {
  switch (arg) {
    case Arg::kNone: return {};
    case Arg::kInt: return Variant(intArg);
    case Arg::kFloat: return Variant(floatArg);
    case Arg::kString: return Variant(stringArg);
    case Arg::kBool: return Variant(boolArg);
    case Arg::kObject: return Variant(objectArg.Get());
  }
  return {};
}

bool UiBinding::Invoke() const {
  Object* o = target.Get();
  if (!o) {
    LogError("ui binding '" + method + "': its target is gone");
    return false;
  }
  // SetActive belongs to the object itself, not to a component, so these two names are handled
  // before the component lookup.
  if (component == "GameObject" || component == "Object") {
    if (method == "SetActive") {
      o->SetActive(Argument().AsBool());
      return true;
    }
    LogError("ui binding: GameObject has no method '" + method + "'");
    return false;
  }
  Component* c = nullptr;
  if (component.empty()) {
    // With no component named, the first one in component order that has the method and is not
    // being destroyed is taken.
    for (auto& k : o->components())
      if (!k->IsDestroying() && k->type().FindMethod(method)) {
        c = k.get();
        break;
      }
  } else {
    c = o->GetComponent(component);
  }
  if (!c) {
    LogError("ui binding '" + method + "': no component " + (component.empty() ? "with it" : component) + " on " +
             o->Path());
    return false;
  }
  if (!c->Call(method, Argument())) {
    LogError("ui binding: " + c->type().name + " on " + o->Path() + " has no method '" + method + "'");
    return false;
  }
  return true;
}

void InvokeAll(const std::vector<UiBinding>& bindings) {
  // Copy: a call may change the list it came from (a button rebinding itself).
  if (bindings.empty()) return;
  std::vector<UiBinding> copy = bindings;
  // Results are ignored: a binding that cannot be resolved is logged and the next one still runs.
  for (const UiBinding& b : copy) b.Invoke();
}

void FieldCodec<UiBinding>::Load(UiBinding& v, const nlohmann::json& j, LoadContext& c) {
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
    c.Fail("expected a binding {\"target\", \"component\", \"method\", \"arg\"}");
  // An unknown key fails, so a misspelt one is reported instead of ignored. "comment" is accepted
  // but not kept, so Save does not write it back.
  for (auto& [k, _] : j.items())
    if (k != "target" && k != "component" && k != "method" && k != "arg" && k != "int" && k != "float" &&
        k != "string" && k != "bool" && k != "object" && k != "comment")
      c.Fail("unknown binding key '" + k + "'");
  // Starts from defaults, so nothing of an earlier value stays behind when keys are absent.
  v = UiBinding();
  v.method = j["method"].get<std::string>();
  if (j.contains("component")) {
    if (!j["component"].is_string()) c.Fail("binding \"component\" must be a type name");
    v.component = j["component"].get<std::string>();
    if (v.component != "GameObject" && v.component != "Object" && !Registry::Find(v.component))
      c.Fail("binding names unknown component type '" + v.component + "'");
  }
  // An explicit null counts as a missing target.
  if (j.contains("target") && !j["target"].is_null()) FieldCodec<Handle<Object>>::Load(v.target, j["target"], c);
  else v.target = Handle<Object>(c.self);
  auto setObject = [&](const nlohmann::json& r) {
    v.arg = UiBinding::Arg::kObject;
    FieldCodec<Handle<Object>>::Load(v.objectArg, r, c);
  };
  // Typed keys win over "arg", and among them the first in this order wins: {"int": 3, "string":
  // "x"} gives the integer 3.
  if (j.contains("int")) {
    if (!j["int"].is_number_integer()) c.Fail("binding \"int\" must be an integer");
    v.arg = UiBinding::Arg::kInt;
    v.intArg = j["int"].get<int>();
  } else if (j.contains("float")) {
    if (!j["float"].is_number()) c.Fail("binding \"float\" must be a number");
    v.arg = UiBinding::Arg::kFloat;
    v.floatArg = codec::Float(j["float"], c);
  } else if (j.contains("string")) {
    if (!j["string"].is_string()) c.Fail("binding \"string\" must be a string");
    v.arg = UiBinding::Arg::kString;
    v.stringArg = j["string"].get<std::string>();
  } else if (j.contains("bool")) {
    if (!j["bool"].is_boolean()) c.Fail("binding \"bool\" must be true or false");
    v.arg = UiBinding::Arg::kBool;
    v.boolArg = j["bool"].get<bool>();
  } else if (j.contains("object")) {
    setObject(j["object"]);
  } else if (j.contains("arg")) {
    const auto& a = j["arg"];
    if (a.is_boolean()) {
      v.arg = UiBinding::Arg::kBool;
      v.boolArg = a.get<bool>();
    } else if (a.is_number_integer()) {
      // Tested before is_number(), which is true for integers too: 3 becomes an int argument, 3.0
      // a float.
      v.arg = UiBinding::Arg::kInt;
      v.intArg = a.get<int>();
    } else if (a.is_number()) {
      v.arg = UiBinding::Arg::kFloat;
      v.floatArg = codec::Float(a, c);
    } else if (a.is_string()) {
      v.arg = UiBinding::Arg::kString;
      v.stringArg = a.get<std::string>();
    } else if (a.is_object() && a.contains("ref")) {
      setObject(a);
    } else if (!a.is_null()) {
      // Null does not get here; it leaves the binding without an argument.
      c.Fail("binding \"arg\" must be a number, string, bool or {\"ref\": path}");
    }
  }
}

// Writes the argument under its typed key instead of "arg", so its kind is explicit on reload. An
// empty component is left out, which keeps Invoke's search by method after a reload.
nlohmann::json FieldCodec<UiBinding>::Save(const UiBinding& v) {
  nlohmann::json j{{"target", FieldCodec<Handle<Object>>::Save(v.target)}, {"method", v.method}};
  if (!v.component.empty()) j["component"] = v.component;
  switch (v.arg) {
    case UiBinding::Arg::kNone: break;
    case UiBinding::Arg::kInt: j["int"] = v.intArg; break;
    case UiBinding::Arg::kFloat: j["float"] = v.floatArg; break;
    case UiBinding::Arg::kString: j["string"] = v.stringArg; break;
    case UiBinding::Arg::kBool: j["bool"] = v.boolArg; break;
    case UiBinding::Arg::kObject: j["object"] = FieldCodec<Handle<Object>>::Save(v.objectArg); break;
  }
  return j;
}

// Both handles are remapped whatever kind of argument is set.
void FieldCodec<UiBinding>::Remap(UiBinding& v, const RemapTable& t) {
  FieldCodec<Handle<Object>>::Remap(v.target, t);
  FieldCodec<Handle<Object>>::Remap(v.objectArg, t);
}

}  // namespace engine
