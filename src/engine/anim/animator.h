#pragma once
// Animator: plays an animator controller (an animation state machine) on its
// object. Game code drives it through parameters — triggers, bools, floats and
// ints — and the controller's transitions pick the state; each state's clip
// poses the object and its descendants and calls methods at its events.
//
// Each frame, in the AfterUpdate phase (after the tweens), an enabled animator:
//   1. advances the state's time by dt x speed x the state's speed (game time,
//      or real time with updateMode UnscaledTime) and fires the events passed;
//   2. takes the first any-state transition, else the first transition of the
//      current state, whose exit time has been reached and whose conditions all
//      hold; triggers it tested are consumed; the new state starts at its offset;
//   3. writes the current state's pose (a clip's tracks hold their values).
// Transitions are instant (no blending); one per frame. Properties a new state
// does not animate keep whatever the last state left.
// Parameters and states the controller does not have are ignored silently.
#include "engine/anim/animator_controller.h"
#include "engine/object/component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimatorSystem;
class IAnimSprite;

/// Which clock drives an animator.
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

class Animator : public Component {
 public:
  // ---- fields (scene data) ----
  AnimatorControllerRef controller;  ///< "controller": name under assets/anim/
  float speed = 1;                   ///< playback rate; 0 freezes time (transitions still run)
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  ///< "updateMode": 0 game time, 1 real time
  bool keepStateOnDisable = false;   ///< when false, re-enabling restarts at the default state with default parameters

  Animator() = default;
  /// Copies the settings; a clone starts at the default state.
  Animator(const Animator& other);

  /// Binds the controller: finds the tracks' targets below the object.
  void Awake() override;
  /// Joins the animator system; restarts the machine unless keepStateOnDisable.
  void OnEnable() override;
  /// Leaves the animator system.
  void OnDisable() override;

  // ---- parameters (unknown names and mismatched types are ignored) ----
  /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger.
  void SetTrigger(const std::string& name);
  /// Clears a trigger.
  void ResetTrigger(const std::string& name);
  /// Sets a bool parameter.
  void SetBool(const std::string& name, bool value);
  /// Sets a float parameter.
  void SetFloat(const std::string& name, float value);
  /// Sets an int parameter.
  void SetInteger(const std::string& name, int value);
  /// The bool (or trigger) value; false when unknown.
  bool GetBool(const std::string& name) const;
  /// The float value; 0 when unknown.
  float GetFloat(const std::string& name) const;
  /// The int value; 0 when unknown.
  int GetInteger(const std::string& name) const;
  /// True when the controller has a parameter of that name.
  bool HasParameter(const std::string& name) const;

  // ---- playback ----
  /// Jumps to `state` at `normalizedTime` (0 start, 1 end of one loop) and poses at once;
  /// an unknown state logs an error and changes nothing.
  void Play(const std::string& state, float normalizedTime = 0);
  /// Manual playback: time stops and no transition runs; the pose is held (Play still poses).
  void StartPlayback();
  /// Leaves manual playback; time runs on from where it stood.
  void StopPlayback();
  /// True in manual playback.
  bool IsInPlayback() const { return playback_; }
  /// The current state's name; empty without a controller.
  const std::string& CurrentState() const;
  /// True when the current state is named `state`.
  bool IsInState(const std::string& state) const;
  /// Time in the current state over its clip's length (keeps counting past 1 on loops).
  float NormalizedTime() const;

  /// Loads and plays the controller assets/anim/<name>.json. Throws DataError.
  void SetController(const std::string& name);
  /// Plays a controller built in code (tests, tools); nullptr stops animating.
  void SetController(std::shared_ptr<const AnimatorController> c);
  /// The controller being played, or nullptr; shared, valid while this animator keeps it.
  const AnimatorController* Controller() const { return bound_.get(); }
  /// Finds the tracks' target objects and pictures again (after the hierarchy changed).
  void Rebind();

  /// One frame of `dt` seconds of the animator's clock (the system calls it).
  void Evaluate(float dt);

 private:
  friend class AnimatorSystem;
  struct ParamValue {
    float f = 0;
    int i = 0;
  };
  struct Binding {
    Handle<Object> object;
    Handle<Component> spriteOwner;
    IAnimSprite* sprite = nullptr;
    bool spriteLooked = false;
  };
  void EnsureBound();
  void ResetState();
  void Enter(int state, float normalizedOffset);
  bool FireEvents(double from, double to);
  bool CheckTransitions();
  bool Holds(const AnimCondition& c) const;
  void ApplyPose();
  IAnimSprite* SpriteOf(Binding& b);
  ParamValue* Param(const std::string& name, AnimParamType type);
  const ParamValue* Param(const std::string& name, AnimParamType type) const;

  std::shared_ptr<const AnimatorController> bound_;
  std::vector<ParamValue> params_;
  std::vector<Binding> bindings_;
  std::vector<int> lastSprite_;  // per track of the current clip: key shown last
  std::vector<std::string> warned_;
  int state_ = -1;
  double time_ = 0;           // seconds in the current state
  bool entryPending_ = true;  // events at the entry time are still due
  bool playback_ = false;
  bool everEnabled_ = false;
  uint32_t serial_ = 0;       // bumps on every state entry
  std::shared_ptr<AnimatorSystem*> system_;
  size_t systemIndex_ = 0;
};

}  // namespace engine
