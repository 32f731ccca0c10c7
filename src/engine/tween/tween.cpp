// Tween: every running tween of a world lives in a slot of one pool and is
// reached through handles (slot index + generation) that go stale safely.
//
// Sections (each opens with a "// ---- name" line):
//   slots      the pool: making, stepping, writing values, finishing and killing
//   system     the Tween system's life, scene unload, kills and queries by object
//   starting   Move, Scale, Rotate, Anchored, Tint, Value: filling a slot
//   handle     TweenHandle's chained setters and queries
#include "engine/tween/tween.h"

#include "engine/core/motion_hooks.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/world.h"
#include "engine/platform/random.h"
#include "engine/time/time.h"
#include "engine/tween/system_fallback.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace engine {
namespace {

// Frame sums of 1/60 drift by a few ulps; a loop that is this close to its end has ended.
constexpr double kEndSlack = 1e-6;

// The kind fixes which target is written, how many of the four channels count (see Dims), and
// whether the start value is read from the object or given by the caller.
enum class Kind : uint8_t {
  kMove, kMoveLocal, kScale, kRotate, kRotateLocal, kAnchored, kTint,
  kFloat, kVec2, kColor, kShakeRotation, kShakePosition,
};

// A slot goes kRunning, kDead, then kFree. A dead slot stays listed in `active` until Compact
// releases it.
enum class SlotState : uint8_t { kFree, kRunning, kDead };

// Handles hold a serial and look it up here, so a handle that outlives its system finds nothing
// instead of following a dangling pointer.
std::vector<Tween*>& LiveSystems() {
  static std::vector<Tween*> v;
  return v;
}
// Starts at 1 because FromSerial treats 0 as "no system".
uint32_t gNextSerial = 1;

// Scrambles a 64-bit value so that inputs differing in one bit give unrelated results; the
// unsigned arithmetic wraps on purpose.
uint64_t Mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// Keeps the top 24 bits and divides by 2^24, which a float holds exactly, so the result is at
// least 0 and below 1. A negative `k` is fine: it just wraps to another key.
float Hash01(uint64_t seed, int k) {
  return static_cast<float>(Mix(seed ^ (static_cast<uint64_t>(k) * 0xD6E8FEB86659FD93ull)) >> 40) /
         static_cast<float>(1u << 24);
}

}  // namespace

// ------------------------------------------------------------------ slots

struct Tween::Impl {
  struct Slot {
    // Raised when a tween dies and kept when the slot is reused, so handles to an earlier tenant
    // no longer match.
    uint32_t generation = 1;
    SlotState state = SlotState::kFree;
    Kind kind = Kind::kFloat;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool physicsStep = false;
    bool relative = false;
    bool started = false;
    bool fresh = false;  // made during this update: first advanced next frame
    bool tied = false;   // ends with `object`
    int loops = 1;
    // Loops finished so far. Its parity gives the direction of a PingPong loop, so code that skips
    // loops must skip an even number.
    int64_t completed = 0;
    float duration = 0;
    double delay = 0;
    // Seconds into the current loop, not since the start; each finished loop takes its length off.
    double elapsed = 0;
    float target[4] = {};  // as given (absolute, or an offset when relative)
    float from[4] = {};
    float to[4] = {};
    // shakes
    float strength = 0;
    // Swings per second; together with the duration it gives the number of segments.
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    uint64_t seed = 0;
    Handle<Object> object;
    // The component behind `anchored` or `sprite`. Those raw pointers may be used only while this
    // handle still resolves, which Alive checks.
    Handle<Component> hook;
    ITweenAnchored* anchored = nullptr;
    IAnimSprite* sprite = nullptr;
    std::function<void(float)> setFloat;
    std::function<void(Vec2)> setVec2;
    std::function<void(Color)> setColor;
    std::function<void()> onComplete;
    std::function<void()> onStep;
    Handle<Component> callComponent;
    Handle<Object> callObject;
    std::string callMethod;
  };

  std::deque<Slot> slots;  // deque: references survive growth while callbacks add tweens
  std::vector<uint32_t> freeList;
  std::vector<uint32_t> active;  // creation order
  // Counts kRunning slots. It drops as soon as a tween dies, while `active` may still list the
  // dead slot.
  int running = 0;
  bool updating = false;
  bool dirty = false;

  Impl() {
    active.reserve(256);
    freeList.reserve(256);
  }

