#pragma once
// A coin in flight: while enabled it rises toward a point high above the
// player and leaves the level (is deactivated) once it gets there. Level coins
// carry it disabled until the magnet field enables it; coins dropped by shot
// obstacles carry it enabled.
#include "engine/object/component.h"

namespace game {

class Star : public engine::Component {
 public:
  float speed = 10;     ///< world units per second
  bool flying = false;  ///< level data: the coin takes off as soon as the level starts

  /// Above the player by this much the coin is gone.
  static constexpr float kRise = 10;

  void Awake() override;
  void Update() override;
  /// Hides the coin (the end of its "Collected" animation calls it).
  void DeactiveSelf();
};

}  // namespace game
