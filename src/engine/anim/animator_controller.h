#pragma once
// An animator controller: the data of an animation state machine — its
// parameters, its states (each playing a clip), and the transitions between
// them. Loaded from assets/anim/<name>.json (format in assets/anim/README.md),
// parsed once and shared; every Animator keeps its own parameter values and
// current state.
#include "engine/anim/animation_clip.h"
#include "engine/object/field_codec.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimParamType { Trigger, Bool, Float, Int };

struct AnimParameter {
  std::string name;
  AnimParamType type = AnimParamType::Trigger;
  float defaultValue = 0;  // bools and triggers 0 or 1; ints exact up to 2^24
};

/// If: trigger set or bool true. IfNot: bool false. The rest compare a float or int with `threshold`.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimCondition {
  int parameter = 0;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimTransition {
  int from = -1;  // state index; -1 for an "any state" transition
  int to = 0;
  std::vector<AnimCondition> conditions;  // all must hold; triggers among them are consumed
  bool hasExitTime = false;
  float exitTime = 1;     // normalised time of the source state (loops count: 2.5 = halfway through the third)
  float offset = 0;       // normalised time the target state starts at
  bool canTransitionToSelf = true;  // any-state transitions only: may restart the current state
};

struct AnimState {
  std::string name;
  int clip = -1;  // index into clips; -1 plays nothing
  float speed = 1;
  std::vector<AnimTransition> transitions;  // checked in order
};

class AnimatorController {
 public:
  std::string name;
  std::string source;  // file it came from, for messages
  std::vector<AnimParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimState> states;
  std::vector<AnimTransition> anyStateTransitions;  // checked before the current state's
  std::vector<std::string> paths;  // track targets relative to the animated object; paths[0] == ""
  int defaultState = 0;

  /// Index of the state named `n`, or -1.
  int FindState(std::string_view n) const;
  /// Index of the parameter named `n`, or -1.
  int FindParameter(std::string_view n) const;
  /// The clip a state plays, or nullptr.
  const AnimationClip* ClipOf(int state) const;

  /// Loads assets/anim/<name>.json once and caches it. Throws DataError naming the file and entry.
  static std::shared_ptr<const AnimatorController> Load(const std::string& name);
  /// Builds a controller from JSON already in memory; `source` names it in messages. Throws DataError.
  static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& j, const std::string& source);
  /// Drops cached controllers (tests; live animators keep theirs).
  static void ForgetCache();
};

/// A field naming a controller: "lift" loads assets/anim/lift.json; null or "" for none.
struct AnimatorControllerRef {
  std::string name;
  std::shared_ptr<const AnimatorController> controller;
};

template <>
struct FieldCodec<AnimatorControllerRef> : codec::Plain<AnimatorControllerRef> {
  static void Load(AnimatorControllerRef& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const AnimatorControllerRef& v);
  static Variant Get(const AnimatorControllerRef& v) { return Variant(v.name); }
  /// Loads by name; false (unchanged) when it cannot be loaded.
  static bool Set(AnimatorControllerRef& v, const Variant& x);
};

}  // namespace engine
