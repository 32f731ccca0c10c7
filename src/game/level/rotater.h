#pragma once
// A bar or wheel that turns: the spinning kinds turn a fixed angle every
// physics step; the swinging kinds swing to and fro between angles worked out
// from how the object was placed, easing in and out.
//
//   ToFro               placed at a: swings between a and -a
//   LimitToFro          the same, with angles past 90 taken a further 270 round
//   AntiClockwiseToFro  swings between its placed angle and a (-90 when placed at 0)
//   Clockwise           -speed degrees a step
//   AntiClockwise       +speed degrees a step
#include "engine/object/component.h"
#include "engine/render/named_enum.h"

namespace game {

class Rotater : public engine::Component {
 public:
  enum class RotationType { ToFro = 0, Clockwise = 1, AntiClockwise = 2, LimitToFro = 3, AntiClockwiseToFro = 4 };

  RotationType rotationType = RotationType::ToFro;
  /// Degrees per physics step for the spinning kinds; scales the swing time for the others. 0 means 1.
  float speed = 1;

  void Start() override;
  void FixedUpdate() override;

  /// Seconds of one leg of a swing (set before the first frame).
  float duration() const { return duration_; }
  /// The angle the swing is handed (its far end for ToFro kinds is minus this).
  float swingAngle() const { return angle_; }

 private:
  float duration_ = 0;
  float angle_ = 0;
};

}  // namespace game

namespace engine {
CD_NAMED_ENUM_CODEC(game::Rotater::RotationType, "ToFro", "Clockwise", "AntiClockwise", "LimitToFro",
                    "AntiClockwiseToFro");
}  // namespace engine
