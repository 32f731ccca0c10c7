#pragma once
// A coin in flight. A level coin (still tagged "Star", not yet counted) flies
// to the character and is counted when it reaches it; the magnet field enables
// the component on the coins it touches. A coin dropped by a shot obstacle,
// counted when it appeared, rises toward a point high above the player and
// leaves the level (is deactivated) once it gets there.
#include "engine/object/component.h"

namespace game {

class Star : public engine::Component {
 public:
  float speed = 10;     ///< world units per second
  bool flying = false;  ///< level data: the coin takes off as soon as the level starts

  /// Above the player by this much a counted coin is gone.
  static constexpr float kRise = 10;
  /// A flying level coin this close to the character's middle has reached it.
  static constexpr float kReach = 0.45f;

  void Awake() override;
  void Update() override;
  /// Hides the coin (the end of its "Collected" animation calls it).
  void DeactiveSelf();
};

}  // namespace game
