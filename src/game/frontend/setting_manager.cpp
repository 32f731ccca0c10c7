/*
 * Runs the settings pop-up on top of stored preferences. Both sound switches go through
 * ApplySwitch, which updates the preference, the global flag and the volume, and its caller then
 * shows the matching picture. Start takes the same path without a press, so opening the pop-up
 * also reapplies the stored state. The language button records the active scene in the static
 * returnScene before loading the chooser, and the two link buttons open a URL.
 */
#include "game/frontend/setting_manager.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/config.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/raw_image.h"
#include "game/core/global_value.h"
#include "game/core/sound_manager.h"
#include "game/core/store_keys.h"

namespace game {

using engine::Prefs;

namespace {

// One switch ("sound" or "music") after an optional press: stored, applied to its flag, its
// player's volume and every player of its kind. Returns whether it is off.
bool ApplySwitch(const char* key, bool pressed, bool& flag, void (*setVolume)(float), float onVolume) {
  // A key that was never stored reads as 0, which means on.
  const int stored = Prefs::GetInt(key, 0);
  bool off = stored != 0;
  if (pressed) {
    // Compares with 1 instead of negating off: a stored 0 becomes 1 and a stored 1 becomes 0,
    // while a stored 5 is already off, stays off and is rewritten as 1.
    off = stored != 1;
    Prefs::SetInt(key, off ? 1 : 0);
  }
  // The flag and the volume both hold the new state before ApplySwitches runs over the players.
  flag = !off;
  setVolume(off ? 0.0f : onVolume);
  SoundManager::ApplySwitches();
  return off;
}

void Show(engine::RawImage* raw, const engine::SpriteRef& s) {
  if (raw) raw->SetTexture(s);
}

}  // namespace

void SettingManager::Start() {
  // Passing false applies and shows what is stored without writing it.
  SoundBtnPressed(false);
  MusicBtnPressed(false);
  ChooseLanguageButton(Prefs::GetInt(keys::kSelectedLanguage, 0));
}

void SettingManager::SoundBtnPressed(bool isButtonPressed) {
  const bool off = ApplySwitch(keys::kSound, isButtonPressed, GlobalValue::isSound, &SoundManager::SetSoundVolume, 1.0f);
  Show(soundRawImage.Get(), off ? soundOffTexture : soundOnTexture);
}

void SettingManager::MusicBtnPressed(bool isButtonPressed) {
  const bool off = ApplySwitch(keys::kMusic, isButtonPressed, GlobalValue::isMusic, &SoundManager::SetMusicVolume, 0.5f);
  Show(musicRawImage.Get(), off ? musicOffTexture : musicOnTexture);
}

void SettingManager::ChooseLanguageButton(int LangIndex) {
  // A language without a picture leaves the button's current one in place.
  if (LangIndex < 0 || LangIndex >= static_cast<int>(langButtons.size())) return;
  Show(languageRawImage.Get(), langButtons[LangIndex]);
}

void SettingManager::RateUs() {
  // OpenURL itself refuses anything but http(s).
  engine::Application::OpenURL(rateusUrl.empty() ? engine::Config::GetString("/links/rateUs") : rateusUrl);
}

void SettingManager::MoreGames() {
  engine::Application::OpenURL(moreGameUrl.empty() ? engine::Config::GetString("/links/moreGames") : moreGameUrl);
}

void SettingManager::LanguageScene() {
  auto& w = object().world();
  // Must be read before the load, while this scene is still the active one. The static member
  // outlives this component, so the chooser can read it after the scene has changed.
  returnScene = w.ActiveScene().name;
  // The pop-up may be open over a paused level; the chooser and the way back run on time.
  engine::Time::SetTimeScale(1);
  w.LoadScene("Languages");
}

CD_REGISTER_COMPONENT(SettingManager, "SettingManager") {
  r.Field("soundOnTexture", &SettingManager::soundOnTexture);
  r.Field("soundOffTexture", &SettingManager::soundOffTexture);
  r.Field("musicOnTexture", &SettingManager::musicOnTexture);
  r.Field("musicOffTexture", &SettingManager::musicOffTexture);
  r.Field("soundRawImage", &SettingManager::soundRawImage);
  r.Field("musicRawImage", &SettingManager::musicRawImage);
  r.Field("languageRawImage", &SettingManager::languageRawImage);
  r.Field("rateusUrl", &SettingManager::rateusUrl);
  r.Field("moreGameUrl", &SettingManager::moreGameUrl);
  r.Field("langButtons", &SettingManager::langButtons);
  r.Method("SoundBtnPressed", &SettingManager::SoundBtnPressed);
  r.Method("MusicBtnPressed", &SettingManager::MusicBtnPressed);
  r.Method("ChooseLanguageButton", &SettingManager::ChooseLanguageButton);
  r.Method("RateUs", &SettingManager::RateUs);
  r.Method("MoreGames", &SettingManager::MoreGames);
  r.Method("LanguageScene", &SettingManager::LanguageScene);
}

}  // namespace game
