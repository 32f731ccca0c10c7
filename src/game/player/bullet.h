#pragma once
// The player's shot: lives a fixed time and reacts to what it flies into by
// that object's tag — damages targets, hurts walking monsters, passes coins and
// untagged objects, and is stopped by everything else.
#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"

namespace game {

class Bullet : public engine::Component {
 public:
  engine::AudioClipRef soundMiss;  ///< it met something it cannot damage
  engine::AudioClipRef soundHit;   ///< it met a target
  engine::PrefabRef hitFx;         ///< effect at a hit target
  engine::PrefabRef missFx;        ///< effect at the bullet on a miss
  /// A demonstration shot (the start overlay's): no sound, no haptics.
  bool silent = false;

  /// Game seconds a shot lives, whatever it meets.
  static constexpr double kLifetime = 0.35;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Sfx(const engine::AudioClipRef& clip) const;
  void Spawn(const engine::PrefabRef& fx, engine::Vec2 at);
};

}  // namespace game
