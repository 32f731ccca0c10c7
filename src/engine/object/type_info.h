#pragma once
// The per-type registry's data: what is known of each component type (factory,
// fields, methods). See registry.h for registering a type.
#include "engine/object/component.h"
#include "engine/object/field_codec.h"
#include "engine/object/variant.h"
#include "engine/time/coroutine.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
  std::function<nlohmann::json(const Component&)> save;
  std::function<void(Component&, const RemapTable&)> remap;
  std::function<void(Component& dst, const Component& src)> copy;
  std::function<Variant(const Component&)> get;
  std::function<bool(Component&, const Variant&)> set;  // false when the value does not fit
};

struct MethodInfo {
  std::string name;
  int arity = 0;  // 0 or 1
  std::function<void(Component&, const Variant&)> call;  // set for plain methods
  std::function<Co(Component&, const Variant&)> sequence;  // set for methods returning Co
};

struct TypeInfo {
  std::string name;
  std::type_index id = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::function<std::unique_ptr<Component>(const Component&)> clone;  // for types never registered
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<std::type_index> bases;  // resolved at lookup: registration order is free
  bool hasUpdate = true, hasFixedUpdate = true;
  /// Overrides OnBecameVisible or OnBecameInvisible (so visibility is worth computing).
  bool hasVisibility = true;
  bool registered = false;  // false for types only seen at run time

  /// Whether components of this type are also `other` (cached after the first answer).
  mutable std::vector<std::pair<const TypeInfo*, bool>> isA;

  /// Own fields first, then those of the bases.
  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
  /// A method registered under one name with and without an argument is two
  /// overloads: this prefers the one of `arity`, else any of that name.
  const MethodInfo* FindMethod(const std::string& n, int arity) const;
  /// Own fields, then the bases' not shadowed (made on first use, after registration: every
  /// clone asks).
  const std::vector<const FieldInfo*>& AllFields() const;
  mutable std::optional<std::vector<const FieldInfo*>> allFields;
};

class Registry {
 public:
  /// The type registered under `name`, or nullptr.
  static const TypeInfo* Find(const std::string& name);
  /// The entry of a C++ type, created on first use when not registered.
  static TypeInfo& For(std::type_index id);
  template <class T> static TypeInfo& Ensure();
  template <class T, class Fn> static bool Register(const char* name, Fn fn);
  static std::vector<const TypeInfo*> All();

 private:
  static std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>>& ById();
  static std::map<std::string, TypeInfo*>& ByName();
};

/// The registry entry of T, looked up once per type.
template <class T>
const TypeInfo* TypeOf() {
  static const TypeInfo* info = &Registry::Ensure<T>();
  return info;
}

/// c as a T, or nullptr. Exact types match by pointer; other answers are
/// cached per pair of types, so the frame's lookups avoid dynamic_cast.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
    const TypeInfo* want = TypeOf<T>();
    const TypeInfo* have = c->typePtr();
    if (have == want) return static_cast<T*>(c);
    if (have) {
      for (auto& [t, yes] : have->isA)
        if (t == want) return yes ? dynamic_cast<T*>(c) : nullptr;
      T* r = dynamic_cast<T*>(c);
      have->isA.emplace_back(want, r != nullptr);
      return r;
    }
    return dynamic_cast<T*>(c);
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <class T>
TypeInfo& Registry::Ensure() {
  TypeInfo& info = For(typeid(T));
  if (info.name.empty()) info.name = typeid(T).name();
  info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  info.hasVisibility = !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()> ||
                       !std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()>;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    if (!info.create) info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
    if (!info.clone)
      info.clone = [](const Component& c) {
        return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
      };
  }
  return info;
}

}  // namespace engine
