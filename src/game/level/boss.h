#pragma once
// The boss: hovers a fixed distance ahead of the player, turns its eyes
// towards the player every frame and, at random intervals, drops a random
// monster of its list. Its chain of drops ends at the first wait that runs
// out while the level is not being played (not yet started, won or lost):
// from then on it drops nothing more.
#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/time/coroutine.h"

#include <string>
#include <vector>

namespace game {

class PlayerController;

class Boss : public engine::Component {
 public:
  /// Share of the distance to its place ahead of the player closed every physics step.
  static constexpr float kFollow = 0.3f;

  engine::Handle<engine::Object> eyes;              ///< turned so that its x axis points at the player
  engine::Handle<engine::Object> dropMonsterPoint;  ///< where dropped monsters appear
  std::vector<engine::PrefabRef> Monsters;
  engine::AudioClipRef soundDrop;
  float minAttackTime = 1;  ///< seconds
  float maxAttackTime = 3;  ///< seconds
  float offsetPlayer = 6;   ///< horizontal distance kept ahead of the player
  std::string dropTrigger = "Drop";  ///< animator trigger fired at each drop (when it has an animator)

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  engine::Co Attack(float time);

  PlayerController* player() const { return player_.Get(); }
  /// Drops so far (for the look and for tests).
  int drops() const { return drops_; }

 private:
  float NextWait() const;

  engine::Handle<PlayerController> player_;
  int drops_ = 0;
};

/// Keeps its object turned like another one (the boss's second eye follows the first).
class MatchRotation : public engine::Component {
 public:
  engine::Handle<engine::Object> source;
  void Update() override;
};

}  // namespace game
