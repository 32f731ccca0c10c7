/*
 * Plays the character's frame sets by pointing currentFrames_ at one of its own vectors and
 * advancing an index on each beat of the clock. Run, Jump, JetpackAnim and Die choose the set and
 * adjust the gun, the hand and the roll to suit. UpdateCharacter refills the sets from
 * PlayerFrames and places the gun and hand, whose rest positions Fire then uses for the recoil.
 * The address of a set also tells which state is active, so the vectors are refilled in place.
 */
#include "game/player/player_animator.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/first_scene.h"
#include "game/core/store_keys.h"
#include "game/player/player_controller.h"
#include "game/player/player_frames.h"

namespace game {

using engine::Object;

void PlayerAnimator::Awake() {
  agent = this;
  selectedCharacter_ = engine::Prefs::GetInt(keys::kSelectedCharacter, 1);
}

void PlayerAnimator::OnDestroy() {
  if (agent == this) agent = nullptr;
}

void PlayerAnimator::Start() {
  spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
  rollFlag_ = 0;
  Invoke("UpdateCharacter", 0.1);
  // Shows the frames set in the scene until the delayed UpdateCharacter brings in the selected
  // character's.
  Run();
  // A breathing pulse on the whole character.
  if (Object* parent = object().parent())
    engine::Tween::Scale(parent, {1, 1.07f}, 0.25f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::PingPong);
  // FrameClock never ticks on an interval of zero, so without a default the frames would stand
  // still.
  if (interval == 0) interval = 0.1f;
}

// Keeps the pointer, not a copy, so the vector passed in must outlive its use; callers here pass
// members.
void PlayerAnimator::Show(const std::vector<engine::SpriteRef>* frames) {
  currentFrames_ = frames;
  currentIndex_ = 0;
}

void PlayerAnimator::Run() {
  if (dead_) return;
  rollFlag_ = 0;
  if (gun) gun->SetActive(true);
  if (hand) hand->SetActive(true);
  isRunning = true;
  // Run is called on every ground contact, and restarting a set that is already playing would
  // throw it back to its first frame.
  if (currentFrames_ != &running) Show(&running);
}

void PlayerAnimator::UpdateCharacter() {
  PlayerFrames* pf = PlayerFrames::agent;
  if (pf) {
    running = pf->currentPlayerFrames;
    if (jumping.empty()) jumping.resize(1);
    jumping[0] = pf->currentRoll;
    if (!pf->currentJetpack.empty()) {
      jetpackAnim = pf->currentJetpack;
    } else {
      if (jetpackAnim.empty()) jetpackAnim.resize(1);
      // Without jetpack frames the second running frame serves as a still pose.
      if (pf->currentPlayerFrames.size() > 1) jetpackAnim[0] = pf->currentPlayerFrames[1];
    }
    if (pf->currentDead) {
      if (dying.empty()) dying.resize(1);
      dying[0] = pf->currentDead;
    }
    if (hand)
      if (auto* r = hand->GetComponent<engine::SpriteRenderer>()) r->sprite = pf->currentHand;
    if (gun)
      if (auto* r = gun->GetComponent<engine::SpriteRenderer>()) r->sprite = pf->currentGun;
  }
  currentFrames_ = nullptr;  // the run set was replaced: start it again
  Run();
  selectedCharacter_ = engine::Prefs::GetInt(keys::kSelectedCharacter, 1);
  if (pf) {
    // Characters count from 1. A stored 0 gives -1, which becomes a huge size_t and fails the
    // range test below.
    size_t i = static_cast<size_t>(selectedCharacter_ - 1);
    if (i < pf->heads.size()) targetHead = pf->heads[i];
    isRollAndJump_ = !pf->DoesNotRoll(selectedCharacter_);
  }
  // Must follow the DoesNotRoll choice above, as a ship level overrules it.
  if (FirstScene::isShipLevel) isRollAndJump_ = false;
  if (PlayerController* pc = PlayerController::agent; pc && pf) {
    // Turns a number counted from 1 into an entry; numbers outside the list give a zero offset.
    auto at = [](const std::vector<engine::Vec2>& v, int n) {
      return (n >= 1 && n <= static_cast<int>(v.size())) ? v[static_cast<size_t>(n - 1)] : engine::Vec2{};
    };
    if (pc->throwPoint && selectedCharacter_ <= static_cast<int>(pf->spawnPointPos.size()))
      pc->throwPoint->SetLocalPosition(at(pf->spawnPointPos, selectedCharacter_));
    int n = PlayerFrames::SelectedChacter();
    if (gun && n <= static_cast<int>(pf->gunPoisition.size())) gun->SetLocalPosition(at(pf->gunPoisition, n));
    if (hand && n <= static_cast<int>(pf->handPosition.size())) hand->SetLocalPosition(at(pf->handPosition, n));
  }
  // Read after the gun and hand have been placed, since Fire puts them back here before each
  // recoil.
  if (hand) handPosition_ = hand->localPosition();
  if (gun) gunPosition_ = gun->localPosition();
  // Hides the renderers rather than the objects, because Run and JetpackAnim set both objects
  // active again.
  if (FirstScene::isShipLevel) {
    if (gun)
      if (auto* r = gun->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
    if (hand)
      if (auto* r = hand->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
  }
}

void PlayerAnimator::Update() {
  if (currentFrames_ && !currentFrames_->empty() && clock_.Tick(engine::Time::timeSinceLevelLoad(), interval)) {
    if (currentIndex_ >= static_cast<int>(currentFrames_->size())) currentIndex_ = 0;
    if (spriteRenderer_) spriteRenderer_->sprite = (*currentFrames_)[static_cast<size_t>(currentIndex_)];
    ++currentIndex_;
    if (currentIndex_ >= static_cast<int>(currentFrames_->size())) {
      // The switch back happens on the beat that shows the last frame. With frames 0, 1 and 2,
      // frame 2 stays up for one interval and the next beat shows the interrupted set from its
      // start.
      if (prevFrames_) {
        currentFrames_ = prevFrames_;
        prevFrames_ = nullptr;
      }
      currentIndex_ = 0;
    }
  }
  // Turns by a fixed 25 per Update, not scaled by frame time, and snaps upright once the roll
  // ends.
  if (rollFlag_ == 1) object().SetLocalRotation(object().localRotation() - 25);
  else object().SetLocalRotation(0);
}

void PlayerAnimator::Jump() {
  // Starts only from the run set, so jetpack frames are not interrupted.
  if (dead_ || currentFrames_ != &running) return;
  Show(&jumping);
  if (isRollAndJump_) {
    rollFlag_ = 1;
    if (gun) gun->SetActive(false);
    if (hand) hand->SetActive(false);
  }
  isRunning = false;
}

void PlayerAnimator::JetpackAnim() {
  if (dead_ || currentFrames_ == &jetpackAnim) return;
  Show(&jetpackAnim);
  if (gun) gun->SetActive(true);
  if (hand) hand->SetActive(true);
  isRunning = true;
  rollFlag_ = 0;
}

void PlayerAnimator::Die() {
  dead_ = true;
  rollFlag_ = 0;
  isRunning = false;
  if (gun) gun->SetActive(false);
  if (hand) hand->SetActive(false);
  // Otherwise Update would return to an interrupted set once the death frames had run through.
  prevFrames_ = nullptr;
  if (!dying.empty()) {
    Show(&dying);
    // At once, not on the next beat: the death reads as the moment of the hit.
    if (spriteRenderer_) spriteRenderer_->sprite = dying[0];
  }
}

void PlayerAnimator::Fire() {
  for (auto [obj, rest] : {std::pair{gun.Get(), gunPosition_}, std::pair{hand.Get(), handPosition_}}) {
    if (!obj) continue;
    // Starting from the rest position keeps rapid shots from adding up; the two moves, -0.07 and
    // then +0.07, cancel out.
    obj->SetLocalPosition(rest);
    engine::Tween::MoveLocalBy(obj, {-0.07f, 0}, 0.035f).SetEase(engine::Ease::InOutSine);
    engine::Tween::MoveLocalBy(obj, {0.07f, 0}, 0.035f).SetDelay(0.035f).SetEase(engine::Ease::InOutSine);
  }
}

void PlayerAnimator::Play(const std::vector<engine::SpriteRef>& frames) {
  onceFrames_ = frames;
  Show(&onceFrames_);
}

void PlayerAnimator::PlayOnce(const std::vector<engine::SpriteRef>& frames) {
  // A second call during the first keeps the original set; saving currentFrames_ again would make
  // onceFrames_ return to itself.
  if (!prevFrames_) prevFrames_ = currentFrames_;
  onceFrames_ = frames;
  currentFrames_ = &onceFrames_;
}

CD_REGISTER_COMPONENT(PlayerAnimator, "PlayerAnimator") {
  r.Field("gun", &PlayerAnimator::gun);
  r.Field("hand", &PlayerAnimator::hand);
  r.Field("running", &PlayerAnimator::running);
  r.Field("jumping", &PlayerAnimator::jumping);
  r.Field("jetpackAnim", &PlayerAnimator::jetpackAnim);
  r.Field("dying", &PlayerAnimator::dying);
  r.Field("interval", &PlayerAnimator::interval);
  r.Method("UpdateCharacter", &PlayerAnimator::UpdateCharacter);
  r.Method("Run", &PlayerAnimator::Run);
  r.Method("Jump", &PlayerAnimator::Jump);
  r.Method("JetpackAnim", &PlayerAnimator::JetpackAnim);
  r.Method("Die", &PlayerAnimator::Die);
  r.Method("Fire", &PlayerAnimator::Fire);
}

}  // namespace game
