/*
 * Spreads the castles over the row's width on waking, then deals each one a different multiplier
 * by drawing random indices and throwing repeats back. GetRandomNum restarts itself after each
 * draw, with count_ as the next castle to serve, so the number of frames until all signs are set
 * varies with the repeats.
 */
#include "game/level/castle_manager.h"

#include "engine/object/registry.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/castle.h"

#include <algorithm>

namespace game {

void CastleManager::Awake() {
  if (size.x <= 0) return;
  // Even spacing; each castle's pivot is at the foot of its door.
  for (size_t i = 0; i < castles.size(); ++i)
    if (Castle* c = castles[i].Get()) {
      // Each castle gets the middle of its own slot: with size.x 10 and five castles, the first
      // stands at -5 + 10 * 0.5 / 5 = -4 and the last at 4.
      float x = -size.x / 2 + size.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(castles.size());
      c->object().SetLocalPosition({x, -size.y / 2});
    }
}

void CastleManager::Start() {
  // -1 is never drawn, so an unfilled slot cannot pass for a repeat.
  savedNum_.assign(kCastles, -1);
  count_ = 0;
  StartCoroutine(GetRandomNum(), "GetRandomNum");
}

engine::Co CastleManager::GetRandomNum() {
  int r = engine::Random::Range(0, kCastles);
  co_await engine::NextFrame();
  // A repeat leaves count_ alone, so the same castle is served by the next draw.
  if (std::find(savedNum_.begin(), savedNum_.end(), r) != savedNum_.end()) {
    StartCoroutine(GetRandomNum(), "GetRandomNum");
    co_return;
  }
  size_t at = static_cast<size_t>(count_);
  savedNum_[at] = r;
  if (at < castles.size())
    if (Castle* c = castles[at].Get()) c->score = r + 1;
  if (at < scoreSpriteRenderer.size() && static_cast<size_t>(r) < scoreImages.size())
    if (engine::SpriteRenderer* sign = scoreSpriteRenderer[at].Get()) sign->sprite = scoreImages[static_cast<size_t>(r)];
  ++count_;
  if (count_ < kCastles) StartCoroutine(GetRandomNum(), "GetRandomNum");
}

CD_REGISTER_COMPONENT(CastleManager, "CastleManager") {
  r.Field("scoreSpriteRenderer", &CastleManager::scoreSpriteRenderer);
  r.Field("castles", &CastleManager::castles);
  r.Field("scoreImages", &CastleManager::scoreImages);
  r.Field("size", &CastleManager::size);
  r.Method("GetRandomNum", &CastleManager::GetRandomNum);
}

}  // namespace game
