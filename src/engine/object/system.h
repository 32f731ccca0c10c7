#pragma once
// A System is an engine service with per-frame phases (physics, tweens,
// animation, rendering). The World calls the phases in the frame order:
//   FrameStart -> [FixedUpdate components -> Step]* -> Update components ->
//   sequences and delayed calls -> AfterUpdate -> Visibility -> Render -> destruction -> scene load
namespace engine {

class Object;

class System {
 public:
  virtual ~System() = default;
  /// Lower runs first within a phase.
  virtual int Order() const { return 0; }
  /// Start of a frame, after input, before any physics step. A system that runs game code here
  /// says so with World::NoteOutsideWork().
  virtual void FrameStart() {}
  /// One physics step of `dt` game seconds, after the components' FixedUpdate.
  virtual void Step(float dt) { (void)dt; }
  /// After Update and the timed sequences: tweens, animation, particles. `dt` is game time.
  virtual void AfterUpdate(float dt) { (void)dt; }
  /// After AfterUpdate: tells objects they entered or left the cameras' views.
  /// Its callbacks may change game state; what they change is drawn this frame.
  virtual void Visibility() {}
  /// Draws the frame. Must not change game state.
  virtual void Render() {}
  /// Called once per destroyed object, before its components are deleted.
  virtual void ObjectDestroyed(Object& o) { (void)o; }
  /// The world is clearing objects for a scene load (before destruction runs).
  virtual void SceneUnloading() {}
};

}  // namespace engine
