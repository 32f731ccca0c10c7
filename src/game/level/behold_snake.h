#pragma once
// A trigger area that sets a snake chasing: the player passing gives the
// snake's follower its target and speed (again at every later pass).
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace game {

class BeholdSnake : public engine::Component {
 public:
  engine::Handle<engine::Object> snakeObj;        ///< carries the Follow2DTarget
  engine::Handle<engine::Object> targetForSnake;  ///< what the snake chases
  float speed = 1;                                ///< the follower's trailing rate

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
