#pragma once
// A walker with a health bar: walks along its own x axis every physics step,
// turns round at obstacles just ahead, stands upright on the slope under it,
// and takes several of the player's shots. Its death is heard and scored at
// once; the effect, a haptic pulse and the removal come one frame later.
#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/time/coroutine.h"

namespace game {

class MonsterWalk : public engine::Component {
 public:
  /// Length of the obstacle probe ahead and of the ground probe below.
  static constexpr float kTurnProbe = 0.45f;
  static constexpr float kGroundProbe = 2;

  engine::AudioClipRef soundDead;
  engine::AudioClipRef soundHit;  ///< a shot it survives
  engine::PrefabRef deadFx;
  int scoreRewarded = 200;
  float speed = 0.02f;  ///< step per physics step
  int LayerTurn = 0;    ///< layer mask of the obstacles that turn it and the ground it stands on
  float health = 5;     ///< hits left
  engine::Handle<engine::Object> healthBar;  ///< its horizontal scale shows the health left; its parent is the frame

  void Start() override;
  void FixedUpdate() override;

  /// One hit of the player's shots.
  void ReduceHealth();
  void Dead();
  engine::Co WaitAndDie();

  bool isDead() const { return isDead_; }
  float direction() const { return direction_; }
  float angle() const { return angle_; }
  float actualHealth() const { return actualHealth_; }

 private:
  bool isDead_ = false;
  float direction_ = -1;
  float speedWalk_ = 0;
  float angle_ = 0;
  float actualHealth_ = 5;
};

}  // namespace game