  // Yields a slot only for the tween the handle was made for, and only while it runs. The result
  // is a plain pointer, so look it up again after user code has run.
  Slot* Resolve(const TweenHandle& h) {
    if (h.index_ >= slots.size()) return nullptr;
    Slot& s = slots[h.index_];
    return (s.generation == h.generation_ && s.state == SlotState::kRunning) ? &s : nullptr;
  }

  uint32_t Create(Kind kind, Object* object) {
    uint32_t idx;
    if (!freeList.empty()) {
      idx = freeList.back();
      freeList.pop_back();
    } else {
      idx = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
    }
    Slot& s = slots[idx];
    s.state = SlotState::kRunning;
    s.kind = kind;
    // Set when a callback starts a tween during an update; AdvanceAll clears it once that pass is
    // over.
    s.fresh = updating;
    if (object) {
      s.object = Handle<Object>(object);
      s.tied = true;
    }
    active.push_back(idx);
    ++running;
    return idx;
  }

  struct Started {
    TweenHandle handle;
    Slot& slot;
  };
  // Takes a slot for a new tween of `seconds` per loop on `system`.
  static Started Start(Tween& system, Kind kind, Object* object, float seconds) {
    Impl& m = *system.impl_;
    uint32_t idx = m.Create(kind, object);
    Slot& s = m.slots[idx];
    // A negative length becomes 0, which Step treats as landing on the end value at once.
    s.duration = std::max(0.0f, seconds);
    TweenHandle h;
    h.system_ = system.serial_;
    h.index_ = idx;
    h.generation_ = s.generation;
    return {h, s};
  }
  // Start functions that only differ in what they fill in (defined with the others, below).
  template <class V>
  static TweenHandle StartTo(Object* object, Kind kind, V target, float seconds);
  template <class I, class V>
  static TweenHandle StartHooked(Object* object, Kind kind, V target, float seconds, I* Slot::*field);
  template <class V>
  static TweenHandle StartValue(Kind kind, V from, V to, float seconds, std::function<void(V)> Slot::*setter,
                                std::function<void(V)> set);
  static TweenHandle StartShake(Object* object, Kind kind, float seconds, float strength, int vibrato,
                                float randomness, bool fadeOut);

  // Assigning an empty Slot drops the callbacks and whatever they captured. The generation is put
  // back afterwards, or stale handles could match the next tenant.
  void Release(uint32_t idx) {
    Slot& s = slots[idx];
    uint32_t g = s.generation;
    s = Slot{};
    s.generation = g;
    freeList.push_back(idx);
  }

  void Compact() {
    // AdvanceAll walks `active` by index, so nothing may move during an update. `dirty` stays set
    // and the call at the end of the pass does the work.
    if (!dirty || updating) return;
    size_t w = 0;
    for (uint32_t idx : active) {
      // Shifts survivors down in place, which keeps creation order: with slots 4, 7, 9 listed and
      // 7 dead, the list becomes 4, 9 and slot 7 goes to the free list.
      if (slots[idx].state == SlotState::kRunning) active[w++] = idx;
      else Release(idx);
    }
    active.resize(w);
    dirty = false;
  }

  // Must hold before Begin or Write, since both use the object and hook pointers without checking
  // them.
  static bool Alive(const Slot& s) {
    if (s.tied) {
      Object* o = s.object.Get();
      if (!o || o->IsDestroying()) return false;
    }
    if ((s.kind == Kind::kAnchored || s.kind == Kind::kTint) && !s.hook.Get()) return false;
    return true;
  }

  // The default covers the two-channel kinds: moves, scale, anchored, Vec2 values and position
  // shakes.
  static int Dims(Kind k) {
    switch (k) {
      case Kind::kRotate: case Kind::kRotateLocal: case Kind::kFloat: case Kind::kShakeRotation: return 1;
      case Kind::kTint: case Kind::kColor: return 4;
      default: return 2;
    }
  }

