#pragma once
// Tweens: timed, eased changes of an object's position, scale, rotation, UI
// anchored position or tint, of a plain value through a setter, and decaying
// shakes. The Tween system advances them after the frame's updates and timed
// sequences (AfterUpdate), in game time unless a tween asks for real time.
//
//   Tween::MoveLocal(obj, target, 2.0f)
//       .SetEase(Ease::InOutSine).SetDelay(0.2f)
//       .SetLoops(-1, LoopType::PingPong).OnComplete([] { ... }).SetUnscaled(true);
//
// Design notes:
// - Storage is a pool of slots with generation counters; a TweenHandle names a
//   slot and goes stale when its tween ends. Running tweens allocate nothing per
//   frame; a new tween allocates only when the pool grows or a callback is large.
// - Objects are held by Handle<Object>: a tween whose object is destroyed ends
//   silently (no completion call).
// - Start values are read when the tween starts, i.e. after its delay, so a
//   delayed tween starts from wherever the object is then.
// - Callbacks run inside the tween update. They may start and kill tweens;
//   tweens started there begin on the next frame.
// - The last tween started on a property wins within a frame (later tweens are
//   applied after earlier ones).
// - A value tween without SetTarget ends at the next single scene load, so a
//   setter that captured a component of the old scene is never called again.
#include "engine/core/math.h"
#include "engine/object/system.h"
#include "engine/tween/ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;
class Object;
class World;
class Tween;

/// Restart: every loop runs from the start value to the end value.
/// PingPong: odd loops run back from the end to the start (a "yoyo").
enum class LoopType { Restart, PingPong };

/// Names one tween; goes stale (every call a no-op) once the tween has ended or was killed.
/// Setters return the handle so calls chain; handles are cheap to copy.
class TweenHandle {
 public:
  TweenHandle() = default;

  /// Easing curve of each loop (default Linear).
  TweenHandle& SetEase(Ease ease);
  /// Seconds to wait before the first loop (once, not per loop); the start value is read after it.
  TweenHandle& SetDelay(float seconds);
  /// Total number of loops (legs) including the first: 1 once, N, or -1 for ever.
  /// A ping-pong there and back is 2 loops; with an even count it ends at the start value.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Runs on real (unscaled) time: it moves while the time scale is 0.
  TweenHandle& SetUnscaled(bool unscaled = true);
  /// Advances in each physics step, before the bodies move, instead of after the frame's
  /// updates: a kinematic body it moves carries what rides on it with no frame of lag.
  /// Game time only (ignored together with SetUnscaled).
  TweenHandle& SetPhysicsStep(bool physicsStep = true);
  /// Treats the target as an offset from the start value (a "by" tween).
  TweenHandle& SetRelative(bool relative = true);
  /// Ties a value tween to an object: it ends silently when the object is destroyed,
  /// and Tween::Kill(object) reaches it.
  TweenHandle& SetTarget(Object* object);
  /// Called once when the last loop ends (never for endless loops, unless completed by Kill).
  TweenHandle& OnComplete(std::function<void()> fn);
  /// On completion, calls the registered method `method` on `component` (skipped if it is gone).
  TweenHandle& OnComplete(Component* component, std::string method);
  /// On completion, sends the message `method` to every component of `object`.
  TweenHandle& OnCompleteMessage(Object* object, std::string method);
  /// Called at the end of every loop (each turn of a ping-pong), the last one included.
  TweenHandle& OnStepComplete(std::function<void()> fn);

  /// True while the tween exists (waiting in its delay or running).
  bool IsActive() const;
  /// Loops finished so far.
  int CompletedLoops() const;
  /// Ends the tween now; with `complete`, jumps to its final value and calls its completion.
  void Kill(bool complete = false);

  /// Same as IsActive().
  explicit operator bool() const { return IsActive(); }

 private:
  friend class Tween;
  uint32_t system_ = 0;  // serial of the owning Tween system; 0 = none
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

class Tween : public System {
 public:
  /// Makes the tween system and adds it to `world` (removed again on destruction).
  explicit Tween(World& world);
  /// Removes the system from its world; its handles go stale.
  ~Tween() override;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  /// The current world's tween system; made on first use when the world has none (tests).
  static Tween& Current();
  /// The tween system of `object`'s world (the current world's for nullptr).
  static Tween& For(Object* object);

