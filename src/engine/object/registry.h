/*
 * Turns typed member pointers into closures that work on a plain Component, so that data and calls
 * can be reached by name. The macro runs Registry::Register during static initialisation, which
 * fills in the type's entry and passes a TypeBuilder to the registration body. Field and Method
 * store lambdas there that cast the component back to T without a check, so an entry must be used
 * only on components of its type. References load in two stages: the codec queues a closure, and
 * the handle is set when that closure runs.
 */
#pragma once
// The per-type registry: maps a component type's name to a factory, its data
// fields (loaded from scene JSON, copied and remapped on clone) and its methods
// (called by name from messages, delayed calls, sequences and UI bindings).
//
//   CD_REGISTER_COMPONENT(Spring, "Spring") {
//     r.Field("force", &Spring::force);
//     r.Method("Jump", &Spring::Jump);
//   }
// The macro is used inside the type's namespace, in its .cpp.
#include "engine/object/object.h"
#include "engine/object/type_info.h"
#include "engine/object/variant.h"
#include "engine/time/coroutine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {
// Strips const and reference, so a `const std::string&` parameter is matched and stored as
// std::string.
template <class A>
using Bare = std::remove_cvref_t<A>;

// A value of the wrong kind is not refused: it becomes the Variant's default, so text passed to an
// int parameter arrives as 0. Enums are cast from the int with no range check. Unsupported
// parameter types stop the build.
template <class A>
bool ArgFrom(const Variant& v, A& out) {
  using B = Bare<A>;
  if constexpr (std::is_same_v<B, int>) { out = v.AsInt(); return true; }
  else if constexpr (std::is_same_v<B, float>) { out = v.AsFloat(); return true; }
  else if constexpr (std::is_same_v<B, bool>) { out = v.AsBool(); return true; }
  else if constexpr (std::is_same_v<B, std::string>) { out = v.AsString(); return true; }
  else if constexpr (std::is_same_v<B, Object*>) { out = v.AsObject(); return true; }
  else if constexpr (std::is_enum_v<B>) { out = static_cast<B>(v.AsInt()); return true; }
  else { static_assert(sizeof(B) == 0, "method argument must be int, float, bool, string, Object* or an enum"); }
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// Registers a data field; C is T or a base of T.
  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    // C may differ from T because a pointer to an inherited member, even when written &T::x, has
    // the base's type.
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.load = [member, n = std::string(name)](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      // Set before decoding, so the context already names this field if the codec fails.
      ctx.field = n;
      FieldCodec<M>::Load(static_cast<T&>(c).*member, j, ctx);
    };
    f.save = [member](const Component& c) { return FieldCodec<M>::Save(static_cast<const T&>(c).*member); };
    f.remap = [member](Component& c, const RemapTable& t) { FieldCodec<M>::Remap(static_cast<T&>(c).*member, t); };
    // A copied Handle still refers to the source's target until `remap` redirects it.
    f.copy = [member](Component& d, const Component& s) { static_cast<T&>(d).*member = static_cast<const T&>(s).*member; };
    f.get = [member](const Component& c) { return FieldCodec<M>::Get(static_cast<const T&>(c).*member); };
    f.set = [member](Component& c, const Variant& v) { return FieldCodec<M>::Set(static_cast<T&>(c).*member, v); };
    Replace(info_.fields, std::move(f));
    // The cached list points into `fields`, whose elements may just have moved.
    info_.allFields.reset();
    return *this;
  }

  /// Registers a method with no or one argument; a method returning Co is a sequence.
  /// One name may be registered twice, without and with an argument (overloads):
  /// a call picks the one that fits whether it passes an argument.
  template <class R, class C, class... A>
  TypeBuilder& Method(const char* name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
    MethodInfo m;
    m.name = name;
    m.arity = static_cast<int>(sizeof...(A));
    // Exactly one of `sequence` and `call` is set, which is how a caller can tell the two kinds
    // apart. A plain method's return value is dropped.
    if constexpr (std::is_same_v<R, Co>) {
      m.sequence = [fn](Component& c, const Variant& v) -> Co { return Invoke(static_cast<T&>(c), fn, v); };
    } else {
      m.call = [fn](Component& c, const Variant& v) { (void)Invoke(static_cast<T&>(c), fn, v); };
    }
    Replace(info_.methods, std::move(m));
    return *this;
  }

  /// Inherits every field and method registered for base type B.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    // Creates the base's entry if its own registration has not run yet. Only the id is stored, so
    // fields the base registers later are still found.
    Registry::Ensure<B>();
    info_.bases.push_back(typeid(B));
    info_.allFields.reset();
    return *this;
  }

 private:
  template <class R, class C, class... A>
  static R Invoke(T& t, R (C::*fn)(A...), const Variant& v) {
    if constexpr (sizeof...(A) == 0) {
      (void)v;
      return (t.*fn)();
    } else {
      // Uses the bare types because a tuple of references could not be default-constructed.
      std::tuple<detail::Bare<A>...> args;
      detail::ArgFrom(v, std::get<0>(args));
      return (t.*fn)(std::get<0>(args));
    }
  }
  // Registering the same entry again overwrites it in place and keeps its position in the list.
  template <class E>
  static void Replace(std::vector<E>& v, E e) {
    for (auto& x : v)
      if (Same(x, e)) { x = std::move(e); return; }
    v.push_back(std::move(e));
  }
  static bool Same(const FieldInfo& a, const FieldInfo& b) { return a.name == b.name; }
  // Arity is part of a method's identity, so Jump() and Jump(float) are kept side by side.
  static bool Same(const MethodInfo& a, const MethodInfo& b) { return a.name == b.name && a.arity == b.arity; }
  TypeInfo& info_;
};

