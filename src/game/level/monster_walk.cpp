/*
 * Walks a monster along the slope, turns it at obstacles and lets hits wear its health down until
 * it dies. FixedUpdate moves it, probes ahead and then aligns it to the ground. ReduceHealth
 * handles each hit, and the one that empties health calls Dead, which grants the rewards and
 * starts WaitAndDie to remove the object. isDead_ ends the walking and turning, but not the ground
 * alignment.
 */
#include "game/level/monster_walk.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/physics2d.h"
#include "game/core/sound_manager.h"
#include "game/level/death_routine.h"
#include "game/services/haptics.h"

#include <cmath>

namespace game {

using engine::Vec2;

void MonsterWalk::Start() {
  // Negative to match direction_, which starts at -1. Both flip together at a turn, so with a
  // positive speed the probe points the way it moves.
  speedWalk_ = -speed;
  // Keeps the full health as the bar's divisor: 2 left of 5 scales the bar to 0.4.
  actualHealth_ = health;
}

void MonsterWalk::FixedUpdate() {
  engine::Object& self = object();
  if (!isDead_) {
    // Its own x axis is its turn on the slope; the mirror of its picture does not steer it.
    float a = self.rotation() * engine::kDegToRad;
    self.SetPosition(self.position() + Vec2{std::cos(a), std::sin(a)} * speedWalk_);
    if (engine::Physics2D::Raycast(self.position(), {direction_, 0}, kTurnProbe, LayerTurn)) {
      direction_ = -direction_;
      speedWalk_ = -speedWalk_;
      self.SetLocalScale({-self.localScale().x, 1});
    }
  }
  // Dead or alive, it stands upright on whatever slope is under it.
  if (engine::RaycastHit ground = engine::Physics2D::Raycast(self.position(), {0, -1}, kGroundProbe, LayerTurn)) {
    // A flat floor's normal (0, 1) gives 90 degrees, hence the 90 taken off to reach rotation 0.
    // Without a hit the last rotation stays.
    angle_ = std::atan2(ground.normal.y, ground.normal.x) * engine::kRadToDeg;
    self.SetRotation(angle_ - 90);
  }
}

void MonsterWalk::ReduceHealth() {
  health -= 1;
  if (engine::Object* bar = healthBar.Get()) {
    Vec2 s = bar->localScale();
    bar->SetLocalScale({health / actualHealth_, s.y});
  }
  if (health > 0 && !isDead_) SoundManager::PlaySfx(soundHit);
  // Hits landing between death and removal find isDead_ set, so they neither play the hit sound
  // nor call Dead again.
  if (health <= 0 && !isDead_) {
    if (engine::Object* bar = healthBar.Get(); bar && bar->parent()) bar->parent()->SetActive(false);
    isDead_ = true;
    Dead();
  }
}

void MonsterWalk::Dead() {
  isDead_ = true;
  DeathRewards(object(), soundDead, scoreRewarded);
  StartCoroutine(WaitAndDie(), "WaitAndDie");
}

engine::Co MonsterWalk::WaitAndDie() {
  co_await engine::WaitForSeconds(0);
  LeaveEffect(object(), deadFx);
  Haptics::Medium();
  object().world().Destroy(gameObject());
}

CD_REGISTER_COMPONENT(MonsterWalk, "MonsterWalk") {
  r.Field("soundDead", &MonsterWalk::soundDead);
  r.Field("soundHit", &MonsterWalk::soundHit);
  r.Field("deadFx", &MonsterWalk::deadFx);
  r.Field("scoreRewarded", &MonsterWalk::scoreRewarded);
  r.Field("speed", &MonsterWalk::speed);
  r.Field("LayerTurn", &MonsterWalk::LayerTurn);
  r.Field("health", &MonsterWalk::health);
  r.Field("healthBar", &MonsterWalk::healthBar);
  r.Method("ReduceHealth", &MonsterWalk::ReduceHealth);
  r.Method("Dead", &MonsterWalk::Dead);
  r.Method("WaitAndDie", &MonsterWalk::WaitAndDie);
}

}  // namespace game
