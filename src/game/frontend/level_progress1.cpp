/*
 * Runs a level map on which the player either picks a spot or watches the marker walk to the next
 * one. Start settles the selected and the highest open level from the store, removes locks,
 * scrolls to the selected spot and schedules checkScroll. GlobalValue::canSelectLevel then
 * decides: when set, the map scrolls and PlayLevelNumber goes straight to LoadScene; when clear,
 * the walk ends in LoadLevel, which leads to LoadScene after a pause. The spots fill in their own
 * stars independently.
 */
#include "game/frontend/level_progress1.h"

#include "engine/audio/audio_source.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/render/screen.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/global_value.h"
#include "game/core/level_numbers.h"
#include "game/core/store_keys.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace game {

using engine::Prefs;

namespace {
// The marker stands a little above and right of a spot's centre (canvas units).
constexpr engine::Vec2 kMarkerOffset{5, 50};

float CanvasScale(const engine::Object& o) {
  engine::Canvas* c = engine::Canvas::RootOf(o);
  return c ? c->scaleFactor() : 1.0f;
}
}  // namespace

// Levels count from 1 and the list from 0; a level outside the list gives null, which callers must
// check.
engine::Object* LevelProgress1::Lock(int level) const {
  if (level < 1 || level > static_cast<int>(locks.size())) return nullptr;
  return locks[static_cast<size_t>(level - 1)].Get();
}

// Without a lock the marker's own position is returned, so a walk to that spot stays where it is.
// Locks that Start switched off are still used for their position.
engine::Vec2 LevelProgress1::MarkerPointAt(int level) const {
  engine::Object* lock = Lock(level);
  if (!lock) return player ? player->position() : engine::Vec2{};
  return lock->position() + kMarkerOffset * CanvasScale(*lock);
}

// Turns each world's own highest level into a number on the whole map and keeps the largest. If a
// world had 20 levels, a stored 5 in world 2 would give 20 + 5 = 25.
int LevelProgress1::OpenInTheWorldLists() {
  int open = 1;
  for (int w = 1; w * kLevelsPerWorld <= GlobalValue::TOTAL_LEVELS; ++w) {
    const std::string key = HighestLevelKey(w);
    if (!Prefs::HasKey(key)) continue;  // a world never played opens nothing by itself
    // Wide: the progress tools store the largest int.
    const int64_t highest = std::clamp<int64_t>(Prefs::GetInt(key, 1), 1, kLevelsPerWorld + 1);
    // The stored value may be one past the world's last level, which opens the first level of the
    // next world. The cap at TOTAL_LEVELS keeps the last world from pointing past the map and
    // makes the result fit an int.
    open = std::max<int64_t>(open, std::min<int64_t>((w - 1) * kLevelsPerWorld + highest, GlobalValue::TOTAL_LEVELS));
  }
  return open;
}

void LevelProgress1::Start() {
  if (_scrollview) _rect = _scrollview->GetComponent<engine::ScrollRect>();
  bool english = Prefs::GetInt(keys::kSelectedLanguage, 0) == 0;
  for (auto& t : rwTitleBgs)
    if (t) t->SetActive(english);

  maxLevelCompleted = Prefs::GetInt(keys::kMaxLevelCompleted, 1);
  // Off mobile, testLevel keeps the selectedLevel of the scene data and treats everything up to it
  // as open.
  if (!engine::Application::isMobilePlatform() && testLevel) maxLevelCompleted = selectedLevel;
  else selectedLevel = Prefs::GetInt(keys::kSelectedLevel, 1);
  if (selectedLevel < 1) {
    Prefs::SetInt(keys::kSelectedLevel, 1);
    selectedLevel = 1;
  }

  if (selectedLevel > GlobalValue::TOTAL_LEVELS) {
    // After the last level the map always lets the player choose.
    Prefs::SetInt(keys::kSelectedLevel, GlobalValue::TOTAL_LEVELS);
    Prefs::SetInt(keys::kMaxLevelCompleted, GlobalValue::TOTAL_LEVELS);
    selectedLevel = Prefs::GetInt(keys::kSelectedLevel, 1);
    maxLevelCompleted = Prefs::GetInt(keys::kMaxLevelCompleted, 1);
    GlobalValue::canSelectLevel = true;
  }
  // The selected level must itself be open, so the highest level is raised to it in the store as
  // well.
  if (maxLevelCompleted < selectedLevel) {
    Prefs::SetInt(keys::kMaxLevelCompleted, selectedLevel);
    maxLevelCompleted = Prefs::GetInt(keys::kMaxLevelCompleted, 1);
  }
  // A level won opens the next in the home screen's lists at once; the map agrees, also
  // when the player comes here by the map button instead of moving on (and after the
  // progress tools opened every world).
  maxLevelCompleted = std::max(maxLevelCompleted, OpenInTheWorldLists());
  // The loop is also bounded by the lock count, since the highest open level may exceed the number
  // of spots.
  for (int l = 1; l <= maxLevelCompleted && l <= static_cast<int>(locks.size()); ++l)
    if (engine::Object* lock = Lock(l)) lock->SetActive(false);

  // Bring the selected spot to 40 % of the screen when it lies past 60 %.
  const float w = static_cast<float>(engine::Screen::width());
  // On a screen 1000 wide a spot at x 900 moves the content left by 500, to 400; a spot at 600 or
  // less moves nothing.
  if (engine::Object* lock = Lock(selectedLevel); lock && content && lock->position().x > 0.6f * w) {
    engine::Vec2 p = content->position();
    p.x -= lock->position().x - 0.4f * w;
    content->SetPosition(p);
  }
  Invoke("checkScroll", 0.1);
}

