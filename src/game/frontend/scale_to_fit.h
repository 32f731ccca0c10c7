#pragma once
// Shrinks a panel laid out for the 1920x1080 reference canvas so that all of it stays on
// screen when the screen is narrower (4:3 tablets) or lower than that; never grows it.
#include "engine/object/component.h"

namespace game {

class ScaleToFit : public engine::Component {
 public:
  void Start() override { Fit(); }
  void Update() override { Fit(); }
  /// Scales the object so that its rect fits inside its parent's.
  void Fit();
};

}  // namespace game
