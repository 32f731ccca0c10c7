#pragma once
// The motion systems are added to the world by their modules in the run loop.
// Tests, tools and benchmarks that build a bare World get one made on first
// use instead, so game components can start tweens without ceremony.
#include "engine/object/world.h"

#include <memory>

namespace engine::detail {

/// The world's system of type T, made on first use when it has none; the world owns it.
template <class T>
T& EnsureSystem(World& w) {
  if (T* t = w.GetSystem<T>()) return *t;
  return *w.Own(std::make_unique<T>(w));
}

}  // namespace engine::detail
