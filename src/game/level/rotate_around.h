#pragma once
// Turns its object steadily, a fixed angle every frame (counter-clockwise for
// positive speeds): wheels, fans, windmills.
#include "engine/object/component.h"

namespace game {

class RotateAround : public engine::Component {
 public:
  float speed = 0.5f;  ///< degrees per frame

  void Update() override;
};

}  // namespace game
