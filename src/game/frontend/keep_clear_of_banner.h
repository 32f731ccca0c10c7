#pragma once
// Keeps a full-screen panel (a stretched rect) out of the strip the house ad banner
// takes, so the panel's bottom buttons stay in sight and within reach; the panel's
// content centres in what is left (and shrinks there when it has a ScaleToFit).
#include "engine/core/math.h"
#include "engine/object/component.h"

namespace game {

class KeepClearOfBanner : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }
  /// Insets the rect by the banner's height in this canvas's units.
  void Fit();

 private:
  engine::Vec2 baseSize_{}, basePosition_{};
  bool based_ = false;
};

}  // namespace game
