#pragma once
// The in-level menus. This first form receives the game manager's calls;
// the panels, HUD and exits build on it.
#include "engine/object/component.h"

namespace game {

class MenuManager : public engine::Component {
 public:
  static inline MenuManager* instance = nullptr;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  /// Opens the level-complete panel (results are already stored).
  void ShowLevelComplete();
  /// Opens the game-over panel.
  void ShowGameOver();
  int levelCompleteShown = 0;
  int gameOverShown = 0;
};

}  // namespace game
