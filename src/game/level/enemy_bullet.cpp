#include "game/level/enemy_bullet.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/death_routine.h"

#include <cmath>

namespace game {

void EnemyBullet::FixedUpdate() {
  // A bullet shot to pieces stays where it burst; its pieces hop away from there.
  if (auto* sr = GetComponent<engine::SpriteRenderer>(); sr && !sr->enabled()) return;
  engine::Object& self = object();
  // Its own axis is the turn alone: a mirrored picture does not reverse the flight.
  float a = self.rotation() * engine::kDegToRad;
  self.SetPosition(self.position() - engine::Vec2{std::cos(a), std::sin(a)} * speed);
}

void EnemyBullet::OnBecameInvisible() { object().world().Destroy(gameObject()); }

void EnemyBullet::OnTriggerEnter(engine::Collider& other) {
  if (other.object().CompareTag("Player")) Dead();
}

void EnemyBullet::Dead() {
  if (dead_) return;
  dead_ = true;
  DeathRoutine(object(), soundDead, scoreRewarded, deadFx);
}

CD_REGISTER_COMPONENT(EnemyBullet, "EnemyBullet") {
  r.Field("speed", &EnemyBullet::speed);
  r.Field("soundDead", &EnemyBullet::soundDead);
  r.Field("deadFx", &EnemyBullet::deadFx);
  r.Field("scoreRewarded", &EnemyBullet::scoreRewarded);
  r.Method("Dead", &EnemyBullet::Dead);
}

}  // namespace game