// Replaces the placeholder name from Ensure. If two types use one name, ByName keeps the one
// registered last. The result exists so that a static variable's initialiser can make the call.
template <class T, class Fn>
bool Registry::Register(const char* name, Fn fn) {
  TypeInfo& info = Ensure<T>();
  info.name = name;
  info.registered = true;
  ByName()[name] = &info;
  TypeBuilder<T> b(info);
  fn(b);
  return true;
}

// ------------------------------------------------------------ reference codec

template <class U>
void FieldCodec<Handle<U>>::Load(Handle<U>& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_null()) { v.Reset(); return; }
  std::string path;
  if (j.is_string()) path = j.get<std::string>();
  else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) path = j["ref"].get<std::string>();
  else c.Fail("expected {\"ref\": \"path\"} or null");
  if (!c.deferred || !c.resolve) c.Fail("references are not allowed here");
  // Copied because `field` in the shared context changes as further fields load. The copy drops
  // its pointer to the queue that will hold it.
  LoadContext where = c;
  where.deferred = nullptr;
  // The closure keeps the handle's raw address, so the component must stay alive and in place
  // until the queue has run.
  Handle<U>* target = &v;
  c.deferred->push_back([target, path, where] {
    Object* o = where.resolve(path, where.self);
    if (!o) where.Fail("reference '" + path + "' not found");
    if constexpr (std::is_same_v<U, Object>) {
      *target = Handle<Object>(o);
    } else {
      // The path names only the object, so the first U on it that is not being destroyed is taken.
      U* u = o->GetComponent<U>();
      if (!u) where.Fail("object '" + path + "' has no " + Registry::Ensure<U>().name);
      *target = Handle<U>(u);
    }
  });
}

// An empty or stale handle is written as null, which Load reads back as a cleared handle.
template <class U>
nlohmann::json FieldCodec<Handle<U>>::Save(const Handle<U>& v) {
  U* u = v.Get();
  if (!u) return nullptr;
  if constexpr (std::is_same_v<U, Object>) return {{"ref", u->Path()}};
  else return {{"ref", u->gameObject()->Path()}};
}

// Targets missing from the table lie outside the copied set, so their handles stay unchanged.
template <class U>
void FieldCodec<Handle<U>>::Remap(Handle<U>& v, const RemapTable& t) {
  U* u = v.Get();
  if (!u) return;
  if constexpr (std::is_same_v<U, Object>) {
    auto it = t.find(u);
    if (it != t.end()) v = Handle<Object>(it->second);
  } else {
    Object* o = u->gameObject();
    auto it = t.find(o);
    if (it == t.end()) return;
    const auto& from = o->components();
    const auto& to = it->second->components();
    // Components are paired by position: a handle to the source's components()[2] moves to the
    // copy's components()[2]. Both lists must therefore have the same order.
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
      if (from[i].get() == static_cast<Component*>(u)) {
        v = Handle<U>(dynamic_cast<U*>(to[i].get()));
        return;
      }
  }
}

// A Variant can hold an Object* but no component, so a component handle reads as its object. An
// empty handle gives a null Object*, for which IsNone() is false.
template <class U>
Variant FieldCodec<Handle<U>>::Get(const Handle<U>& v) {
  U* u = v.Get();
  if (!u) return Variant(static_cast<Object*>(nullptr));
  if constexpr (std::is_same_v<U, Object>) return Variant(u);
  else return Variant(u->gameObject());
}

}  // namespace engine

// Declares the registration function, calls it through a static variable's initialiser, and ends
// with the function's header so that the braces after the macro become its body. Type is pasted
// into identifiers, so it must be a plain, unqualified name.
#define CD_REGISTER_COMPONENT(Type, Name)                                                    \
  static void CdRegister_##Type(::engine::TypeBuilder<Type>& r);                             \
  [[maybe_unused]] static const bool cdRegistered_##Type =                                   \
      ::engine::Registry::Register<Type>(Name, [](::engine::TypeBuilder<Type>& b) { CdRegister_##Type(b); }); \
  static void CdRegister_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& r)
