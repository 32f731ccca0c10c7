/*
 * Walks a marker over a fixed map and then opens the selected level. Start repairs a missing
 * selection, tints the spots before it and takes one of three ways: rest on the last spot when the
 * level lies past the map, pan across the map on the first visit, or go directly to moveToTarget.
 * From there the steps chain through rotateOnce and loadGame to LoadScene, linked by tween ends
 * and Invoke, which name the methods registered at the bottom.
 */
#include "game/frontend/levels_map.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/render/screen.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/store_keys.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Prefs;

namespace {
constexpr int kSpots = 20;
const engine::Color kDoneTint{0.45f, 1.0f, 0.45f, 1};
}  // namespace

engine::Object* LevelsMap::Spot(int level) const {
  if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
  return levels[static_cast<size_t>(level - 1)].Get();
}

void LevelsMap::ScrollToMarker() {
  auto* map = GetComponent<engine::RectTransform>();
  auto* viewport = map ? map->parentRect() : nullptr;
  if (!map || !viewport || !target) return;
  // The marker's x from the map's left edge, in the map's units.
  engine::Vec2 local = target->localPosition();
  float fromLeft = local.x - map->rect().x;
  float view = viewport->size().x;
  // With a view 1000 wide and the marker 1200 from the left edge, x is 500 - 1200 = -700, which
  // centres it.
  float x = std::floor(view / 2) - fromLeft;
  // For a map 3000 wide x stays between -2000 and 0, so no empty border shows. The inner minimum
  // keeps the lower bound from exceeding 0 when the map is narrower than the view.
  x = std::clamp(x, std::min(0.0f, view - map->size().x), 0.0f);
  map->SetAnchoredPosition({x, map->anchoredPosition().y});
}

void LevelsMap::Start() {
  if (Prefs::GetInt(keys::kSelectedLevel, 0) < 1) Prefs::SetInt(keys::kSelectedLevel, 1);
  selectedLevel = Prefs::GetInt(keys::kSelectedLevel, 1);
  for (int l = 1; l < selectedLevel && l <= static_cast<int>(levels.size()); ++l)
    if (engine::Object* s = Spot(l))
      if (auto* g = s->GetComponent<engine::Graphic>()) g->color = kDoneTint;

  if (selectedLevel > kSpots) {
    // Past this map: the marker rests, hidden, on the last spot and nothing opens.
    if (target) {
      target->SetLocalScale({0, 0});
      // Even hidden, the marker needs this position, because ScrollToMarker scrolls to wherever it
      // stands.
      if (engine::Object* last = Spot(kSpots)) target->SetPosition(last->position());
    }
    ScrollToMarker();
    return;
  }
  if (Prefs::GetInt(keys::kFirstTime, 0) != 0) {
    moveToTarget();
    return;
  }
  // The flag is stored before the pan starts, so a pan that is left halfway is not repeated on the
  // next visit.
  Prefs::SetInt(keys::kFirstTime, 1);
  // Hidden during the pan; moveToTarget gives the marker its size back.
  if (target) target->SetLocalScale({0, 0});
  // The first visit pans from the map's far end back to its start.
  auto* map = GetComponent<engine::RectTransform>();
  auto* viewport = map ? map->parentRect() : nullptr;
  if (!map || !viewport) {
    moveToTarget();
    return;
  }
  float y = map->anchoredPosition().y;
  map->SetAnchoredPosition({std::min(0.0f, viewport->size().x - map->size().x), y});
  engine::Tween::Anchored(&object(), {0, y}, 4)
      .SetDelay(0.75f)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete(this, "moveToTarget");
}

void LevelsMap::moveToTarget() {
  if (!target) return;
  // Level 1 has no previous spot to walk from, so the marker shrinks onto it from six times its
  // size.
  if (selectedLevel < 2) {
    if (engine::Object* first = Spot(1)) target->SetPosition(first->position());
    target->SetLocalScale({6, 6});
    ScrollToMarker();
    engine::Tween::Scale(target.Get(), {1, 1}, 0.5f)
        .SetDelay(0.1f)
        .SetEase(engine::Ease::InSine)
        .OnComplete(this, "rotateOnce");
    return;
  }
  target->SetLocalScale({1, 1});
  if (engine::Object* previous = Spot(selectedLevel - 1)) target->SetPosition(previous->position());
  ScrollToMarker();
  engine::Object* spot = Spot(selectedLevel);
  // If the spot is missing, the marker's own position is the goal, so the tween can still finish
  // and lead on to the level.
  engine::Tween::Move(target.Get(), spot ? spot->position() : target->position(), 2)
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete(this, "rotateOnce");
}

void LevelsMap::rotateOnce() {
  if (target) engine::Tween::RotateBy(target.Get(), 360, 0.5f).SetEase(engine::Ease::OutQuad);
  // The wait for the scene starts together with the turn; its 0.6 s outlasts the turn's 0.5 s.
  loadGame();
}

void LevelsMap::loadGame() { Invoke("LoadScene", 0.6); }

void LevelsMap::LoadScene() { object().world().LoadScene("Level_" + std::to_string(selectedLevel)); }

CD_REGISTER_COMPONENT(LevelsMap, "LevelsMap") {
  r.Field("target", &LevelsMap::target);
  r.Field("levels", &LevelsMap::levels);
  r.Method("moveToTarget", &LevelsMap::moveToTarget);
  r.Method("rotateOnce", &LevelsMap::rotateOnce);
  r.Method("loadGame", &LevelsMap::loadGame);
  r.Method("LoadScene", &LevelsMap::LoadScene);
}

}  // namespace game
