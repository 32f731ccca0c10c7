#include "game/player/player_crosswalk.h"

#include "engine/object/registry.h"
#include "engine/physics/physics2d.h"
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace game {

void PlayerCrossWalk::Update() {
  engine::RaycastHit hit = engine::Physics2D::Raycast(object().position(), {0, -1}, kReach, LayerTurn);
  if (hit.collider) {
    angle_ = std::atan2(hit.normal.y, hit.normal.x) * 180.0f / 3.14159265358979f;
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
  if (turn != 0) object().SetRotation(now + turn);
}

CD_REGISTER_COMPONENT(PlayerCrossWalk, "PlayerCrossWalk") {
  r.Field("LayerTurn", &PlayerCrossWalk::LayerTurn);
  r.Field("turnSpeed", &PlayerCrossWalk::turnSpeed);
}

}  // namespace game