  // Runs when the delay is over, not when the tween is made, so the start value is wherever the
  // object is by then. Later changes to `target` or `relative` would have no effect, because `to`
  // is settled here.
  static void Begin(Slot& s) {
    Object* o = s.object.Get();
    auto put2 = [&](Vec2 v) { s.from[0] = v.x; s.from[1] = v.y; };
    switch (s.kind) {
      case Kind::kMove: put2(o->position()); break;
      case Kind::kMoveLocal: case Kind::kShakePosition: put2(o->localPosition()); break;
      case Kind::kScale: put2(o->localScale()); break;
      case Kind::kRotate: s.from[0] = o->rotation(); break;
      case Kind::kRotateLocal: case Kind::kShakeRotation: s.from[0] = o->localRotation(); break;
      case Kind::kAnchored: put2(s.anchored->GetAnchored()); break;
      case Kind::kTint: {
        Color c = s.sprite->GetAnimColor();
        s.from[0] = c.r; s.from[1] = c.g; s.from[2] = c.b; s.from[3] = c.a;
        break;
      }
      case Kind::kFloat: case Kind::kVec2: case Kind::kColor: break;  // given at creation
    }
    int n = Dims(s.kind);
    // A relative target is an offset: from 10 with target 5 ends at 15, while an absolute one ends
    // at 5.
    for (int i = 0; i < n; ++i) s.to[i] = s.relative ? s.from[i] + s.target[i] : s.target[i];
    // Absolute turns go the short way round; relative ones turn exactly as far as asked.
    if ((s.kind == Kind::kRotate || s.kind == Kind::kRotateLocal) && !s.relative)
      s.to[0] = s.from[0] + WrapAngle(s.target[0] - s.from[0]);
    s.started = true;
  }

  // Angle offset at knot `k` of `n`. It depends on nothing but the slot's settings and seed, so
  // neighbouring segments agree on the knot they share. The first and last knots are 0, so the
  // shake starts and ends at rest.
  static float ShakeKnot(const Slot& s, int k, int n) {
    if (k <= 0 || k >= n) return 0;
    // With fade-out the swing shrinks linearly: strength 8 at knot 5 of 10 gives 4.
    float amp = s.strength * (s.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f);
    float r = Clamp01(s.randomness / 180.0f);
    // Randomness can only shrink a swing. At 90 the factor `r` is 0.5, so sizes fall between half
    // and all of `amp`.
    float size = amp * (1.0f - r * Hash01(s.seed, k));
    bool flip = (s.seed & 1u) != 0;
    // Knots alternate in sign; the seed's lowest bit picks the side of the first swing, so shakes
    // do not all start the same way.
    return ((k % 2 == 0) != flip) ? size : -size;
  }

  // Position counterpart of ShakeKnot: here randomness bends the direction and leaves the length
  // at `amp`.
  static Vec2 ShakeKnot2(const Slot& s, int k, int n) {
    if (k <= 0 || k >= n) return {};
    float amp = s.strength * (s.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f);
    float base = Hash01(s.seed, -1) * 360.0f;
    // Each knot points opposite the one before, give or take `randomness` degrees. With 0 the
    // object swings back and forth along one line at the random angle `base`.
    float deg = base + 180.0f * static_cast<float>(k) + (Hash01(s.seed, k) * 2 - 1) * s.randomness;
    float rad = deg * kDegToRad;
    return {std::cos(rad) * amp, std::sin(rad) * amp};
  }

  static int ShakeSegments(const Slot& s) {
    // A vibrato of 10 over 0.5 s gives 5 segments. At least 2 are needed: with one, both knots
    // would be end knots and nothing would move.
    return std::max(2, static_cast<int>(std::lround(static_cast<double>(s.vibrato) * s.duration)));
  }

  // Writes the value at eased progress `p` (0 = start value, 1 = end value).
  static void Write(Slot& s, float p, float shakeT) {
    // Null for a value tween tied to nothing; the value cases below never touch it.
    Object* o = s.object.Get();
    // The ends are written exactly: a button tweened back to rest is at rest, not a rounding away.
    auto lerp = [&](int i) { return p == 1 ? s.to[i] : p == 0 ? s.from[i] : s.from[i] + (s.to[i] - s.from[i]) * p; };
    switch (s.kind) {
      case Kind::kMove: o->SetPosition({lerp(0), lerp(1)}); break;
      case Kind::kMoveLocal: o->SetLocalPosition({lerp(0), lerp(1)}); break;
      case Kind::kScale: o->SetLocalScale({lerp(0), lerp(1)}); break;
      case Kind::kRotate: o->SetRotation(lerp(0)); break;
      case Kind::kRotateLocal: o->SetLocalRotation(lerp(0)); break;
      case Kind::kAnchored: s.anchored->SetAnchored({lerp(0), lerp(1)}); break;
      case Kind::kTint: s.sprite->SetAnimColor({lerp(0), lerp(1), lerp(2), lerp(3)}); break;
      // An empty setter is allowed: the tween then acts as a timer that still makes its loop and
      // completion calls.
      case Kind::kFloat: if (s.setFloat) s.setFloat(lerp(0)); break;
      case Kind::kVec2: if (s.setVec2) s.setVec2({lerp(0), lerp(1)}); break;
      case Kind::kColor: if (s.setColor) s.setColor({lerp(0), lerp(1), lerp(2), lerp(3)}); break;
      case Kind::kShakeRotation: case Kind::kShakePosition: {
        int n = ShakeSegments(s);
        float x = Clamp01(shakeT) * static_cast<float>(n);
        // At progress 1, `x` equals `n`; capping `k` at the last segment makes `f` 1, which lands
        // on the final zero knot. With 5 segments, progress 0.5 gives `x` 2.5, halfway between
        // knots 2 and 3.
        int k = std::min(static_cast<int>(x), n - 1);
        float f = x - static_cast<float>(k);
        if (s.kind == Kind::kShakeRotation) {
          // The offset is added to the start angle saved by Begin, not to the current one, so
          // offsets do not pile up from frame to frame.
          o->SetLocalRotation(s.from[0] + Lerp(ShakeKnot(s, k, n), ShakeKnot(s, k + 1, n), f));
        } else {
          Vec2 off = Vec2::Lerp(ShakeKnot2(s, k, n), ShakeKnot2(s, k + 1, n), f);
          o->SetLocalPosition(Vec2{s.from[0], s.from[1]} + off);
        }
        break;
      }
    }
  }

