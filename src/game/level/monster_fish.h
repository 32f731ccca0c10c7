#pragma once
// A fish that waits in the water until its detector fires: it tilts, and a
// moment later leaps along its own -x axis and falls back under gravity,
// drawn in front of the water from then on. Only a leaping fish can be
// caught: touched by the player during the leap, it dies.
#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/time/coroutine.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class MonsterFish : public engine::Component {
 public:
  /// The sorting layer of a leaping fish (in front of the water).
  static constexpr const char* kLeapLayer = "Penguin";

  float jumpForce = 500;   ///< push of the leap, newtons over one step
  float rotate = 60;       ///< degrees turned at the start of an attack
  float delayAttack = 0.35f;  ///< seconds between the turn and the leap
  engine::AudioClipRef soundAttack;
  engine::AudioClipRef soundDead;
  engine::PrefabRef deadFx;
  int scoreRewarded = 200;
  std::vector<engine::Handle<engine::SpriteRenderer>> totalSpriteRenderers;

  void OnTriggerEnter(engine::Collider& other) override;

  /// Tilts now and leaps `delayAttack` seconds later.
  void Attack();
  engine::Co WaitAndAttack(float delay);
  void Dead();

  bool isAttack() const { return isAttack_; }

 private:
  bool isAttack_ = false;
  bool dead_ = false;
};

/// The trigger area in front of a fish: the player passing wakes the fish, once.
class MonsterFishDetect : public engine::Component {
 public:
  engine::Handle<MonsterFish> monster;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
