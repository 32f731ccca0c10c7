#include "game/frontend/menu_manager.h"

#include "engine/object/registry.h"

namespace game {

void MenuManager::ShowLevelComplete() { ++levelCompleteShown; }
void MenuManager::ShowGameOver() { ++gameOverShown; }
void MenuManager::LerpTheFillAmount(float) {}
void MenuManager::SetCoinsLabel(int) {}
void MenuManager::SetPowerName(int, bool) {}

CD_REGISTER_COMPONENT(MenuManager, "MenuManager") {
  r.Method("ShowLevelComplete", &MenuManager::ShowLevelComplete);
  r.Method("ShowGameOver", &MenuManager::ShowGameOver);
}

}  // namespace game
