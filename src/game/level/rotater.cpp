/*
 * Start normalises the placed angle, derives a leg time from it and gives the swinging kinds an
 * endless tween. The spinning kinds return before the tween and are stepped by FixedUpdate
 * instead.
 */
#include "game/level/rotater.h"

#include "engine/object/registry.h"
#include "engine/tween/tween.h"

#include <cmath>

namespace game {

void Rotater::Start() {
  float a = std::fmod(object().localRotation(), 360.0f);
  // fmod keeps the sign of a negative angle, so this brings the range to 0 up to 360.
  if (a < 0) a += 360;
  if (a == 0 && rotationType == RotationType::AntiClockwiseToFro) a = -90;
  // Placed at 300, ToFro gets -60 and swings to 60; LimitToFro gets -330 and swings to 330.
  if (a > 90) {
    a -= 360;
    if (rotationType == RotationType::LimitToFro) a -= 270;
  }
  if (speed == 0) speed = 1;
  // At speed 1, an angle of -60 takes 2 seconds per leg; doubling the speed halves that.
  duration_ = std::fabs(a / (speed * 30));
  if (duration_ == 0) duration_ = 2;
  angle_ = a;

  float to;
  switch (rotationType) {
    case RotationType::ToFro:
    case RotationType::LimitToFro: to = -a; break;
    case RotationType::AntiClockwiseToFro: to = a; break;
    default: return;  // the spinning kinds turn in FixedUpdate
  }
  // In the physics step: the bar's body turns with the tween, and riders with it.
  engine::Tween::RotateLocal(gameObject(), to, duration_)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::PingPong)
      .SetPhysicsStep();
}

void Rotater::FixedUpdate() {
  if (rotationType == RotationType::Clockwise) {
    object().SetLocalRotation(object().localRotation() - speed);
  } else if (rotationType == RotationType::AntiClockwise) {
    object().SetLocalRotation(object().localRotation() + speed);
  }
}

CD_REGISTER_COMPONENT(Rotater, "Rotater") {
  r.Field("rotationType", &Rotater::rotationType);
  r.Field("speed", &Rotater::speed);
}

}  // namespace game
