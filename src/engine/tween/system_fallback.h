#pragma once
// The motion systems are added to the world by their modules in the run loop.
// Tests, tools and benchmarks that build a bare World get one made on first
// use instead, so game components can start tweens without ceremony.
#include "engine/object/world.h"

#include <vector>

namespace engine::detail {

/// The world's system of type T, made and added on first use when it has none.
/// T(World&) must add itself. Made systems are never freed: an older world may still list one.
template <class T>
T& EnsureSystem(World& w) {
  if (T* t = w.GetSystem<T>()) return *t;
  static auto* made = new std::vector<T*>();
  made->push_back(new T(w));
  return *made->back();
}

}  // namespace engine::detail