  // Applies loop `cycle` at its own progress `t` (0..1 of the loop's time).
  static void ApplyAt(Slot& s, int64_t cycle, double t) {
    float u = static_cast<float>(std::clamp(t, 0.0, 1.0));
    // Odd PingPong loops run the curve backwards: loop 1 at time 0.25 evaluates progress 0.75, so
    // the way back mirrors the way out.
    bool back = s.loopType == LoopType::PingPong && (cycle % 2) == 1;
    float e = Evaluate(s.ease, back ? 1.0f - u : u);
    // The eased value also serves as shake progress. Curves that overshoot are harmless there,
    // since Write clamps it to 0..1.
    Write(s, e, e);
  }

  static void ApplyFinal(Slot& s) {
    // The last loop's number decides where the tween rests: 4 PingPong loops end on loop 3, which
    // runs backwards, so the final value is the start value. An endless tween goes to the end of
    // its current loop.
    int64_t cycle = s.loops < 0 ? s.completed : std::max<int64_t>(0, s.loops - 1);
    ApplyAt(s, cycle, 1.0);
  }

  // Call it only on a running slot, or `running` would be counted down twice. Handles go stale
  // here, but the slot cannot be reused until Compact releases it.
  void MarkDead(Slot& s) {
    s.state = SlotState::kDead;
    ++s.generation;
    --running;
    dirty = true;
  }

  // Calls the completion calls of a tween that has just been marked dead.
  static void FireCompletion(std::function<void()> fn, Handle<Component> comp, Handle<Object> obj,
                             const std::string& method) {
    // The function runs first, then the named method. The handles are looked up after it, so a
    // target destroyed by the function is skipped.
    if (fn) fn();
    if (!method.empty()) {
      if (Component* c = comp.Get()) {
        if (!c->IsDestroying()) c->Call(method);
      } else if (Object* o = obj.Get()) {
        if (!o->IsDestroying()) o->SendMessage(method);
      }
    }
  }

  void Finish(uint32_t idx) {
    Slot& s = slots[idx];
    // Everything needed is moved out before the slot dies, because the callback may kill tweens or
    // start new ones and so cause this very slot to be cleared and reused. `s` must not be touched
    // after MarkDead.
    auto fn = std::move(s.onComplete);
    auto comp = s.callComponent;
    auto obj = s.callObject;
    std::string method = std::move(s.callMethod);
    MarkDead(s);
    FireCompletion(std::move(fn), comp, obj, method);
  }

  // Kills one running tween; `complete` jumps to the end and calls its completion.
  void KillSlot(uint32_t idx, bool complete) {
    Slot& s = slots[idx];
    if (s.state != SlotState::kRunning) return;
    // When the target is gone there is nothing to write to, so even a completing kill ends
    // silently, without the completion call.
    if (!complete || !Alive(s)) {
      MarkDead(s);
      return;
    }
    // A tween killed during its delay has no start or end values yet. The jump to the end makes no
    // per-loop call, only the completion.
    if (!s.started) Begin(s);
    ApplyFinal(s);
    if (slots[idx].state != SlotState::kRunning) return;  // a setter killed it
    Finish(idx);
  }

