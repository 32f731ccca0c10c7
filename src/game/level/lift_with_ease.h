#pragma once
// A lift: glides back and forth for ever, easing in and out at both ends.
// Horizontal lifts travel from where they are placed to `range` away;
// vertical ones over `range` centred on their place. Put on a kinematic
// body: it moves in the physics step, so what stands on it rides along.
#include "engine/object/component.h"
#include "engine/render/named_enum.h"

namespace game {

class LiftWithEase : public engine::Component {
 public:
  enum class MotionType { horizontal = 0, vertical = 1, forwardSlash = 2, backwardSlash = 3 };

  MotionType motionType = MotionType::horizontal;
  int initialDirection = 1;  ///< +1 or -1: which way the first leg goes
  float range = 4;           ///< length of the travel, world units
  float speed = 2;           ///< world units per second; one leg takes range / speed

  void Start() override;
};

}  // namespace game

namespace engine {
CD_NAMED_ENUM_CODEC(game::LiftWithEase::MotionType, "horizontal", "vertical", "forwardSlash", "backwardSlash");
}  // namespace engine
