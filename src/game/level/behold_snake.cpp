/*
 * Hands a target and a speed to another object's follower when the player enters the trigger.
 */
#include "game/level/behold_snake.h"

#include "engine/object/registry.h"
#include "engine/physics/collider.h"
#include "game/player/follow_2d_target.h"

namespace game {

void BeholdSnake::OnTriggerEnter(engine::Collider& other) {
  // With no snake set, or one without a follower, a pass changes nothing.
  if (!other.object().CompareTag("Player") || !snakeObj) return;
  if (auto* follower = snakeObj->GetComponent<Follow2DTarget>()) {
    follower->target = targetForSnake;
    follower->speed = speed;
  }
}

CD_REGISTER_COMPONENT(BeholdSnake, "BeholdSnake") {
  r.Field("snakeObj", &BeholdSnake::snakeObj);
  r.Field("targetForSnake", &BeholdSnake::targetForSnake);
  r.Field("speed", &BeholdSnake::speed);
}

}  // namespace game
