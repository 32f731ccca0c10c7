#pragma once
// The promotion canvas: one per process, kept across scene loads, holding the
// three promotion frames. It hides them, resumes a slot's rotation, and shows
// one frame at an anchor of the level-complete, game-over or pause panel
// (a presentation, timed in real time so it runs on during a pause).
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/promo/app_promo_transform.h"

#include <vector>

namespace game {

class AppPromoCanvas : public engine::Component {
 public:
  engine::Handle<engine::Object> gameLostTransform, gameWonTransform, gamePauseTransform, gameCrashTransform;
  std::vector<engine::Handle<AppPromoFrame>> appPromoFrames;
  static inline AppPromoCanvas* instance = nullptr;
  /// Set while a menu panel is open over the game (the menus set it).
  static inline bool MenuButtonsClicked = false;
  /// A presentation has revealed, or is revealing, its frame.
  bool isAdShowing = false;

  void Awake() override;
  void OnDestroy() override;

  /// Hides every frame and stops all rotation.
  void HideAd();
  /// Resumes the slot rotation.
  void ShowAd();
  /// Shows one frame at `anchor` (a presentation).
  void ShowAd(engine::Object* anchor);

 private:
  engine::Co changeAD(int index, double delay, engine::Handle<engine::Object> anchor);
};

}  // namespace game
