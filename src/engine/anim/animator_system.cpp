/*
 * Keeps the enabled animators of one world in a list and evaluates them in order during
 * AfterUpdate. A leaving animator just nulls its slot, so the indices stored in the others and the
 * running loop stay valid. Compact closes the holes later and renumbers the animators that moved.
 */
#include "engine/anim/animator_system.h"

#include "engine/anim/animator.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/tween/system_fallback.h"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world)
    : world_(&world), token_(std::make_shared<AnimatorSystem*>(this)) {
  list_.reserve(64);
  world.AddSystem(this);
}

// Nulling the shared token tells whoever still holds a copy that the system is gone.
AnimatorSystem::~AnimatorSystem() {
  *token_ = nullptr;
  for (Animator* a : list_)
    if (a) a->system_.reset();
  world_->RemoveSystem(this);
}

AnimatorSystem& AnimatorSystem::For(World& world) { return detail::EnsureSystem<AnimatorSystem>(world); }

void AnimatorSystem::AfterUpdate(float dt) { Advance(dt, Time::unscaledDeltaTime()); }

void AnimatorSystem::Add(Animator* a) {
  a->system_ = token_;
  a->systemIndex_ = list_.size();
  list_.push_back(a);
  ++count_;
}

void AnimatorSystem::Remove(Animator* a) {
  // A repeated removal fails this test, so count_ drops once per entry. With four slots, the third
  // removal compacts (3 > 2), the second does not.
  if (a->systemIndex_ < list_.size() && list_[a->systemIndex_] == a) {
    list_[a->systemIndex_] = nullptr;
    --count_;
    dirty_ = true;
  }
  a->system_.reset();
  // Only once the holes are half the list: compacting on every removal made
  // clearing a scene of many animators quadratic.
  if (list_.size() - count_ > list_.size() / 2) Compact();
}

void AnimatorSystem::Compact() {
  // Shifting entries during a pass would make the loop skip animators, so Advance compacts
  // afterwards.
  if (!dirty_ || iterating_) return;
  size_t w = 0;
  for (Animator* a : list_)
    if (a) {
      a->systemIndex_ = w;
      list_[w++] = a;
    }
  list_.resize(w);
  dirty_ = false;
}

void AnimatorSystem::Advance(float gameDt, float realDt) {
  if (iterating_) return;
  iterating_ = true;
  // Animators enabled during the pass (by events) start next frame.
  const size_t n = list_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = list_[i];
    if (!a) continue;
    a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? realDt : gameDt);
  }
  iterating_ = false;
  Compact();
}

}  // namespace engine
