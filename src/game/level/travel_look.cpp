/*
 * Measures how far the object moved since the previous Update and switches a SpriteAnimator
 * between two frame sets when the answer changes. Start records the first position and applies the
 * idle look, so the first comparison has a valid base.
 */
#include "game/level/travel_look.h"

#include "engine/object/registry.h"
#include "game/player/sprite_animator.h"

#include <cmath>

namespace game {

void TravelLook::Start() {
  if (!animator) animator = object().GetComponent<SpriteAnimator>();
  last_ = object().position();
  Show(false);
}

void TravelLook::Show(bool moving) {
  // Recorded before the early returns, so a missing animator or empty frame list is not retried
  // every frame; the animator then keeps its current frames and interval.
  moving_ = moving;
  SpriteAnimator* a = animator.Get();
  if (!a) return;
  const auto& frames = moving ? moveFrames : idleFrames;
  if (frames.empty()) return;
  a->currentFrames = frames;
  a->interval = moving ? moveInterval : idleInterval;
}

void TravelLook::Update() {
  engine::Vec2 at = object().position();
  engine::Vec2 d = at - last_;
  last_ = at;
  bool moving = std::sqrt(d.x * d.x + d.y * d.y) > threshold;
  if (moving != moving_) Show(moving);
  // Only sideways movement counts here, so a purely vertical leap keeps the last facing.
  if (faceTravel && std::fabs(d.x) > threshold) {
    engine::Vec2 s = object().localScale();
    // Taking the absolute scale first keeps the size and prevents repeated flipping. A picture
    // facing left that travels right gets a negative scale.
    float want = std::fabs(s.x) * (((d.x > 0) == facesRight) ? 1.0f : -1.0f);
    if (want != s.x) object().SetLocalScale({want, s.y});
  }
}

CD_REGISTER_COMPONENT(TravelLook, "TravelLook") {
  r.Field("animator", &TravelLook::animator);
  r.Field("idleFrames", &TravelLook::idleFrames);
  r.Field("moveFrames", &TravelLook::moveFrames);
  r.Field("idleInterval", &TravelLook::idleInterval);
  r.Field("moveInterval", &TravelLook::moveInterval);
  r.Field("threshold", &TravelLook::threshold);
  r.Field("faceTravel", &TravelLook::faceTravel);
  r.Field("facesRight", &TravelLook::facesRight);
}

}  // namespace game
