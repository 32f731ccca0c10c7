#pragma once
// A creature hanging on a thread (MonsterIV) until the player passes its
// detector (DetectMonsterFalling), which lets it drop; the thread runs from
// its anchor to the creature all the way down. Touched by the player, it dies.
#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace game {

class MonsterIV : public engine::Component {
 public:
  engine::AudioClipRef soundDead;
  engine::PrefabRef deadFx;
  int scoreRewarded = 200;
  /// Anchor of the thread. An anchor inside the creature's own template is left
  /// behind where it stands at the start, so the thread grows as the creature drops.
  engine::Handle<engine::Object> linePoint;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;
  void Dead();

  engine::LineRenderer* line() const { return line_; }

 private:
  engine::LineRenderer* line_ = nullptr;
  bool ownsAnchor_ = false;
  bool dead_ = false;
};

class DetectMonsterFalling : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody2D> monsterIV;  ///< body of the creature to drop
  engine::AudioClipRef soundShowUp;
  void OnTriggerEnter(engine::Collider& other) override;
};

/// A plain creature: touched by the player, it dies.
class MonsterV : public engine::Component {
 public:
  engine::AudioClipRef soundDead;
  engine::PrefabRef deadFx;
  int scoreRewarded = 200;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool dead_ = false;
};

}  // namespace game
