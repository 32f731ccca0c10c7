#pragma once
// Spins a UI element clockwise at a steady rate (loading circles).
#include "engine/object/component.h"

namespace engine {
class RectTransform;
}

namespace game {

class RotateCircle : public engine::Component {
 public:
  /// Degrees per second, counter-clockwise positive.
  static constexpr float kRate = -60;

  void Start() override;
  void Update() override;

 private:
  engine::RectTransform* rect_ = nullptr;
};

}  // namespace game
