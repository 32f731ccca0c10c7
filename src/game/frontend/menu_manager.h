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
  /// Eases the health bar toward the player's health over one second.
  void LerpTheFillAmount(float target);
  /// Writes the level's coin count into the coin label.
  void SetCoinsLabel(int coins);
  /// Announces a power name (index into the power names).
  void SetPowerName(int n, bool atStart);
  int levelCompleteShown = 0;
  int gameOverShown = 0;
};

}  // namespace game