  // ---- starting tweens (on the system of the object's world; value tweens: the current world's) ----
  // Every start function returns a stale handle and does nothing when `object` is null.
  // `seconds` is the length of one loop; 0 jumps to the end on the next update.

  /// Moves the world position to `target` (world units).
  static TweenHandle Move(Object* object, Vec2 target, float seconds);
  /// Moves the local position (parent space) to `target`.
  static TweenHandle MoveLocal(Object* object, Vec2 target, float seconds);
  /// Moves the world position by `delta`.
  static TweenHandle MoveBy(Object* object, Vec2 delta, float seconds);
  /// Moves the local position by `delta`.
  static TweenHandle MoveLocalBy(Object* object, Vec2 delta, float seconds);
  /// Scales the local scale to `target`.
  static TweenHandle Scale(Object* object, Vec2 target, float seconds);
  /// Turns the world z rotation to `degrees` the short way round.
  static TweenHandle Rotate(Object* object, float degrees, float seconds);
  /// Turns the local z rotation to `degrees` the short way round.
  static TweenHandle RotateLocal(Object* object, float degrees, float seconds);
  /// Turns the local z rotation by `degrees` (any amount, several turns allowed).
  static TweenHandle RotateBy(Object* object, float degrees, float seconds);
  /// Moves a UI element's anchored position (through ITweenAnchored) to `target`;
  /// stale handle when no component of the object implements it.
  static TweenHandle Anchored(Object* object, Vec2 target, float seconds);
  /// Tints the object's picture (through IAnimSprite) to `target`;
  /// stale handle when no component of the object implements it.
  static TweenHandle Tint(Object* object, Color target, float seconds);
  /// Eases a float from `from` to `to`, handing each value to `set`.
  static TweenHandle Value(float from, float to, float seconds, std::function<void(float)> set);
  /// Eases a vector from `from` to `to`, handing each value to `set`.
  static TweenHandle Value(Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> set);
  /// Eases a colour channel-wise from `from` to `to`, handing each value to `set`.
  static TweenHandle Value(Color from, Color to, float seconds, std::function<void(Color)> set);
  /// Shakes the local z rotation around its start: swings of up to `strength` degrees,
  /// `vibrato` swings per second, `randomness` 0..180 varies each swing's size
  /// (0: regular), `fadeOut` makes them decay; ends exactly at the start rotation.
  static TweenHandle ShakeRotation(Object* object, float seconds, float strength, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);
  /// Shakes the local position around its start by up to `strength` units in
  /// directions that turn by about 180 ± `randomness` degrees each swing; ends at the start.
  static TweenHandle ShakePosition(Object* object, float seconds, float strength, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);

  /// Kills every tween on `object` (value tweens too, when SetTarget named it);
  /// with `complete`, each jumps to its final value and calls its completion. Returns how many.
  static int Kill(Object* object, bool complete = false);
  /// True when any tween on `object` is active.
  static bool IsTweening(Object* object);

  // ---- the system ----
  /// Kills every tween of this system (see Kill). Returns how many.
  int KillAll(bool complete = false);
  /// Tweens waiting or running.
  int ActiveCount() const;
  /// Advances every tween but the physics-step ones: game-time ones by `gameDt`,
  /// unscaled ones by `realDt` seconds.
  void Advance(float gameDt, float realDt);
  /// Advances the physics-step tweens by one step of `dt` game seconds.
  void AdvanceStep(float dt);

  /// Tweens run before the animators (20) in AfterUpdate.
  int Order() const override { return 10; }
  /// Advances by the frame's game time and Time::unscaledDeltaTime().
  void AfterUpdate(float dt) override;
  /// Ends value tweens tied to no object (see the design notes).
  void SceneUnloading() override;

 private:
  friend class TweenHandle;
  struct Impl;
  static Tween* FromSerial(uint32_t serial);

  World* world_;
  uint32_t serial_;
  std::unique_ptr<Impl> impl_;
  // Runs the physics-step tweens ahead of the physics world within each step.
  class StepDriver;
  std::unique_ptr<StepDriver> stepDriver_;
};

}  // namespace engine
