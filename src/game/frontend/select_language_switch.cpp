/*
 * Keeps the picked language in a stored preference and mirrors it with an outline. ChooseLanguage
 * changes only that preference and the highlight; the running game switches when Confirm passes
 * the stored value to LocalizationManager. Back instead overwrites the preference with the
 * manager's current language and then leaves the scene.
 */
#include "game/frontend/select_language_switch.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "game/core/intents.h"
#include "game/core/store_keys.h"
#include "game/frontend/languages.h"
#include "game/frontend/localization_manager.h"
#include "game/frontend/setting_manager.h"

namespace game {

using engine::Prefs;

void SelectLanguageSwitch::Start() { Highlight(Prefs::GetInt(keys::kSelectedLanguage, 0)); }

void SelectLanguageSwitch::Update() {
  if (Intents::Pressed(Intent::Back)) Back();
}

// Visits every outline, so the previous one goes off as the new one comes on. A value with no
// matching outline leaves them all off.
void SelectLanguageSwitch::Highlight(int language) {
  for (size_t i = 0; i < outlineImages.size(); ++i)
    if (engine::Image* img = outlineImages[i].Get()) img->object().SetActive(static_cast<int>(i) == language);
}

void SelectLanguageSwitch::ChooseLanguage(int LangIndex) {
  if (LangIndex < 0 || LangIndex >= kLanguageCount) return;
  Prefs::SetInt(keys::kSelectedLanguage, LangIndex);
  Highlight(LangIndex);
}

void SelectLanguageSwitch::Confirm() {
  // With no manager nothing is applied, but the pick stays stored.
  if (LocalizationManager* m = LocalizationManager::instance)
    m->changeLanguage(Prefs::GetInt(keys::kSelectedLanguage, 0));
}

void SelectLanguageSwitch::Back() {
  // The stored language must match the pictures on show, or the level banner and the maps
  // (which read it directly) would speak another language than the buttons.
  if (LocalizationManager* m = LocalizationManager::instance) {
    const int inUse = static_cast<int>(m->selected_language);
    if (Prefs::GetInt(keys::kSelectedLanguage, 0) != inUse) Prefs::SetInt(keys::kSelectedLanguage, inUse);
  }
  auto& w = object().world();
  const std::string& back = SettingManager::returnScene;
  // The remembered scene is used only if it is set, differs from this one and is in the build.
  // Otherwise the first scene opens, so leaving does not depend on how the chooser was reached.
  if (!back.empty() && back != w.ActiveScene().name && w.BuildIndexOf(back) >= 0) w.LoadScene(back);
  else w.LoadScene(0);
}

CD_REGISTER_COMPONENT(SelectLanguageSwitch, "SelectLanguageSwitch") {
  r.Field("outlineImages", &SelectLanguageSwitch::outlineImages);
  r.Method("ChooseLanguage", &SelectLanguageSwitch::ChooseLanguage);
  r.Method("Confirm", &SelectLanguageSwitch::Confirm);
  r.Method("Back", &SelectLanguageSwitch::Back);
}

}  // namespace game
