/*
 * Shows currentFrames one at a time on the object's own renderer, advancing when clock_ reports
 * that interval has passed on scene time, and wraps to the first frame after the last.
 */
#include "game/player/sprite_animator.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

namespace game {

void SpriteAnimator::Start() {
  spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
  if (interval == 0) interval = 0.1f;
}

void SpriteAnimator::Update() {
  if (currentFrames.empty() || !clock_.Tick(engine::Time::timeSinceLevelLoad(), interval)) return;
  // currentFrames is public and may shrink between ticks, so the index is checked again before
  // use.
  if (currentIndex_ >= static_cast<int>(currentFrames.size())) currentIndex_ = 0;
  if (spriteRenderer_) spriteRenderer_->sprite = currentFrames[static_cast<size_t>(currentIndex_)];
  if (++currentIndex_ >= static_cast<int>(currentFrames.size())) currentIndex_ = 0;
}

CD_REGISTER_COMPONENT(SpriteAnimator, "SpriteAnimator") {
  r.Field("currentFrames", &SpriteAnimator::currentFrames);
  r.Field("interval", &SpriteAnimator::interval);
}

}  // namespace game
