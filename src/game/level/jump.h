#pragma once
// One piece of a burst enemy hopping away: every frame it rises by `force`
// and drifts right by `speed` (world units), `force` shrinking by `gravity`,
// so it flies a parabola to the right, spinning clockwise, until a short ray
// straight down finds ground or a bridge; there it rests.
#include "engine/object/component.h"

namespace game {

class Jump : public engine::Component {
 public:
  /// Length of the resting ray below the piece.
  static constexpr float kRestDistance = 0.25f;
  /// How far under the surface a piece may be and still be put on it when it lands.
  static constexpr float kSurfaceReach = 0.15f;
  /// Degrees turned per frame for each unit of `speed`.
  static constexpr float kSpin = 200;

  float speed = 0;  ///< horizontal step per frame
  float force = 0;  ///< vertical step per frame; falls by `gravity` each frame

  void Start() override;
  void Update() override;

  float gravity() const { return gravity_; }
  bool resting() const { return speed == 0 && force == 0 && gravity_ == 0; }

 private:
  float gravity_ = 0;
};

}  // namespace game