  // Advances one tween by `dt`: wait out the delay, begin, finish each loop that fits in the time,
  // then write the position in the current loop. User code may run at each write or call, so the
  // slot is checked again after each.
  void Step(uint32_t idx, float dt) {
    Slot* s = &slots[idx];
    if (!Alive(*s)) {
      MarkDead(*s);
      return;
    }
    if (s->delay > 0) {
      s->delay -= dt;
      if (s->delay > kEndSlack) return;
      // Time left over from the delay goes into the first loop: with 0.010 s to wait and a 0.016 s
      // frame, the tween starts 0.006 s in.
      dt = static_cast<float>(std::max(0.0, -s->delay));
      s->delay = 0;
    }
    if (!s->started) Begin(*s);
    const uint32_t gen = s->generation;
    // To be called after each setter or callback, before touching the slot again. It returns false
    // if the tween was killed, and also retires it if its object or hook is now gone.
    auto stillMine = [&] {
      s = &slots[idx];
      if (s->generation != gen || s->state != SlotState::kRunning) return false;
      if (!Alive(*s)) {
        MarkDead(*s);
        return false;
      }
      return true;
    };
    if (s->duration <= 0) {
      // A zero-length tween cannot loop: it lands on its end at once.
      if (s->loops < 0) s->loops = 1;
      // All loops count as done, yet the per-loop call is made once, not once per loop.
      s->completed = s->loops;
      ApplyFinal(*s);
      if (!stillMine()) return;
      if (s->onStep) {
        s->onStep();
        if (!stillMine()) return;
      }
      Finish(idx);
      return;
    }
    s->elapsed += dt;
    const double d = s->duration;
    if (s->loops < 0 && s->elapsed > d * 64) {
      // A long stall on an endless tween: skip whole there-and-back pairs, keep the phase.
      double k = std::floor(s->elapsed / d) - 1;
      // Rounding down to an even count keeps the PingPong direction. With 1 s loops and 100.5 s
      // elapsed, `k` goes from 99 to 98, leaving 2.5 s: two loops for the code below and half of
      // the next. Skipped loops make no per-loop calls.
      k -= std::fmod(k, 2.0);
      s->completed += static_cast<int64_t>(k);
      s->elapsed -= k * d;
    }
    // One long frame can finish several loops. Each lands on its exact end and makes its call
    // before the next begins.
    while (s->elapsed >= d - kEndSlack) {
      int64_t cycle = s->completed;
      ++s->completed;
      // Endless tweens have negative `loops` and are never on their last one.
      bool last = s->loops >= 0 && s->completed >= s->loops;
      // The remainder carries into the next loop, so timing does not drift. The slack can let a
      // loop end slightly early, hence the floor at 0.
      s->elapsed = last ? d : std::max(0.0, s->elapsed - d);
      // Uses the loop number from before the increment, since its parity gives the direction of
      // the loop that just ended.
      ApplyAt(*s, cycle, 1.0);
      if (!stillMine()) return;
      if (s->onStep) {
        s->onStep();
        if (!stillMine()) return;
      }
      if (last) {
        Finish(idx);
        return;
      }
    }
    // Writes the loop now under way. After a 0.5 s loop with 0.6 s elapsed, it is 0.1 s in, at
    // progress 0.2.
    ApplyAt(*s, s->completed, s->elapsed / d);
    // The setter may have destroyed the target; retiring the tween now keeps it out of the active
    // count until the next pass.
    if (s->generation == gen && s->state == SlotState::kRunning && !Alive(*s)) MarkDead(*s);
  }

  // Advances the physics-step tweens (`physicsStep`) or all the others.
  void AdvanceAll(bool physicsStep, float gameDt, float realDt) {
    if (updating) return;  // a callback asked for a nested update: ignore
    Compact();
    updating = true;
    // The count is fixed up front, so tweens started by callbacks land beyond `n` and are left out
    // of this pass.
    const size_t n = active.size();
    for (size_t i = 0; i < n; ++i) {
      uint32_t idx = active[i];
      Slot& s = slots[idx];
      if (s.state != SlotState::kRunning || s.fresh || s.physicsStep != physicsStep) continue;
      Step(idx, s.unscaled ? realDt : gameDt);
    }
    // Nothing is compacted during the pass, so the tweens made in it are exactly those from index
    // `n` on.
    for (size_t i = n; i < active.size(); ++i) slots[active[i]].fresh = false;
    updating = false;
    Compact();
  }
};

// ------------------------------------------------------------------ system

class Tween::StepDriver : public System {
 public:
  // A separate system, so that physics-step tweens get their own place in the step order while the
  // others advance in AfterUpdate.
  explicit StepDriver(Tween& tween) : tween_(tween) {}
  /// Ahead of the physics world (-100), so bodies are driven to this step's poses.
  int Order() const override { return -1000; }
  void Step(float dt) override { tween_.AdvanceStep(dt); }

