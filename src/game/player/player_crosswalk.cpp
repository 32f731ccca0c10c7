/*
 * Each frame casts a ray downwards, derives the wanted lean from the surface normal, and turns the
 * object towards it while shifting its position so that the chosen pivot stays in place.
 */
#include "game/player/player_crosswalk.h"

#include "engine/object/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace game {

void PlayerCrossWalk::Update() {
  engine::RaycastHit hit = engine::Physics2D::Raycast(object().position(), {0, -1}, kReach, LayerTurn);
  bool riding = false;
  if (hit.collider) {
    auto* ground = hit.collider->object().GetComponentInParent<engine::Rigidbody2D>();
    riding = ground && ground->isKinematic();
    angle_ = std::atan2(hit.normal.y, hit.normal.x) * 180.0f / 3.14159265358979f;
    // A normal points 90 degrees from its surface: one at 120 degrees gives a lean of 30, a flat
    // one at 90 gives 0.
    target_ = angle_ - 90;
  } else {
    target_ = 0;
  }
  float now = object().rotation();
  float turn = target_ - now;
  if (turnSpeed > 0) {
    float most = turnSpeed * engine::Time::deltaTime();
    turn = std::clamp(turn, -most, most);
  }
  if (turn == 0) return;
  const engine::Vec2 about = riding ? ridePivot : pivot;
  // Rotation happens about the origin, so the position takes up the pivot's displacement; a zero
  // pivot needs no shift.
  engine::Vec2 at = object().position() + Turned(about, now) - Turned(about, now + turn);
  object().SetRotation(now + turn);
  // With a body present, the move goes through it instead of the object.
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetPosition(at);
  else object().SetPosition(at);
}

engine::Vec2 PlayerCrossWalk::Turned(engine::Vec2 v, float degrees) {
  float r = degrees * 3.14159265358979f / 180.0f;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

CD_REGISTER_COMPONENT(PlayerCrossWalk, "PlayerCrossWalk") {
  r.Field("LayerTurn", &PlayerCrossWalk::LayerTurn);
  r.Field("turnSpeed", &PlayerCrossWalk::turnSpeed);
  r.Field("pivot", &PlayerCrossWalk::pivot);
  r.Field("ridePivot", &PlayerCrossWalk::ridePivot);
}

}  // namespace game
