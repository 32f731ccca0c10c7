/*
 * Start checks the settings, works out the two ends of the travel and hands the motion to one
 * endless tween; no per-frame code runs here. The slash motion types leave the object still.
 */
#include "game/level/lift_with_ease.h"

#include "engine/core/log.h"
#include "engine/object/registry.h"
#include "engine/tween/tween.h"

namespace game {

void LiftWithEase::Start() {
  if (motionType == MotionType::forwardSlash || motionType == MotionType::backwardSlash) return;
  // Written as negated comparisons so that NaN is rejected along with zero and negatives, before
  // the division below.
  if (!(speed > 0) || !(range > 0)) {
    engine::LogError(object().Path() + ": LiftWithEase needs a positive range and speed (range " +
                     std::to_string(range) + ", speed " + std::to_string(speed) + "); it stays put");
    return;
  }
  const float t = range / speed;
  engine::Vec2 p = object().position();
  engine::Vec2 to;
  if (motionType == MotionType::horizontal) {
    to = {p.x + range * initialDirection, p.y};
  } else {
    // Half the range back first: at y = 10 with range 4 and direction 1, it starts at 8 and rises
    // to 12.
    p.y -= initialDirection * range * 0.5f;
    object().SetPosition(p);
    to = {p.x, p.y + range * initialDirection};
  }
  engine::Tween::Move(gameObject(), to, t)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::PingPong)
      .SetPhysicsStep();
}

CD_REGISTER_COMPONENT(LiftWithEase, "LiftWithEase") {
  r.Field("motionType", &LiftWithEase::motionType);
  r.Field("initialDirection", &LiftWithEase::initialDirection);
  r.Field("range", &LiftWithEase::range);
  r.Field("speed", &LiftWithEase::speed);
}

}  // namespace game
