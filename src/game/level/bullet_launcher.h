#pragma once
// The gun of a turret-style enemy: while the level is played and the player
// is within reach ahead, it clones its bullet template at its own point and
// turn every `interval` seconds of game time. A burst enemy fires no more.
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"

namespace game {

class Enemy;

class BulletLauncher : public engine::Component {
 public:
  engine::PrefabRef bullet;     ///< an EnemyBullet template, flying along its own -x axis
  engine::Vec2 muzzle{};        ///< where bullets appear, in the launcher's own space
  float interval = 2;           ///< seconds between shots
  float firstDelay = 0.5f;      ///< seconds from coming in reach to the first shot
  float reach = 14;             ///< fires while the player is at most this far in front of it...
  float minReach = 2;           ///< ...and at least this far (a turret does not shoot its own feet)
  engine::AudioClipRef soundShoot;
  float recoil = 0.25f;         ///< the launcher's own picture squashes by this much at a shot...
  float recoilTime = 0.2f;      ///< ...and springs back over this many seconds

  void Start() override;
  void Update() override;

  /// Fires one bullet now.
  void Fire();
  int shots() const { return shots_; }

 private:
  engine::Handle<Enemy> enemy_;
  float timer_ = 0;
  float recoilLeft_ = 0;
  engine::Vec2 restScale_{1, 1};
  bool inReach_ = false;
  int shots_ = 0;
};

}  // namespace game
