#pragma once
// Small UI behaviours of the menus: spinners and banners that hide themselves.
#include "engine/object/component.h"

namespace game {

/// Turns its object at a steady rate (spinners on overlays), on real time.
class Spin : public engine::Component {
 public:
  float degreesPerSecond = 180;
  bool unscaled = true;
  void Update() override;
};

/// Hides its object a while after each time it is shown (banners).
class HideAfter : public engine::Component {
 public:
  float seconds = 2;
  void OnEnable() override;
  void Hide();
};

}  // namespace game
