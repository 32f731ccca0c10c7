/*
 * Times and fires a turret's shots. Update passes a row of gates in order: level being played,
 * enemy intact and visible, player within reach, timer full. Fire itself tests just the template,
 * so a direct call shoots whatever the timer says.
 */
#include "game/level/bullet_launcher.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/level/enemy.h"
#include "game/player/player_controller.h"

#include <algorithm>

namespace game {

void BulletLauncher::Start() {
  enemy_ = object().GetComponentInParent<Enemy>();
  // Recoil scales from this stored size, not the current one, so repeated shots do not distort the
  // picture further and further.
  restScale_ = object().localScale();
}

void BulletLauncher::Update() {
  if (GameManager::CurrentState() != GameState::Playing) return;
  float dt = static_cast<float>(engine::Time::deltaTime());
  if (recoilLeft_ > 0) {
    recoilLeft_ = std::max(0.0f, recoilLeft_ - dt);
    // Halfway through the default recoil k is 0.25 * 0.1 / 0.2 = 0.125, giving 0.875 of the width
    // and 1.125 of the height.
    float k = recoilTime > 0 ? recoil * recoilLeft_ / recoilTime : 0;
    object().SetLocalScale({restScale_.x * (1 - k), restScale_.y * (1 + k)});
  }
  if (enemy_) {
    auto* sr = enemy_->object().GetComponent<engine::SpriteRenderer>();
    // Tested after the recoil step, so a squashed picture still springs back.
    if (enemy_->IsDestroying() || (sr && !sr->enabled())) return;
  }
  const engine::Object* player = PlayerController::player;
  if (!player) return;
  // Measured the way it shoots: a turret mirrored to face right waits for the player to pass.
  float ahead = object().position().x - player->position().x;
  if (object().lossyScale().x < 0) ahead = -ahead;
  bool inReach = ahead >= minReach && ahead <= reach;
  // Preloads the timer on coming into reach: 2 - 0.5 = 1.5, leaving 0.5 seconds to the first shot.
  if (inReach && !inReach_) timer_ = interval - firstDelay;
  inReach_ = inReach;
  if (!inReach) return;
  timer_ += dt;
  if (timer_ >= interval) {
    // Subtracting keeps the surplus, so frame length does not stretch the average interval.
    timer_ -= interval;
    Fire();
  }
}

void BulletLauncher::Fire() {
  engine::Object* t = bullet.Get();
  if (!t) return;
  // A turret mirrored to face right shoots to the right: the bullet flies along its own -x.
  float turn = object().rotation() + (object().lossyScale().x < 0 ? 180.0f : 0.0f);
  object().world().Instantiate(*t, object().TransformPoint(muzzle), turn);
  SoundManager::PlaySfx(soundShoot);
  ++shots_;
  recoilLeft_ = recoilTime;
}

CD_REGISTER_COMPONENT(BulletLauncher, "BulletLauncher") {
  r.Field("bullet", &BulletLauncher::bullet);
  r.Field("muzzle", &BulletLauncher::muzzle);
  r.Field("interval", &BulletLauncher::interval);
  r.Field("firstDelay", &BulletLauncher::firstDelay);
  r.Field("reach", &BulletLauncher::reach);
  r.Field("minReach", &BulletLauncher::minReach);
  r.Field("soundShoot", &BulletLauncher::soundShoot);
  r.Field("recoil", &BulletLauncher::recoil);
  r.Field("recoilTime", &BulletLauncher::recoilTime);
  r.Method("Fire", &BulletLauncher::Fire);
}

}  // namespace game
