#pragma once
// The promotion canvas (one per process). This first form offers the calls
// the game core makes; the promotion display builds on it.
#include "engine/object/component.h"

namespace game {

class AppPromoCanvas : public engine::Component {
 public:
  static inline AppPromoCanvas* instance = nullptr;
  void Awake() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  /// Hides the promotion frame on screen.
  void HideAd() { ++hideCount; }
  int hideCount = 0;
};

class AppPromoTransform : public engine::Component {
 public:
  /// The promotion rotation runs only while this is set.
  static inline bool isAdActive = true;
};

}  // namespace game