 private:
  Tween& tween_;
};

// The world gets plain pointers to this system and its step driver, so both must be removed before
// they are destroyed. The serial is not reused when a system goes away, which keeps old handles
// from reaching a newer one.
Tween::Tween(World& world)
    : world_(&world), serial_(gNextSerial++), impl_(std::make_unique<Impl>()),
      stepDriver_(std::make_unique<StepDriver>(*this)) {
  LiveSystems().push_back(this);
  world.AddSystem(this);
  world.AddSystem(stepDriver_.get());
}

// Leaves the lookup list first, so handles stop resolving to this system, then unregisters the
// driver while it still exists.
Tween::~Tween() {
  std::erase(LiveSystems(), this);
  world_->RemoveSystem(stepDriver_.get());
  world_->RemoveSystem(this);
}

Tween* Tween::FromSerial(uint32_t serial) {
  if (serial == 0) return nullptr;
  for (Tween* t : LiveSystems())
    if (t->serial_ == serial) return t;
  return nullptr;
}

Tween& Tween::Current() { return detail::EnsureSystem<Tween>(World::Current()); }

// An object's tweens live in the system of its own world; a null object means the current world.
Tween& Tween::For(Object* object) { return object ? detail::EnsureSystem<Tween>(object->world()) : Current(); }

void Tween::SceneUnloading() {
  // A value tween tied to nothing may capture what the load destroys: it ends with the scene.
  Impl& m = *impl_;
  for (uint32_t idx : m.active) {
    Impl::Slot& s = m.slots[idx];
    bool valueKind = s.kind == Kind::kFloat || s.kind == Kind::kVec2 || s.kind == Kind::kColor;
    // Marked dead directly, so no completion call runs in the middle of an unload. Tied tweens are
    // left to the Alive check.
    if (s.state == SlotState::kRunning && valueKind && !s.tied) m.MarkDead(s);
  }
  m.Compact();
}

// The real delta comes from Time because `dt` is game time; unscaled tweens thus keep moving while
// the game is paused.
void Tween::AfterUpdate(float dt) { Advance(dt, Time::unscaledDeltaTime()); }

void Tween::Advance(float gameDt, float realDt) { impl_->AdvanceAll(false, gameDt, realDt); }

// Both deltas are the step length: a physics-step tween cannot be unscaled, as the handle's
// setters rule out the pair.
void Tween::AdvanceStep(float dt) { impl_->AdvanceAll(true, dt, dt); }

int Tween::KillAll(bool complete) {
  Impl& m = *impl_;
  int count = 0;
  const size_t n = m.active.size();
  // `n` leaves out tweens that completion calls start. The second test is needed because such a
  // call may itself kill tweens and compact the list, making it shorter.
  for (size_t i = 0; i < n && i < m.active.size(); ++i) {
    uint32_t idx = m.active[i];
    if (m.slots[idx].state != SlotState::kRunning) continue;
    ++count;
    m.KillSlot(idx, complete);
  }
  m.Compact();
  return count;
}

// Includes tweens still waiting out their delay.
int Tween::ActiveCount() const { return impl_->running; }

// Also ends value tweens tied to the object through SetTarget. Returns how many were running and
// matched, whether or not their completion was called.
int Tween::Kill(Object* object, bool complete) {
  if (!object) return 0;
  Tween& t = For(object);
  Impl& m = *t.impl_;
  int count = 0;
  const size_t n = m.active.size();
  for (size_t i = 0; i < n && i < m.active.size(); ++i) {
    uint32_t idx = m.active[i];
    Impl::Slot& s = m.slots[idx];
    if (s.state != SlotState::kRunning || !s.tied || s.object.Get() != object) continue;
    ++count;
    m.KillSlot(idx, complete);
  }
  m.Compact();
  return count;
}

bool Tween::IsTweening(Object* object) {
  if (!object) return false;
  Impl& m = *For(object).impl_;
  for (uint32_t idx : m.active) {
    const Impl::Slot& s = m.slots[idx];
    if (s.state == SlotState::kRunning && s.tied && s.object.Get() == object) return true;
  }
  return false;
}

// ------------------------------------------------------------------ starting

