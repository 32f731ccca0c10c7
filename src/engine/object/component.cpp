/*
 * Implements the timed side of a component: coroutine sequences, delayed calls and calling
 * registered methods by name. Starting a sequence runs it at once up to its first wait;
 * TickSequences later resumes those whose wait is over, and TickInvokes makes the delayed calls
 * that are due. Both lists may change while game code runs inside a tick, so finished sequences
 * leave empty slots that are swept at the end of TickSequences, and due calls are copied out
 * first.
 */
#include "engine/object/component.h"

#include "engine/core/log.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

namespace engine {

// The copy gets its own life token and no owner, sequences or pending calls, so handles to the
// original do not reach it.
Component::Component(const Component& o)
    : type_(o.type_), life_(std::make_shared<LifeToken>()), enabled_(o.enabled_) {
  life_->target = this;
}

Component::~Component() {
  // The token can outlive the component through shared owners; clearing the target lets them see
  // that it is gone.
  life_->target = nullptr;
  // Frames of running sequences die with their Co objects here.
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (object_) object_->world_->UpdateComponentState(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_ && object_->activeInHierarchy_;
}

void Component::StartCoroutine(Co co, std::string name) {
  if (!co.Valid()) return;
  if (!object_ || !object_->activeInHierarchy_ || destroying_) {
    // Like any engine: a sequence cannot start on an inactive object.
    LogError("cannot start sequence '" + name + "' on inactive object " + (object_ ? object_->Path() : "?"));
    return;
  }
  auto seq = std::make_unique<Sequence>();
  seq->name = std::move(name);
  seq->co = std::move(co);
  seq->runner.leaf = seq->co.Handle();
  // The sequence lives on the heap, so this pointer stays good when the resumed code starts others
  // and the vector reallocates.
  Sequence* raw = seq.get();
  sequences_.push_back(std::move(seq));
  object_->world_->MarkTimed(*this);
  // Run to the first wait now.
  CoRunner*& cur = detail::CurrentRunner();
  // Saved and restored because a running sequence may start another, and the outer one must be
  // current again afterwards.
  CoRunner* saved = cur;
  cur = &raw->runner;
  raw->runner.wait = {};
  auto leaf = raw->runner.leaf;
  raw->running = true;
  leaf.resume();
  raw->running = false;
  cur = saved;
  // Empties the slot instead of erasing it, since TickSequences may be walking the list by index
  // further up the stack.
  if (raw->stopped || raw->co.Done())
    for (auto& sp : sequences_)
      if (sp.get() == raw) sp.reset();
}

void Component::StartCoroutine(const std::string& name) {
  const MethodInfo* m = type_ ? type_->FindMethod(name, 0) : nullptr;
  if (!m || !m->sequence) {
    LogError("no sequence '" + name + "' on " + (type_ ? type_->name : "?"));
    return;
  }
  StartCoroutine(m->sequence(*this, {}), name);
}

// A sequence that stops itself is still executing: its frame dies once it suspends.
void Component::StopCoroutine(const std::string& name) {
  for (auto& s : sequences_)
    if (s && s->name == name) {
      if (s->running) s->stopped = true;
      else s.reset();
    }
}

void Component::StopAllCoroutines() {
  for (auto& s : sequences_)
    if (s) {
      if (s->running) s->stopped = true;
      else s.reset();
    }
}

bool Component::IsRunning(const std::string& name) const {
  for (auto& s : sequences_)
    if (s && s->name == name && !s->co.Done()) return true;
  return false;
}

bool Component::TickSequences() {
  // Resuming may start or stop sequences: iterate by index over a growing list.
  for (size_t i = 0; i < sequences_.size(); ++i) {
    Sequence* s = sequences_[i].get();
    if (!s) continue;
    if (s->co.Done() || s->stopped) { sequences_[i].reset(); continue; }
    CoWait& w = s->runner.wait;
    bool ready = false;
    switch (w.kind) {
      case CoWait::kNone: ready = true; break;
      // A wait begun in frame 10 is ready from frame 11 on, not again within frame 10.
      case CoWait::kFrame: ready = Time::frameCount() > w.frame; break;
      // The small tolerance keeps rounding in the summed times from delaying a resume by a frame.
      case CoWait::kGame: ready = Time::time() >= w.until - 1e-9; break;
      case CoWait::kReal: ready = Time::realtimeSinceStartup() >= w.until - 1e-9; break;
      case CoWait::kUntil: ready = !w.pred || w.pred(); break;
    }
    if (!ready) continue;
    CoRunner*& cur = detail::CurrentRunner();
    CoRunner* saved = cur;
    cur = &s->runner;
    // Drops the wait just met before resuming, so that the next tick tests what the sequence waits
    // for from here on.
    s->runner.wait = {};
    auto leaf = s->runner.leaf;
    s->running = true;
    leaf.resume();
    s->running = false;
    cur = saved;
    if (s->stopped || s->co.Done()) sequences_[i].reset();
    // The code just resumed may have destroyed the component; the remaining sequences are then not
    // resumed.
    if (!object_ || destroying_) break;
  }
  std::erase_if(sequences_, [](const std::unique_ptr<Sequence>& s) { return !s; });
  return !sequences_.empty();
}

void Component::Invoke(const std::string& name, double delay) {
  invokes_.push_back({name, Time::time() + (delay < 0 ? 0 : delay), -1});
  if (object_) object_->world_->MarkTimed(*this);
}

void Component::InvokeRepeating(const std::string& name, double delay, double rate) {
  // A rate of zero or less becomes 0.0001, because TickInvokes takes a call without a positive
  // rate as a single one.
  invokes_.push_back({name, Time::time() + (delay < 0 ? 0 : delay), rate > 0 ? rate : 0.0001});
  if (object_) object_->world_->MarkTimed(*this);
}

void Component::CancelInvoke(const std::string& name) {
  std::erase_if(invokes_, [&](const Pending& p) { return p.name == name; });
}

void Component::CancelInvoke() { invokes_.clear(); }

bool Component::IsInvoking(const std::string& name) const {
  for (auto& p : invokes_)
    if (p.name == name) return true;
  return false;
}

void Component::TickInvokes() {
  if (invokes_.empty()) return;
  double now = Time::time();
  // Take due calls out first: a called method may invoke or cancel more.
  std::vector<Pending> due;
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (now >= it->at - 1e-9) {
      due.push_back(*it);
      // Advances from the due time, not from now, so lateness does not add up. Each tick makes at
      // most one call per entry: due at 1.0 with rate 0.5 and now 2.2, it runs once and moves to
      // 1.5, still due next tick.
      if (it->rate > 0) { it->at += it->rate; ++it; }
      else it = invokes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) {
    if (destroying_) break;
    if (!Call(p.name)) LogError("delayed call: no method '" + p.name + "' on " + type_->name);
  }
}

bool Component::Call(const std::string& method, const Variant& arg) {
  // Looks for a method without parameters when `arg` is none, otherwise for one with a single
  // parameter.
  const MethodInfo* m = type_ ? type_->FindMethod(method, arg.IsNone() ? 0 : 1) : nullptr;
  if (!m) return false;
  if (m->call) m->call(*this, arg);
  else if (m->sequence) {
    // A disabled component on an active object still starts the sequence. On an inactive object
    // nothing starts, yet the result is true because the method exists.
    if (IsActiveAndEnabled() || (object_ && object_->activeInHierarchy_)) StartCoroutine(m->sequence(*this, arg), method);
  }
  return true;
}

}  // namespace engine
