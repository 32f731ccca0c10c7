#pragma once
// A bullet of the level's turrets: flies straight along its own -x axis at a
// constant step per physics step and is gone once it has left the view. When
// it reaches the player it dies: its sound, its reward on the score, its
// effect. It creates no bullets of its own: launchers or the level place them.
#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"

namespace game {

class EnemyBullet : public engine::Component {
 public:
  float speed = 0.1f;  ///< step per physics step, world units
  engine::AudioClipRef soundDead;
  engine::PrefabRef deadFx;
  int scoreRewarded = 200;

  void FixedUpdate() override;
  void OnBecameInvisible() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Sound, reward and effect, then the bullet is destroyed (once).
  void Dead();

 private:
  bool dead_ = false;
};

}  // namespace game
