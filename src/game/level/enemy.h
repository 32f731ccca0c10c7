#pragma once
// A level enemy. This first version only bursts: when it carries a sprite
// fracture it breaks into that fracture's shards and is gone three seconds
// later; without one it simply disappears. Its movement comes later.
#include "engine/object/component.h"

namespace game {

class Enemy : public engine::Component {
 public:
  /// Seconds a burst enemy (with its pieces) stays before it is destroyed.
  static constexpr double kBurstLifetime = 3;

  /// Bursts into shards (sprite fracture present) or is destroyed now.
  void Explode();

  /// True when `target` carries a sprite fracture.
  static bool CanBurst(const engine::Object& target);
  /// What a shot or a hurtful contact does to a target: an enemy that can burst
  /// bursts, anything else is destroyed.
  static void ExplodeOrDestroy(engine::Object& target);
};

}  // namespace game
