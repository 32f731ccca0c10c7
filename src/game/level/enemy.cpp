/*
 * Moves an enemy by its motion type each frame and turns it into flying pieces when it bursts.
 * Start picks the first direction and the origin of the first leg, Update feeds one coordinate
 * through Patrol and writes the position back, and Explode ends all movement by disabling the
 * sprite renderer, which Update checks.
 */
#include "game/level/enemy.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/random.h"
#include "engine/render/fracture.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/level/jump.h"
#include "game/player/player_controller.h"

namespace game {

using engine::Object;

bool Enemy::CanBurst(const Object& target) { return target.GetComponent<engine::SpriteFracture>() != nullptr; }

void Enemy::ExplodeOrDestroy(Object& target) {
  // Both a fracture and an Enemy component are needed to burst; a target with only the fracture is
  // destroyed at once.
  if (CanBurst(target))
    if (Enemy* e = target.GetComponent<Enemy>()) {
      e->Explode();
      return;
    }
  target.world().Destroy(&target);
}

void Enemy::Start() {
  if (speed == 0) speed = kDefaultSpeed;
  const Object& self = object();
  switch (motionType) {
    case MotionType::horizontal:
      // The unmirrored picture goes with a move to the left, so a positive x scale starts
      // leftwards and a mirrored enemy starts to the right.
      direction_ = self.localScale().x > 0 ? Direction::left : Direction::right;
      sourcePosition_ = self.position().x;
      break;
    case MotionType::vertical:
    case MotionType::lift:
      direction_ = self.localScale().y > 0 ? Direction::up : Direction::down;
      sourcePosition_ = self.position().y;
      break;
    default:
      break;
  }
}

// One leg of a patrol on one axis: `along` is x or y, `far` the direction of
// growing values. The far step comes first, so the turn there and the first
// step back happen in the same frame.
void Enemy::Patrol(float& along, Direction far, Direction near, bool mirror, bool vertical) {
  auto turn = [&](Direction to) {
    // The turning point becomes the origin of the next leg, overshoot included. Going right from 0
    // with range 2 and speed 0.3, the enemy turns at 2.1, and the way back ends once it is below
    // 0.1.
    sourcePosition_ = along;
    direction_ = to;
    if (!mirror) return;
    engine::Vec2 s = object().localScale();
    object().SetLocalScale(vertical ? engine::Vec2{s.x, -s.y} : engine::Vec2{-s.x, s.y});
  };
  if (direction_ == far && along < sourcePosition_ + range) {
    along += speed;
    if (along > sourcePosition_ + range) turn(near);
  }
  if (direction_ == near && along > sourcePosition_ - range) {
    along -= speed;
    if (along < sourcePosition_ - range) turn(far);
  }
}

void Enemy::Update() {
  if (GameManager::instance && GameManager::instance->state == GameState::Pause) return;
  // A burst enemy never moves again.
  if (auto* sr = GetComponent<engine::SpriteRenderer>(); sr && !sr->enabled()) return;
  Object& self = object();
  engine::Vec2 p = self.position();
  const Object* player = PlayerController::player;
  const bool mover =
      motionType == MotionType::horizontal || motionType == MotionType::vertical || motionType == MotionType::lift;
  // The difference is signed: with playerOffset 15 an enemy 16 units ahead waits, while one the
  // player has already passed gives a negative value and keeps moving.
  if (mover && !alwaysAnimate && player && p.x - player->position().x > playerOffset) return;

  switch (motionType) {
    case MotionType::horizontal:
      Patrol(p.x, Direction::right, Direction::left, !noFlip, false);
      self.SetPosition(p);
      break;
    case MotionType::vertical:
    case MotionType::lift:
      // A lift shares the vertical patrol but is never mirrored, so it stays upright when it
      // turns.
      Patrol(p.y, Direction::up, Direction::down, motionType == MotionType::vertical, true);
      self.SetPosition(p);
      break;
    case MotionType::falling:
      // No absolute value: once the player is near, it stays true after the player has passed.
      if (player && p.x - player->position().x < kFallDistance)
        if (auto* rb = GetComponent<engine::Rigidbody2D>(); rb && rb->bodyType != engine::BodyType::kDynamic)
          rb->SetBodyType(engine::BodyType::kDynamic);
      break;
    case MotionType::stationary:
    case MotionType::none:
      break;
  }
}

void Enemy::Explode() {
  Object& self = object();
  engine::World& w = self.world();
  auto* fracture = self.GetComponent<engine::SpriteFracture>();
  if (!fracture) {
    w.Destroy(&self);
    return;
  }
  // The object lingers for kBurstLifetime, so a second hit can still arrive; it must not repeat
  // the sound or give the pieces another Jump.
  if (fracture->exploded()) return;
  fracture->Explode();
  SoundManager::PlaySfx(soundBurst);
  if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
  // Feet and other helper colliders below it go too: nothing of it may be met any more.
  for (auto* c : self.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
  // Only the body goes now. The object must stay as parent of the pieces, and without a body
  // gravity cannot carry it off with them.
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) w.Destroy(rb);
  w.Destroy(&self, kBurstLifetime);
  // This runs after the fracture's Explode, so that the pieces it provides are among the children.
  for (Object* child : self.children()) {
    child->SetActive(true);
    auto* hop = child->AddComponent<Jump>();
    // Whole numbers are scaled down to steps per frame: roughly 0.02 to 0.1 sideways and 0.1 to
    // 0.25 upwards. As Jump takes 0.01 off force each frame, a piece starting at 0.2 stops rising
    // after about 20 frames.
    hop->speed = static_cast<float>(engine::Random::Range(20, 100)) / 1000;
    hop->force = static_cast<float>(engine::Random::Range(10, 25)) / 100;
  }
}

CD_REGISTER_COMPONENT(Enemy, "Enemy") {
  r.Field("motionType", &Enemy::motionType);
  r.Field("range", &Enemy::range);
  r.Field("speed", &Enemy::speed);
  r.Field("playerOffset", &Enemy::playerOffset);
  r.Field("noFlip", &Enemy::noFlip);
  r.Field("alwaysAnimate", &Enemy::alwaysAnimate);
  r.Field("soundBurst", &Enemy::soundBurst);
  r.Method("Explode", &Enemy::Explode);
}

}  // namespace game