namespace {
// Channel order must match what Begin reads and Write sends: x, y for vectors and r, g, b, a for
// colours.
void Put(float* dst, float v) { dst[0] = v; }
void Put(float* dst, Vec2 v) { dst[0] = v.x; dst[1] = v.y; }
void Put(float* dst, Color c) { dst[0] = c.r; dst[1] = c.g; dst[2] = c.b; dst[3] = c.a; }

// The first live component of `object` that implements I: what a hooked tween writes through.
template <class I>
std::pair<Component*, I*> HookOf(Object& object) {
  for (auto& c : object.components()) {
    if (c->IsDestroying()) continue;
    // The interface need not derive from Component, so the cast goes across the object's real
    // type. The component is returned as well, because its handle is what tracks the hook's
    // lifetime.
    if (auto* i = dynamic_cast<I*>(c.get())) return {c.get(), i};
  }
  return {nullptr, nullptr};
}
}  // namespace

template <class V>
TweenHandle Tween::Impl::StartTo(Object* object, Kind kind, V target, float seconds) {
  if (!object) return {};
  auto [h, s] = Start(For(object), kind, object, seconds);
  Put(s.target, target);
  return h;
}

// A tween written through a hook ends with the hook's component.
template <class I, class V>
TweenHandle Tween::Impl::StartHooked(Object* object, Kind kind, V target, float seconds, I* Slot::*field) {
  if (!object) return {};
  auto [c, hook] = HookOf<I>(*object);
  // With no matching component no slot is taken, and the caller gets an empty handle whose setters
  // can still be chained.
  if (!hook) return {};
  auto [h, s] = Start(For(object), kind, object, seconds);
  s.hook = Handle<Component>(c);
  s.*field = hook;
  Put(s.target, target);
  return h;
}

template <class V>
TweenHandle Tween::Impl::StartValue(Kind kind, V from, V to, float seconds, std::function<void(V)> Slot::*setter,
                                    std::function<void(V)> set) {
  // Made in the current world and tied to nothing, so it ends with the scene unless SetTarget ties
  // it to an object.
  auto [h, s] = Start(Current(), kind, nullptr, seconds);
  Put(s.from, from);
  // Stored as a target, not an end value, so SetRelative works here too: from 2 to 3 made relative
  // ends at 5.
  Put(s.target, to);
  s.*setter = std::move(set);
  return h;
}

TweenHandle Tween::Impl::StartShake(Object* object, Kind kind, float seconds, float strength, int vibrato,
                                    float randomness, bool fadeOut) {
  if (!object) return {};
  auto [h, s] = Start(For(object), kind, object, seconds);
  s.strength = strength;
  s.vibrato = std::max(1, vibrato);
  s.randomness = randomness;
  s.fadeOut = fadeOut;
  // Drawn once per shake. The knots are recomputed from it on each write, so no path has to be
  // stored.
  s.seed = Random::Next();
  return h;
}

TweenHandle Tween::Move(Object* object, Vec2 target, float seconds) {
  return Impl::StartTo(object, Kind::kMove, target, seconds);
}

TweenHandle Tween::MoveLocal(Object* object, Vec2 target, float seconds) {
  return Impl::StartTo(object, Kind::kMoveLocal, target, seconds);
}

TweenHandle Tween::MoveBy(Object* object, Vec2 delta, float seconds) {
  // Setting it after the start is in time, because Begin has not run yet. The offset counts from
  // where the object is when the delay ends.
  return Move(object, delta, seconds).SetRelative(true);
}

TweenHandle Tween::MoveLocalBy(Object* object, Vec2 delta, float seconds) {
  return MoveLocal(object, delta, seconds).SetRelative(true);
}

TweenHandle Tween::Scale(Object* object, Vec2 target, float seconds) {
  return Impl::StartTo(object, Kind::kScale, target, seconds);
}

TweenHandle Tween::Rotate(Object* object, float degrees, float seconds) {
  return Impl::StartTo(object, Kind::kRotate, degrees, seconds);
}

TweenHandle Tween::RotateLocal(Object* object, float degrees, float seconds) {
  return Impl::StartTo(object, Kind::kRotateLocal, degrees, seconds);
}

TweenHandle Tween::RotateBy(Object* object, float degrees, float seconds) {
  // Relative turns are not wrapped, so 720 makes two full turns.
  return RotateLocal(object, degrees, seconds).SetRelative(true);
}

TweenHandle Tween::Anchored(Object* object, Vec2 target, float seconds) {
  return Impl::StartHooked(object, Kind::kAnchored, target, seconds, &Impl::Slot::anchored);
}

TweenHandle Tween::Tint(Object* object, Color target, float seconds) {
  return Impl::StartHooked(object, Kind::kTint, target, seconds, &Impl::Slot::sprite);
}