void LevelProgress1::checkScroll() {
  if (_rect) _rect->SetEnabled(GlobalValue::canSelectLevel);
  engine::Vec2 target = MarkerPointAt(selectedLevel);
  // Level 1 has no spot before it, so the marker is put on its target at once; the tween and the
  // opening still follow.
  bool walk = !GlobalValue::canSelectLevel && selectedLevel >= 2;
  if (player) player->SetPosition(walk ? MarkerPointAt(selectedLevel - 1) : target);
  if (GlobalValue::canSelectLevel) return;
  engine::Tween::Move(player.Get(), target, 2).SetEase(engine::Ease::InOutQuad).OnComplete(this, "LoadLevel");
  // A walk that cannot run (no marker) still opens the level.
  if (!player) LoadLevel();
}

// The click sounds for a locked spot too, and a stored sound setting of 0, also the default, means
// it is heard. A tap during the walk opens nothing because canSelectLevel is clear.
void LevelProgress1::PlayLevelNumber(int lvlNum) {
  if (_audioSource && Prefs::GetInt(keys::kSound, 0) == 0) _audioSource->PlayOneShot(_buttonSound);
  if (lvlNum <= maxLevelCompleted && GlobalValue::canSelectLevel) {
    selectedLevel = lvlNum;
    LoadScene();
  }
}

void LevelProgress1::LoadLevel() { Invoke("LoadScene", 0.6); }

// A tap has changed only the field, so the choice is stored here, before the level scene is
// requested.
void LevelProgress1::LoadScene() {
  Prefs::SetInt(keys::kSelectedLevel, selectedLevel);
  GlobalValue::levelPlaying = selectedLevel;
  object().world().LoadScene("Level_" + std::to_string(selectedLevel));
}

// Stars are stored by world and level within it, so the map number is converted first. Two stars
// switch on Star1 and Star2 and switch off Star3.
void LevelSpot::Start() {
  int stars = Prefs::GetInt(StarsKey(WorldOfLevel(level), LevelInWorld(level)), 0);
  if (Star1) Star1->SetActive(stars >= 1);
  if (Star2) Star2->SetActive(stars >= 2);
  if (Star3) Star3->SetActive(stars >= 3);
}

CD_REGISTER_COMPONENT(LevelProgress1, "LevelProgress1") {
  r.Field("rwTitleBgs", &LevelProgress1::rwTitleBgs);
  r.Field("locks", &LevelProgress1::locks);
  r.Field("content", &LevelProgress1::content);
  r.Field("player", &LevelProgress1::player);
  r.Field("selectedLevel", &LevelProgress1::selectedLevel);
  r.Field("testLevel", &LevelProgress1::testLevel);
  r.Field("_scrollview", &LevelProgress1::_scrollview);
  r.Field("_buttonSound", &LevelProgress1::_buttonSound);
  r.Field("_audioSource", &LevelProgress1::_audioSource);
  r.Method("checkScroll", &LevelProgress1::checkScroll);
  r.Method("PlayLevelNumber", &LevelProgress1::PlayLevelNumber);
  r.Method("LoadLevel", &LevelProgress1::LoadLevel);
  r.Method("LoadScene", &LevelProgress1::LoadScene);
}

CD_REGISTER_COMPONENT(LevelSpot, "LevelSpot") {
  r.Field("level", &LevelSpot::level);
  r.Field("Star1", &LevelSpot::Star1);
  r.Field("Star2", &LevelSpot::Star2);
  r.Field("Star3", &LevelSpot::Star3);
}

}  // namespace game
