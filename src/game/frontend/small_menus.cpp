/*
 * Polls keys each frame and offers progress tools bound by name. ResetData's methods change the
 * stored values first and reload the active scene last, so whatever reads them on load starts from
 * the new ones.
 */
#include "game/frontend/small_menus.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/store/prefs.h"
#include "game/core/intents.h"
#include "game/core/level_numbers.h"
#include "game/core/store_keys.h"

#include <limits>

namespace game {

namespace {
void ReloadActiveScene(engine::World& w) { w.LoadScene(w.ActiveScene().buildIndex); }
}  // namespace

void Menu_UI::Update() {
  if (Intents::AnyPressed() && tutorial) tutorial->SetActive(false);
}

void Reset::Update() {
  if (Intents::Pressed(Intent::Reload)) ReloadActiveScene(object().world());
}

void ResetData::Reset() {
  engine::Prefs::DeleteAll();
  ReloadActiveScene(object().world());
}

void ResetData::OpenAllWorlds() {
  // No level number can exceed the largest int32, so adding levels needs no change here. Keys are
  // written for worlds 1 to 3; a fourth needs a higher loop bound.
  constexpr int kAll = std::numeric_limits<int32_t>::max();
  engine::Prefs::SetInt(keys::kWorldReached, kAll);
  for (int w = 1; w <= 3; ++w) engine::Prefs::SetInt(HighestLevelKey(w), kAll);
  ReloadActiveScene(object().world());
}

CD_REGISTER_COMPONENT(Menu_UI, "Menu_UI") { r.Field("tutorial", &Menu_UI::tutorial); }
CD_REGISTER_COMPONENT(Reset, "Reset") {}
CD_REGISTER_COMPONENT(ResetData, "ResetData") {
  r.Method("Reset", &ResetData::Reset);
  r.Method("OpenAllWorlds", &ResetData::OpenAllWorlds);
}

}  // namespace game
