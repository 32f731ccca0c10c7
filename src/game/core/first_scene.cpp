/*
 * Start takes the start scene through fixed steps: an optional wipe of the preferences, storing
 * the level count, settling the selected level, and a delayed jump into that level. Everything
 * passes through the preferences, so LoadLastUnlockedLevel depends on what Start wrote before it.
 * The other two components only load scenes on request.
 */
#include "game/core/first_scene.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/config.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/level_numbers.h"
#include "game/core/store_keys.h"
#include "game/frontend/localization_manager.h"
#include "game/services/ad_manager.h"

namespace game {

using engine::Prefs;

void FirstScene::Start() {
  // The scene's switch, or the same switch as a setting for test and support builds.
  if (resetPlayerPrefs || engine::Config::GetBool("/firstScene/resetPlayerPrefs", false)) Prefs::DeleteAll();
  // Stored after the wipe, which would erase it, and before the renumbering below, which reads it
  // back.
  Prefs::SetInt(keys::kTotalLevels, totalLevels);
  engine::Time::SetTargetFrameRate(60);
  int selected = Prefs::GetInt(keys::kSelectedLevel, 0);
  if (selected < 1) {
    // 0 on a fresh installation; below it only by tampering: start from the first level.
    Prefs::SetInt(keys::kSelectedLevel, 1);
  } else if (Prefs::GetInt(keys::kCurrentUpdate, 0) != 1) {
    // With 60 levels, a stored 10 becomes 25 and a stored 30 becomes 89, which opens scene 29.
    Prefs::SetInt(keys::kSelectedLevel, RenumberedLevel(selected, Prefs::GetInt(keys::kTotalLevels, 0)));
  }
  // Marks the renumbering as done; without it the next start would shift the number again, 89
  // becoming 148.
  Prefs::SetInt(keys::kCurrentUpdate, 1);
  if (!AdManager::instance) object().world().LoadScene("Essential", engine::LoadMode::kAdditive);
  Invoke("LoadLastUnlockedLevel", 2.0);
}

void FirstScene::LoadLastUnlockedLevel() {
  int n = LevelSceneNumber(Prefs::GetInt(keys::kSelectedLevel, 0), Prefs::GetInt(keys::kTotalLevels, 0));
  object().world().LoadScene("Level_" + std::to_string(n));
}

void MultiScenesLoader::LoadFirstScene() {
  if (LocalizationManager::instance) object().world().Destroy(LocalizationManager::instance->gameObject());
  object().world().LoadScene("FirstScene");
}

void ChangeScene::nextScene() { object().world().LoadScene(0); }

CD_REGISTER_COMPONENT(FirstScene, "FirstScene") {
  r.Field("resetPlayerPrefs", &FirstScene::resetPlayerPrefs);
  r.Field("totalLevels", &FirstScene::totalLevels);
  r.Method("LoadLastUnlockedLevel", &FirstScene::LoadLastUnlockedLevel);
}

CD_REGISTER_COMPONENT(MultiScenesLoader, "MultiScenesLoader") {
  r.Method("LoadFirstScene", &MultiScenesLoader::LoadFirstScene);
}

CD_REGISTER_COMPONENT(ChangeScene, "ChangeScene") { r.Method("nextScene", &ChangeScene::nextScene); }

}  // namespace game
