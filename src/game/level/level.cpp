#include "game/level/level.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "game/core/global_value.h"
#include "game/core/level_numbers.h"
#include "game/core/store_keys.h"

#include <cstdlib>

namespace game {

namespace {
void Show(const engine::Handle<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void Level::Start() {
  levelName_ = object().name();
  highestLevel_ = engine::Prefs::GetInt(HighestLevelKey(GlobalValue::worldPlaying), 1);
  stars_ = engine::Prefs::GetInt(StarsKey(GlobalValue::worldPlaying, level), 0);
  Show(Star1, stars_ == 1 || stars_ == 2 || stars_ == 3);
  Show(Star2, stars_ == 2 || stars_ == 3);
  Show(Star3, stars_ == 3);
  if (highestLevel_ < level) {
    Show(Locked, true);
    if (auto* b = GetComponent<engine::Button>()) b->SetInteractable(false);
  } else {
    Show(Locked, false);
  }
}

void Level::LoadLevel() {
  GlobalValue::levelPlaying = level;
  // Picking a level moves the player's place to it, so moving on after it goes
  // to the level after it, and its panel names the level that was played.
  if (levelName_.rfind("Level_", 0) == 0) {
    int n = std::atoi(levelName_.c_str() + 6);
    if (n > 0) engine::Prefs::SetInt(keys::kSelectedLevel, n);
  }
  // The home screen shows its loading panel first; without one, load directly.
  engine::World& w = object().world();
  engine::Component* home = nullptr;
  w.ForEachComponent([&](engine::Component& c) {
    if (!home && c.type().name == "Menu_HomeScreen" && c.IsActiveAndEnabled()) home = &c;
  });
  if (!home || !home->Call("LoadLevel", engine::Variant(levelName_))) w.LoadScene(levelName_);
}

CD_REGISTER_COMPONENT(Level, "Level") {
  r.Field("level", &Level::level);
  r.Field("Locked", &Level::Locked);
  r.Field("Star1", &Level::Star1);
  r.Field("Star2", &Level::Star2);
  r.Field("Star3", &Level::Star3);
  r.Method("LoadLevel", &Level::LoadLevel);
}

}  // namespace game