TweenHandle Tween::Value(float from, float to, float seconds, std::function<void(float)> set) {
  return Impl::StartValue(Kind::kFloat, from, to, seconds, &Impl::Slot::setFloat, std::move(set));
}

TweenHandle Tween::Value(Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> set) {
  return Impl::StartValue(Kind::kVec2, from, to, seconds, &Impl::Slot::setVec2, std::move(set));
}

TweenHandle Tween::Value(Color from, Color to, float seconds, std::function<void(Color)> set) {
  return Impl::StartValue(Kind::kColor, from, to, seconds, &Impl::Slot::setColor, std::move(set));
}

TweenHandle Tween::ShakeRotation(Object* object, float seconds, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
  return Impl::StartShake(object, Kind::kShakeRotation, seconds, strength, vibrato, randomness, fadeOut);
}

TweenHandle Tween::ShakePosition(Object* object, float seconds, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
  return Impl::StartShake(object, Kind::kShakePosition, seconds, strength, vibrato, randomness, fadeOut);
}

// ------------------------------------------------------------------ handle

TweenHandle& TweenHandle::SetEase(Ease ease) {
  // Like the other setters, this looks the tween up on each call and does nothing once it has
  // ended, so a chain on a stale handle is harmless. A change of curve applies from the next
  // write, even in mid-loop.
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this)) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Ignored once the tween has begun; a negative delay counts as 0.
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this))
      if (!s->started) s->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this)) {
      // Any negative count means endless and is stored as -1; 0 is raised to one loop.
      s->loops = loops < 0 ? -1 : std::max(1, loops);
      s->loopType = type;
    }
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this)) {
      s->unscaled = unscaled;
      // Unscaled wins over the physics step in either call order: this clears the flag, and
      // SetPhysicsStep will not set it on an unscaled tween.
      if (unscaled) s->physicsStep = false;
    }
  return *this;
}

TweenHandle& TweenHandle::SetPhysicsStep(bool physicsStep) {
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this)) s->physicsStep = physicsStep && !s->unscaled;
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  // Has no effect after the start, when the end value is already fixed, nor on shakes, which are
  // offsets by nature.
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this))
      if (!s->started && s->kind != Kind::kShakeRotation && s->kind != Kind::kShakePosition) s->relative = relative;
  return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* object) {
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this)) {
      // Other kinds write to the object they were made for, so their target cannot change. For a
      // value tween, null unties it again.
      bool valueKind = s->kind == Kind::kFloat || s->kind == Kind::kVec2 || s->kind == Kind::kColor;
      if (valueKind) {
        s->object = Handle<Object>(object);
        s->tied = object != nullptr;
      }
    }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this)) s->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(Component* component, std::string method) {
  // Replaces an earlier method or message call but leaves the function form alone, so a tween can
  // have one of each. A null component clears the method name, and nothing is called.
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this)) {
      s->callComponent = Handle<Component>(component);
      s->callObject.Reset();
      s->callMethod = component ? std::move(method) : std::string();
    }
  return *this;
}

TweenHandle& TweenHandle::OnCompleteMessage(Object* object, std::string method) {
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this)) {
      s->callComponent.Reset();
      s->callObject = Handle<Object>(object);
      s->callMethod = object ? std::move(method) : std::string();
    }
  return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
  // Called at the end of each loop, including the last, where it comes before the completion call.
  if (Tween* t = Tween::FromSerial(system_))
    if (auto* s = t->impl_->Resolve(*this)) s->onStep = std::move(fn);
  return *this;
}

bool TweenHandle::IsActive() const {
  Tween* t = Tween::FromSerial(system_);
  // Already false inside the tween's own completion call, since the slot is marked dead first.
  return t && t->impl_->Resolve(*this) != nullptr;
}

int TweenHandle::CompletedLoops() const {
  Tween* t = Tween::FromSerial(system_);
  auto* s = t ? t->impl_->Resolve(*this) : nullptr;
  // Falls back to 0 once the tween has ended, so read it while the tween is running. Large counts
  // are capped to fit an int.
  return s ? static_cast<int>(std::min<int64_t>(s->completed, INT32_MAX)) : 0;
}

void TweenHandle::Kill(bool complete) {
  Tween* t = Tween::FromSerial(system_);
  if (!t || !t->impl_->Resolve(*this)) return;
  t->impl_->KillSlot(index_, complete);
  // Frees the slot right away, or, when called from a callback during an update, leaves it for the
  // end of that pass.
  t->impl_->Compact();
}

}  // namespace engine
