#pragma once
// Keeps the character standing on the ground under it: it leans with a slope
// (or a tilted platform) found within 2 units below, and stands upright in
// the air and on the flat. Its run follows the lean (the run is along its own
// x axis), so it climbs and descends along the surface. On a platform that
// moves (a kinematic body) it turns about its soles (`ridePivot`), as if fixed
// to the platform, so a swinging bar never slides it along.
#include "engine/core/math.h"
#include "engine/object/component.h"

namespace game {

class PlayerCrossWalk : public engine::Component {
 public:
  int LayerTurn = 0;  ///< layer mask of the ground it leans with
  /// Degrees per second it turns towards the lean it wants; 0 turns at once. A turn spread
  /// over a few frames lets its feet settle on the new slope instead of being knocked off it.
  float turnSpeed = 0;
  /// The point it turns about on still ground, in its own axes (its middle).
  engine::Vec2 pivot{0, 0};
  /// The point it turns about standing on a moving platform: its soles.
  engine::Vec2 ridePivot{0, -0.58f};

  /// How far below the character the ground is looked for, world units.
  static constexpr float kReach = 2;

  void Update() override;

  /// Last ground angle in degrees (the normal's direction; 90 on the flat).
  float angle() const { return angle_; }
  /// The lean it turns towards: angle() - 90 on ground, 0 in the air.
  float target() const { return target_; }

 private:
  static engine::Vec2 Turned(engine::Vec2 v, float degrees);
  float angle_ = 90;
  float target_ = 0;
};

}  // namespace game
