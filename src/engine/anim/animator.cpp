/*
 * Runs an animation state machine for one object. Evaluate drives a frame: it moves the time on,
 * sends the events passed, lets at most one transition change the state, then writes the pose to
 * the bound objects. EnsureBound ties this to the controller field: when the field holds another
 * controller than the one bound, parameters, bindings and state are rebuilt from it. State changes
 * go through Enter, whose serial number lets event sending notice that a handler moved the
 * machine. The controller is shared and read-only, so what changes lives in the animator.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/motion_hooks.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Frame sums of 1/60 drift by a few ulps; an event this close to "now" is due.
constexpr double kTimeSlack = 1e-6;
// A huge step on a short looping clip fires each event at most this many times.
constexpr int64_t kMaxLoopsPerFrame = 64;

// CurrentState returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;

}  // namespace

CD_REGISTER_COMPONENT(Animator, "Animator") {
  r.Field("controller", &Animator::controller);
  r.Field("speed", &Animator::speed);
  r.Field("updateMode", &Animator::updateMode);
  r.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
  r.Method("SetTrigger", &Animator::SetTrigger);
  r.Method("ResetTrigger", &Animator::ResetTrigger);
  r.Method("StartPlayback", &Animator::StartPlayback);
  r.Method("StopPlayback", &Animator::StopPlayback);
  r.Method("Rebind", &Animator::Rebind);
}

// Runtime members keep their initial values, so the copy has no bound controller and builds its
// own parameters and bindings at its first EnsureBound. It also does not take over the original's
// place in the system.
Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      speed(other.speed),
      updateMode(other.updateMode),
      keepStateOnDisable(other.keepStateOnDisable) {}

// ------------------------------------------------------------------ lifecycle

void Animator::Awake() { EnsureBound(); }

void Animator::OnEnable() {
  // The first enable skips the reset, so parameters set between Awake and that moment survive.
  if (everEnabled_ && !keepStateOnDisable) ResetState();
  everEnabled_ = true;
  EnsureBound();
  AnimatorSystem::For(object().world()).Add(this);
}

void Animator::OnDisable() {
  // Both the shared slot and the pointer inside it are tested, so an animator that has not joined
  // a system, or whose slot holds null, has nothing to leave.
  if (system_ && *system_) (*system_)->Remove(this);
  system_.reset();
}

void Animator::SetController(const std::string& name) {
  // Load may throw; as it runs before the name changes, the old controller then stays in place
  // with its own name.
  controller.controller = AnimatorController::Load(name);
  controller.name = name;
  EnsureBound();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  // The name must be read before the next line moves c away.
  controller.name = c ? c->name : std::string();
  controller.controller = std::move(c);
  EnsureBound();
}

// Compares pointers, so a controller written straight into the public field is noticed at the next
// call. Until then bound_ keeps the old one alive, and state_ and params_ still match it.
void Animator::EnsureBound() {
  if (controller.controller == bound_) return;
  bound_ = controller.controller;
  ResetState();
}

// Rebuilds the runtime state from bound_. With no controller it stops at state -1, which the
// playback code treats as nothing to play. The parameters are sized to match the controller's
// list, because conditions index both with the same number.
void Animator::ResetState() {
  params_.clear();
  bindings_.clear();
  warned_.clear();
  state_ = -1;
  playback_ = false;
  if (!bound_) return;
  params_.resize(bound_->parameters.size());
  for (size_t i = 0; i < params_.size(); ++i) {
    const AnimParameter& p = bound_->parameters[i];
    // Both forms are filled and the parameter's type decides which is read later: a bool that
    // defaults to true gets i = 1, an int default of 3 gets i = 3.
    params_[i].f = p.defaultValue;
    params_[i].i = static_cast<int>(std::lround(p.defaultValue));
  }
  Rebind();
  Enter(bound_->defaultState, 0);
}

// Fills bindings_ in the order of the controller's path table, so a track's path number indexes it
// directly. A path that is not found keeps an empty handle, and ApplyPose skips its tracks.
void Animator::Rebind() {
  if (!bound_ || !gameObject()) return;
  bindings_.assign(bound_->paths.size(), Binding{});
  for (size_t i = 0; i < bound_->paths.size(); ++i) {
    const std::string& p = bound_->paths[i];
    Object* o = p.empty() ? &object() : object().Find(p);
    if (!o) {
      LogError("animator on " + object().Path() + ": controller '" + bound_->name + "' animates '" + p +
               "', which is not below it");
      continue;
    }
    bindings_[i].object = Handle<Object>(o);
  }
  // Forgets the keys shown last, so the pictures are sent again to the targets found now.
  std::fill(lastSprite_.begin(), lastSprite_.end(), -1);
}

IAnimSprite* Animator::SpriteOf(Binding& b) {
  // The raw interface pointer is used only while the handle to its component still resolves. If
  // that component has gone, spriteLooked is false and the search below runs again.
  if (b.sprite && b.spriteOwner.Get()) return b.sprite;
  if (b.spriteLooked) return nullptr;  // looked once and found none: Rebind looks again
  b.spriteLooked = true;
  b.sprite = nullptr;
  if (Object* o = b.object.Get())
    for (auto& c : o->components())
      if (auto* s = dynamic_cast<IAnimSprite*>(c.get()); s && !c->IsDestroying()) {
        b.sprite = s;
        b.spriteOwner = Handle<Component>(c.get());
        b.spriteLooked = false;
        break;
      }
  return b.sprite;
}

// ------------------------------------------------------------------ parameters

Animator::ParamValue* Animator::Param(const std::string& name, AnimParamType type) {
  // Binding first makes a value set right after the controller was swapped land in the new
  // parameters, not in ones about to be cleared. The returned pointer is good only until the next
  // reset.
  EnsureBound();
  if (!bound_) return nullptr;
  int i = bound_->FindParameter(name);
  if (i < 0 || bound_->parameters[i].type != type) return nullptr;
  return &params_[i];
}

const Animator::ParamValue* Animator::Param(const std::string& name, AnimParamType type) const {
  // A const call cannot rebind, so while a swapped controller waits to be bound the getters answer
  // with their defaults.
  if (!bound_ || bound_ != controller.controller) return nullptr;
  int i = bound_->FindParameter(name);
  if (i < 0 || bound_->parameters[i].type != type) return nullptr;
  return &params_[i];
}

void Animator::SetTrigger(const std::string& name) {
  if (auto* p = Param(name, AnimParamType::Trigger)) p->i = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  if (auto* p = Param(name, AnimParamType::Trigger)) p->i = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (auto* p = Param(name, AnimParamType::Bool)) p->i = value ? 1 : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (auto* p = Param(name, AnimParamType::Float)) p->f = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (auto* p = Param(name, AnimParamType::Int)) p->i = value;
}

bool Animator::GetBool(const std::string& name) const {
  if (auto* p = Param(name, AnimParamType::Bool)) return p->i != 0;
  if (auto* p = Param(name, AnimParamType::Trigger)) return p->i != 0;
  return false;
}

float Animator::GetFloat(const std::string& name) const {
  auto* p = Param(name, AnimParamType::Float);
  return p ? p->f : 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
  auto* p = Param(name, AnimParamType::Int);
  return p ? p->i : 0;
}

bool Animator::HasParameter(const std::string& name) const {
  // Asks the field and not bound_, so the answer is right even before a new controller is bound.
  return controller.controller && controller.controller->FindParameter(name) >= 0;
}

// ------------------------------------------------------------------ playback

const std::string& Animator::CurrentState() const {
  if (!bound_ || state_ < 0) return kNoState;
  return bound_->states[state_].name;
}

bool Animator::IsInState(const std::string& state) const { return state_ >= 0 && CurrentState() == state; }

float Animator::NormalizedTime() const {
  const AnimationClip* clip = bound_ ? bound_->ClipOf(state_) : nullptr;
  if (state_ < 0) return 0;
  // A state without a clip counts as 1/600 s long: after 1/60 s its normalised time is 10, so an
  // exit time of 1 has long passed.
  return static_cast<float>(time_ / (clip ? clip->SafeLength() : AnimationClip::kMinLength));
}

void Animator::Play(const std::string& state, float normalizedTime) {
  EnsureBound();
  if (!bound_) return;
  int s = bound_->FindState(state);
  if (s < 0) {
    // The prefix keeps state names apart from event method names, which share this list, so each
    // gets its own single error.
    if (std::find(warned_.begin(), warned_.end(), "state:" + state) == warned_.end()) {
      warned_.push_back("state:" + state);
      LogError("animator on " + object().Path() + ": controller '" + bound_->name + "' has no state '" + state + "'");
    }
    return;
  }
  Enter(s, normalizedTime);
  // Poses at once, so the jump shows even in manual playback. Events at the entry time wait for
  // the next forward step in Evaluate.
  ApplyPose();
}

void Animator::StartPlayback() { playback_ = true; }

void Animator::StopPlayback() { playback_ = false; }

void Animator::Enter(int state, float normalizedOffset) {
  state_ = state;
  const AnimationClip* clip = bound_->ClipOf(state);
  // An offset of 0.5 into a 2 s clip starts at 1 s; negative offsets are clamped to 0, and a state
  // without a clip starts at 0.
  time_ = std::max(0.0, static_cast<double>(normalizedOffset) * (clip ? clip->SafeLength() : 0.0f));
  entryPending_ = true;
  ++serial_;
  lastSprite_.assign(clip ? clip->tracks.size() : 0, -1);
}

// ------------------------------------------------------------------ frame

void Animator::Evaluate(float dt) {
  EnsureBound();
  if (!bound_ || state_ < 0) return;
  if (playback_) {
    ApplyPose();
    return;
  }
  // A step of zero leaves time alone but still checks transitions. It also leaves entryPending_
  // set, so events at the entry time wait until time moves forward.
  const double step = static_cast<double>(dt) * speed * bound_->states[state_].speed;
  if (step > 0) {
    double from = time_;
    time_ += step;
    // A handler ended this frame's work: testing transitions or posing with the old assumptions
    // could act on a state that has just been replaced.
    if (!FireEvents(from, time_)) return;
  } else if (step < 0) {
    time_ = std::max(0.0, time_ + step);  // backwards: no events
  }
  CheckTransitions();
  ApplyPose();
}

// Sends the events between two times in playing order; false means a handler changed something
// that makes going on wrong. Events exactly at the start count only on the first forward step
// after a state entry, since otherwise the previous frame has sent them.
bool Animator::FireEvents(double from, double to) {
  const AnimationClip* clip = bound_->ClipOf(state_);
  bool inclusive = entryPending_;
  entryPending_ = false;
  if (!clip || clip->events.empty()) return true;
  const uint32_t serial = serial_;
  // The slack is added at both ends so that neighbouring frames do not overlap: an event at 0.5
  // fires in the frame that ends at 0.5 and is left out of the one that starts there.
  auto due = [&](double t) { return (inclusive ? t >= from - kTimeSlack : t > from + kTimeSlack) && t <= to + kTimeSlack; };
  auto fire = [&](const AnimEvent& e) {
    bool heard = object().SendMessage(e.method, e.arg);
    if (!heard && std::find(warned_.begin(), warned_.end(), e.method) == warned_.end()) {
      warned_.push_back(e.method);
      LogError("animation event '" + e.method + "' of state '" + CurrentState() + "' has no receiver on " +
               object().Path());
    }
    // An event may change the state, disable the animator or destroy the object: stop then.
    return serial == serial_ && bound_ == controller.controller && IsActiveAndEnabled() && !IsDestroying() &&
           !object().IsDestroying();
  };
  if (!clip->loop) {
    for (const AnimEvent& e : clip->events)
      if (due(e.time) && !fire(e)) return false;
    return true;
  }
  // time_ is not wrapped on a looping clip, so events are placed on the same running scale. With a
  // length of 1 and a step from 0.9 to 2.1, k runs from 0 to 2, and an event at 0.5 is tried at
  // 0.5, 1.5 and 2.5; only 1.5 is due.
  const double len = clip->SafeLength();
  int64_t first = static_cast<int64_t>(std::floor((from - kTimeSlack) / len));
  int64_t last = static_cast<int64_t>(std::floor((to + kTimeSlack) / len));
  // When a step spans too many loops, the oldest are dropped and the latest kept.
  first = std::max(first, last - kMaxLoopsPerFrame);
  // Starting from time 0 the slack makes first -1, a loop that does not exist, hence the floor at
  // 0.
  for (int64_t k = std::max<int64_t>(first, 0); k <= last; ++k)
    for (const AnimEvent& e : clip->events) {
      double t = static_cast<double>(k) * len + e.time;
      if (due(t) && !fire(e)) return false;
    }
  return true;
}

bool Animator::Holds(const AnimCondition& c) const {
  const ParamValue& v = params_[c.parameter];
  bool isFloat = bound_->parameters[c.parameter].type == AnimParamType::Float;
  // Bools, triggers and ints live in i, so their value is converted before it meets the float
  // threshold.
  float x = isFloat ? v.f : static_cast<float>(v.i);
  switch (c.mode) {
    case ConditionMode::If: return v.i != 0;
    case ConditionMode::IfNot: return v.i == 0;
    case ConditionMode::Greater: return x > c.threshold;
    case ConditionMode::Less: return x < c.threshold;
    case ConditionMode::Equals: return x == c.threshold;
    case ConditionMode::NotEquals: return x != c.threshold;
  }
  return false;
}

bool Animator::CheckTransitions() {
  // Taken once for both lists. On a looping clip it grows past 1, so an exit time of 0.5 stays
  // reached in later loops.
  const float norm = NormalizedTime();
  auto take = [&](const AnimTransition& t, bool any) {
    if (any && t.to == state_ && !t.canTransitionToSelf) return false;
    if (t.hasExitTime && norm + 1e-5f < t.exitTime) return false;
    for (const AnimCondition& c : t.conditions)
      if (!Holds(c)) return false;
    // Triggers are cleared only after the whole transition has passed, so one that fails on
    // another condition leaves them set for later ones.
    for (const AnimCondition& c : t.conditions)
      if (bound_->parameters[c.parameter].type == AnimParamType::Trigger) params_[c.parameter].i = 0;
    Enter(t.to, t.offset);
    return true;
  };
  // Any-state transitions come first, and list order is priority. Returning after the first one
  // taken keeps it to one state change per frame.
  for (const AnimTransition& t : bound_->anyStateTransitions)
    if (take(t, true)) return true;
  for (const AnimTransition& t : bound_->states[state_].transitions)
    if (take(t, false)) return true;
  return false;
}

void Animator::ApplyPose() {
  if (!bound_ || state_ < 0) return;
  const AnimationClip* clip = bound_->ClipOf(state_);
  if (!clip || clip->tracks.empty()) return;
  const double len = clip->SafeLength();
  // A looping clip wraps, so a time exactly at its length shows the start pose; a clip that does
  // not loop stays at its end.
  float t = static_cast<float>(clip->loop ? std::fmod(time_, len) : std::min(time_, len));
  if (lastSprite_.size() != clip->tracks.size()) lastSprite_.assign(clip->tracks.size(), -1);
  // Four floats fit the largest value a track samples, a colour.
  float v[4];
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const AnimTrack& tr = clip->tracks[i];
    // Rebind can return before it fills bindings_, so the index is checked.
    if (tr.path >= static_cast<int>(bindings_.size())) continue;
    Binding& b = bindings_[tr.path];
    Object* o = b.object.Get();
    if (!o || o->IsDestroying()) continue;
    switch (tr.property) {
      case TrackProperty::Position: tr.Sample(t, v); o->SetLocalPosition({v[0], v[1]}); break;
      case TrackProperty::Rotation: tr.Sample(t, v); o->SetLocalRotation(v[0]); break;
      case TrackProperty::Scale: tr.Sample(t, v); o->SetLocalScale({v[0], v[1]}); break;
      case TrackProperty::Active: tr.Sample(t, v); o->SetActive(v[0] > 0.5f); break;
      case TrackProperty::Color:
        if (IAnimSprite* s = SpriteOf(b)) {
          tr.Sample(t, v);
          s->SetAnimColor({v[0], v[1], v[2], v[3]});
        }
        break;
      case TrackProperty::Sprite: {
        int k = tr.KeyAt(t);
        // Pictures are sent only when the key changes, unlike the other properties, which are
        // written again each frame. A picture set by other code therefore stays until the next
        // key.
        if (k == lastSprite_[i]) break;
        if (IAnimSprite* s = SpriteOf(b)) {
          // Recorded only when there was a component to receive it, so a picture that could not be
          // shown is not taken as shown.
          lastSprite_[i] = k;
          s->SetAnimSprite(tr.sprites[k]);
        }
        break;
      }
    }
    // A track may deactivate or destroy what runs this animator.
    if (bound_ != controller.controller || state_ < 0) return;
  }
}

}  // namespace engine
