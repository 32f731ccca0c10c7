#include "game/player/ui_player_animator.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/raw_image.h"

namespace game {

namespace {
// Frame times are multiples of 1/60 s held in floats: 0.1 s must count as
// elapsed after six frames, not seven.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

void UIPlayerAnimator::Awake() { agent = this; }

void UIPlayerAnimator::OnDestroy() {
  if (agent == this) agent = nullptr;
}

void UIPlayerAnimator::Start() {
  body_ = GetComponent<engine::RawImage>();
  if (interval == 0) interval = 0.1f;
  // The preview breathes a little less than the character in play.
  if (engine::Object* parent = object().parent())
    engine::Tween::Scale(parent, {1, 1.035f}, 0.25f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::PingPong);
}

void UIPlayerAnimator::Update() {
  float now = static_cast<float>(engine::Time::timeSinceLevelLoad());
  if (now + kTimeSlack <= prevTime_ + interval) return;
  // The shop may have swapped in a shorter set.
  if (currentIndex_ >= static_cast<int>(currentFrames.size())) currentIndex_ = 0;
  if (body_ && !currentFrames.empty()) body_->SetTexture(currentFrames[static_cast<size_t>(currentIndex_)]);
  ++currentIndex_;
  prevTime_ = now;
}

CD_REGISTER_COMPONENT(UIPlayerAnimator, "UIPlayerAnimator") {
  r.Field("currentFrames", &UIPlayerAnimator::currentFrames);
  r.Field("interval", &UIPlayerAnimator::interval);
  r.Field("gun", &UIPlayerAnimator::gun);
  r.Field("hand", &UIPlayerAnimator::hand);
}

}  // namespace game
