#pragma once
// The promotion canvas (one per process). This first form offers the calls
// the game core makes; the promotion display builds on it.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace game {

class AppPromoCanvas : public engine::Component {
 public:
  static inline AppPromoCanvas* instance = nullptr;
  void Awake() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  /// Where a frame sits on the result and pause panels.
  engine::Handle<engine::Object> gameWonTransform, gameLostTransform, gamePauseTransform;
  /// Set while a menu covers the level: the rotation then shows nothing.
  static inline bool MenuButtonsClicked = false;
  /// Hides the promotion frame on screen.
  void HideAd() { ++hideCount; }
  /// Shows a frame at `anchor` (nullptr: back in its slot).
  void ShowAd(engine::Object* anchor = nullptr) {
    (void)anchor;
    ++showCount;
  }
  int hideCount = 0;
  int showCount = 0;
};

class AppPromoTransform : public engine::Component {
 public:
  /// The promotion rotation runs only while this is set.
  static inline bool isAdActive = true;
};

}  // namespace game
