/*
 * Polls the game manager's counts each frame and touches a label only when its number differs from
 * the one last shown.
 */
#include "game/frontend/hud_counters.h"

#include "engine/object/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"

#include <string>

namespace game {

namespace {

void Show(engine::Text* label, int value, int& shown) {
  if (!label || value == shown) return;
  // A negative `shown` means nothing has been written since enabling, so the first number appears
  // without the pop.
  bool first = shown < 0;
  shown = value;
  label->SetText(std::to_string(value));
  if (first) return;
  engine::Object& o = label->object();
  // Ends a pop still running, so quick changes each start afresh from 1.25 rather than having two
  // tweens set the scale.
  engine::Tween::Kill(&o);
  o.SetLocalScale({1.25f, 1.25f});
  engine::Tween::Scale(&o, {1, 1}, 0.15f).SetEase(engine::Ease::OutQuad);
}

}  // namespace

// Shown the frame the HUD appears, before its first update.
void HudCounters::OnEnable() {
  coinsShown_ = bulletsShown_ = -1;
  Update();
}

void HudCounters::Update() {
  if (!GameManager::instance) return;
  Show(coinsLabel.Get(), GameManager::Stars(), coinsShown_);
  Show(bulletsLabel.Get(), GameManager::Bullets(), bulletsShown_);
}

CD_REGISTER_COMPONENT(HudCounters, "HudCounters") {
  r.Field("coinsLabel", &HudCounters::coinsLabel);
  r.Field("bulletsLabel", &HudCounters::bulletsLabel);
}

}  // namespace game
