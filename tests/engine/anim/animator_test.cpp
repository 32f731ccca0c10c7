/*
 * Checks the animation state machine by driving a small object tree through whole 60 Hz frames and
 * looking at the state, pose and method calls that result. Most tests share one machine, written
 * as JSON and parsed by the fixture: they set parameters, run frames, then read the animator, the
 * posed objects and two recording components. The frame that takes a transition enters the new
 * state at time 0, and play advances from the frame after, so many expected numbers are one frame
 * short of the time run. The last tests need no fixture and cover parsing errors and loading a
 * controller from scene data.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/motion_hooks.h"
#include "engine/data/scene_loader.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kTol = 1e-4f;

// A character-like machine: idle until "Walk", jump while in the air and rising,
// fall when sinking, a one-shot "Push" that returns by exit time, and "Reset"
// from anywhere back to Idle.
const char* kPlayerMachine = R"json({
  "parameters": {
    "Walk": "trigger", "Reset": "trigger", "Push": "trigger",
    "isGround": {"type": "bool", "default": true},
    "Height": "float", "Gun": "int"
  },
  "clips": {
    "idle": {"length": 1, "loop": true,
             "tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [0, 1]]]}]},
    "walk": {"length": 0.5, "loop": true,
             "tracks": [{"property": "rotation", "keys": [[0, 0], [0.5, 90]]},
                        {"path": "Body", "property": "sprite", "keys": [[0, "run_0"], [0.25, "run_1"]]}],
             "events": [{"time": 0.25, "method": "Step"}, {"time": 0, "method": "Stride", "arg": 2}]},
    "push": {"length": 0.5,
             "tracks": [{"path": "Body", "property": "scale", "keys": [[0, [1, 1]], [0.5, [2, 3]]]},
                        {"path": "Body/Smoke", "property": "active", "keys": [[0, true], [0.25, false]]},
                        {"path": "Body", "property": "color", "interpolation": "step",
                         "keys": [[0, "#ff0000"], [0.25, [0, 0, 1]]]}]}
  },
  "states": [
    {"name": "Idle", "clip": "idle"},
    {"name": "Walk", "clip": "walk"},
    {"name": "Jump"},
    {"name": "Fall"},
    {"name": "Push", "clip": "push"},
    {"name": "Armed"}
  ],
  "transitions": [
    {"from": "Any", "to": "Idle", "conditions": [{"param": "Reset"}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"param": "Walk"}]},
    {"from": "Walk", "to": "Jump", "conditions": [{"param": "isGround", "equals": false}, {"param": "Height", "greater": 0.1}]},
    {"from": "Walk", "to": "Fall", "conditions": [{"param": "isGround", "equals": false}, {"param": "Height", "less": -0.1}]},
    {"from": "Jump", "to": "Walk", "conditions": [{"param": "isGround"}]},
    {"from": "Fall", "to": "Walk", "conditions": [{"param": "isGround"}]},
    {"from": "Idle", "to": "Push", "conditions": [{"param": "Push"}]},
    {"from": "Push", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Armed", "conditions": [{"param": "Gun", "equals": 3}]}
  ]
})json";

// What the animated object answers to.
class Listener : public Component {
 public:
  // Counts calls made by the walk clip's event at 0.25 s.
  int steps = 0;
  // Keeps the arguments in call order, which shows both how often the event at time 0 ran and that
  // its argument arrived.
  std::vector<int> strides;
  void Step() { ++steps; }
  void Stride(int n) { strides.push_back(n); }
};
// Clip events find their target by these names, so they must match the "method" entries in the
// machine above.
CD_REGISTER_COMPONENT(Listener, "AnimTestListener") {
  r.Method("Step", &Listener::Step);
  r.Method("Stride", &Listener::Stride);
}

// The hook the renderer implements, recorded.
class FakeSprite : public Component, public IAnimSprite {
 public:
  // Every call is appended, even one that repeats the current name, so needless sets would show
  // up.
  std::vector<std::string> shown;
  Color color = Color::White();
  void SetAnimSprite(const std::string& name) override { shown.push_back(name); }
  void SetAnimColor(Color c) override { color = c; }
};
CD_REGISTER_COMPONENT(FakeSprite, "AnimTestFakeSprite") {}

// Builds Hero with a child Body and a grandchild Smoke, matching the track paths "Body" and
// "Body/Smoke", which are relative to the object that carries the animator.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // Time is global and one test stops its scale, so it is reset both before and after each test.
    Time::Reset();
    machine = AnimatorController::Parse(nlohmann::json::parse(kPlayerMachine), "player");
    body = world.CreateObject("Body", hero);
    smoke = world.CreateObject("Smoke", body);
    sprite = body->AddComponent<FakeSprite>();
    listener = hero->AddComponent<Listener>();
    anim = hero->AddComponent<Animator>();
    anim->SetController(machine);
  }
  ~AnimatorTest() override { Time::Reset(); }

  // Rounds to the nearest frame, so a product a hair below a whole number does not lose one: 0.2 s
  // is 12 frames, `kFrame` is 1, and 0.5 - kFrame is 29.
  void Run(double seconds) {
    int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }

  // Must stay the first member. Members are initialised in declaration order, and both `system`
  // and `hero` use the world. Destruction runs in reverse, so the system goes before the world it
  // refers to.
  World world;
  AnimatorSystem system{world};
  std::shared_ptr<const AnimatorController> machine;
  Object* hero = world.CreateObject("Hero");
  Object* body = nullptr;
  Object* smoke = nullptr;
  FakeSprite* sprite = nullptr;
  Listener* listener = nullptr;
  Animator* anim = nullptr;
};

// ----------------------------------------------------------------- transitions

TEST_F(AnimatorTest, TriggerTakesItsTransitionAndIsConsumed) {
  Run(0.2);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  anim->SetTrigger("Walk");
  // GetBool on a trigger tells whether it is still pending.
  EXPECT_TRUE(anim->GetBool("Walk"));
  Run(kFrame);
  EXPECT_EQ(anim->CurrentState(), "Walk");
  EXPECT_FALSE(anim->GetBool("Walk"));
  // A trigger no transition of the current state uses waits for one.
  anim->SetTrigger("Push");
  Run(0.5);
  EXPECT_EQ(anim->CurrentState(), "Walk");
  EXPECT_TRUE(anim->GetBool("Push"));
  anim->SetTrigger("Reset");
  // Push is already pending here, yet the frame that returns to Idle stops there. One frame takes
  // one transition, and the next goes on to Push.
  Run(kFrame);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  Run(kFrame);
  EXPECT_EQ(anim->CurrentState(), "Push");  // the waiting trigger fires from Idle
  EXPECT_FALSE(anim->GetBool("Push"));
}

// The rows build on each other: each starts in the state the row before left, so their order
// matters. The fourth, for example, shows that Jump does not go to Fall directly even at height
// -3.
TEST_F(AnimatorTest, BoolAndFloatConditionsMustAllHold) {
  // Walk is the only state with transitions that test both parameters, so the test has to get
  // there first.
  anim->SetTrigger("Walk");
  Run(kFrame);
  struct Step {
    bool ground;
    float height;
    const char* state;
  };
  const std::vector<Step> steps = {
      {false, 0.05f, "Walk"},   // off the ground but not yet rising past 0.1
      {true, 5.0f, "Walk"},     // rising but grounded
      {false, 0.5f, "Jump"},
      {false, -3.0f, "Jump"},   // Jump only returns on landing
      {true, -3.0f, "Walk"},
      {false, -0.05f, "Walk"},
      {false, -0.5f, "Fall"},
      {true, 0.0f, "Walk"},
  };
  for (const auto& s : steps) {
    anim->SetBool("isGround", s.ground);
    anim->SetFloat("Height", s.height);
    Run(kFrame);
    EXPECT_EQ(anim->CurrentState(), s.state) << "ground " << s.ground << " height " << s.height;
  }
}

TEST_F(AnimatorTest, IntConditionCompares) {
  anim->SetInteger("Gun", 2);
  Run(kFrame);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  anim->SetInteger("Gun", 3);
  Run(kFrame);
  EXPECT_EQ(anim->CurrentState(), "Armed");
  // Unlike a trigger, a number is not used up by the transition that tested it.
  EXPECT_EQ(anim->GetInteger("Gun"), 3);
}

TEST_F(AnimatorTest, AnyStateResetReturnsFromEveryState) {
  for (const char* from : {"Walk", "Jump", "Fall", "Push", "Armed", "Idle"}) {
    // Jumps straight into the state, whatever its conditions, at 30% of its length. That offset
    // makes the restart visible: without one, the Idle case would read about 0.317 a frame later
    // instead of 0.
    anim->Play(from, 0.3f);
    anim->SetTrigger("Reset");
    Run(kFrame);
    EXPECT_EQ(anim->CurrentState(), "Idle") << from;
    EXPECT_NEAR(anim->NormalizedTime(), 0, kTol) << from;  // entered afresh, even from Idle itself
    EXPECT_FALSE(anim->GetBool("Reset")) << from;
  }
}

// The first frame enters Push at time 0. The next 29 bring it to 29/60 s, or 0.967 of the 0.5 s
// clip, still short of exit time 1, and one more reaches the end exactly.
TEST_F(AnimatorTest, ExitTimeWaitsForTheClipsEnd) {
  anim->SetTrigger("Push");
  Run(kFrame);
  ASSERT_EQ(anim->CurrentState(), "Push");
  Run(0.5 - kFrame);
  EXPECT_EQ(anim->CurrentState(), "Push");
  Run(kFrame);  // 0.5 s played: normalised time 1
  EXPECT_EQ(anim->CurrentState(), "Idle");
}

// ----------------------------------------------------------------- pose and events

TEST_F(AnimatorTest, TracksPoseTheObjectAndItsDescendants) {
  Run(0.5);
  EXPECT_NEAR(hero->localPosition().y, 0.5f, kTol);  // Idle's own position track
  anim->SetTrigger("Push");
  Run(kFrame);
  EXPECT_TRUE(smoke->activeSelf());  // entered at 0: smoke on
  EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
  // Fifteen frames of play reach 0.25 s, halfway through the clip. The scale blends to (1.5, 2),
  // while the active flag and the stepped colour have just arrived at their second key.
  Run(0.25);
  EXPECT_NEAR(body->localScale().x, 1.5f, 0.05f);
  EXPECT_NEAR(body->localScale().y, 2.0f, 0.1f);
  EXPECT_FALSE(smoke->activeSelf());
  EXPECT_EQ(sprite->color, (Color{0, 0, 1, 1}));  // stepped: no blend
  // The tolerance is a little wider than one frame of Idle's movement, which is 1/60 or about
  // 0.017.
  EXPECT_NEAR(hero->localPosition().y, 0.5f, 0.02f);  // Push does not animate it: left as it was
}

TEST_F(AnimatorTest, SpritesStepAndAreSetOnlyWhenTheyChange) {
  anim->SetTrigger("Walk");
  // The first of the 60 frames only enters Walk. The 59 that play end just short of 1.0 s, where
  // run_0 would be shown a third time.
  Run(1.0);
  // Two loops of 0.5 s with a frame change at 0.25: run_0, run_1, run_0, run_1.
  EXPECT_EQ(sprite->shown, (std::vector<std::string>{"run_0", "run_1", "run_0", "run_1"}));
}

TEST_F(AnimatorTest, EventsCallTheirMethodsOncePerPass) {
  anim->SetTrigger("Walk");
  Run(kFrame);
  EXPECT_EQ(listener->strides, (std::vector<int>{}));  // entered, not yet played
  Run(kFrame);
  EXPECT_EQ(listener->strides, (std::vector<int>{2}));  // the event at the entry instant, with its argument
  // With the frame above this makes 60 frames of play, exactly 1.0 s. Step falls at 0.25 and 0.75
  // s, and Stride also counts the wrap that lands on the last frame.
  Run(1.0 - kFrame);
  EXPECT_EQ(listener->steps, 2);
  EXPECT_EQ(listener->strides, (std::vector<int>{2, 2, 2}));  // 0, 0.5 and 1.0 s into Walk
}

TEST_F(AnimatorTest, EventsRunOnUnscaledTimeWhenAsked) {
  // A stopped time scale holds the clip in the default mode, so no event is reached however many
  // frames run.
  Time::SetTimeScale(0);
  anim->SetTrigger("Walk");
  Run(1.0);
  EXPECT_EQ(listener->steps, 0);
  EXPECT_NEAR(anim->NormalizedTime(), 0, kTol);
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  // The same 60 frames now move the clip by a full second, past 0.25 s in each of its two loops.
  Run(1.0);
  EXPECT_EQ(listener->steps, 2);
}

// ----------------------------------------------------------------- robustness

TEST_F(AnimatorTest, UnknownParametersAndMismatchedTypesAreIgnored) {
  // Setting an unknown name neither fails nor creates the parameter, as HasParameter confirms
  // below.
  anim->SetTrigger("Jetpack");
  anim->SetBool("Slide", true);
  anim->SetFloat("isGround", 0.0f);  // a bool, not a float
  anim->SetInteger("Height", 7);
  // If this were accepted, the frame below would leave Idle for Walk.
  anim->SetBool("Walk", true);        // a trigger, not a bool
  anim->ResetTrigger("Nope");
  Run(kFrame);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_TRUE(anim->GetBool("isGround"));
  // Still the initial value: an integer is not converted for a float parameter.
  EXPECT_EQ(anim->GetFloat("Height"), 0);
  EXPECT_FALSE(anim->GetBool("Slide"));
  EXPECT_FALSE(anim->HasParameter("Jetpack"));
  EXPECT_TRUE(anim->HasParameter("Walk"));
}

TEST_F(AnimatorTest, FrozenPlaybackHoldsAPose) {
  anim->speed = 0;
  anim->Play("Idle", 0.25f);
  EXPECT_NEAR(hero->localPosition().y, 0.25f, kTol);  // posed at once
  // Moves the object away to show that a frozen animator still writes its pose on every frame,
  // although its time stands still.
  hero->SetLocalPosition({5, 5});
  Run(1);
  EXPECT_NEAR(hero->localPosition().y, 0.25f, kTol);
  EXPECT_NEAR(anim->NormalizedTime(), 0.25f, kTol);
  // Manual playback also stops transitions and events.
  anim->speed = 1;
  anim->StartPlayback();
  anim->SetTrigger("Walk");
  Run(1);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_NEAR(hero->localPosition().y, 0.25f, kTol);
  // Play still works during manual playback. Half of the 0.5 s walk clip is 0.25 s, where the
  // rotation from 0 to 90 degrees stands at 45.
  anim->Play("Walk", 0.5f);
  Run(1);
  EXPECT_NEAR(hero->localRotation(), 45, kTol);
  // The pose is held exactly on the Step event at 0.25 s, and that event must not run while
  // playback is manual.
  EXPECT_EQ(listener->steps, 0);
  anim->StopPlayback();
  Run(0.25);  // on from the held time, 0.25 s into Walk, to the end of its first loop
  // The loop has wrapped to its start. Held at the end of the clip, the rotation would read 90.
  EXPECT_NEAR(hero->localRotation(), 0, 1e-3f);
  EXPECT_EQ(listener->steps, 1);  // the event at the time it was put at counts, as on any entry
  EXPECT_EQ(listener->strides, (std::vector<int>{2}));
}

TEST_F(AnimatorTest, UnknownStateLogsAndKeepsPlaying) {
  // The message is expected, so it is kept out of the test output and logging is turned back on
  // right after.
  SetLogQuiet(true);
  anim->Play("Dance");
  SetLogQuiet(false);
  EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ReenablingRestartsUnlessAskedToKeepState) {
  anim->SetTrigger("Walk");
  anim->SetBool("isGround", false);
  // Height is still 0, neither above 0.1 nor below -0.1, so Walk holds although the hero is off
  // the ground.
  Run(kFrame);
  hero->SetActive(false);
  hero->SetActive(true);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  // The parameters restart along with the state: true is the default declared in the machine, not
  // the false set above.
  EXPECT_TRUE(anim->GetBool("isGround"));
  anim->keepStateOnDisable = true;
  anim->SetTrigger("Walk");
  Run(kFrame);
  hero->SetActive(false);
  Run(0.5);  // a disabled animator does not run
  hero->SetActive(true);
  EXPECT_EQ(anim->CurrentState(), "Walk");
  // Switching the object off and on twice has not registered the animator a second time.
  EXPECT_EQ(system.Count(), 1u);
}

TEST_F(AnimatorTest, ClonesStartFreshAndAnimateTheirOwnTree) {
  anim->SetTrigger("Walk");
  Run(0.3);
  // Cloned in the middle of Walk, so a copy that inherited the running state would not report
  // Idle.
  Object* copy = world.Instantiate(*hero);
  auto* a2 = copy->GetComponent<Animator>();
  ASSERT_NE(a2, nullptr);
  EXPECT_EQ(a2->CurrentState(), "Idle");
  a2->SetTrigger("Push");
  // One frame enters Push and 14 play, giving a scale of 1 + 14/30, about 1.467, which is within
  // the tolerance of 1.5.
  Run(0.25);
  EXPECT_NEAR(copy->Find("Body")->localScale().x, 1.5f, 0.05f);
  // Track paths are resolved below the object that carries the animator, so the copy's Push leaves
  // the original Body alone.
  EXPECT_EQ(body->localScale(), (Vec2{1, 1}));
  EXPECT_EQ(system.Count(), 2u);
}

// ----------------------------------------------------------------- data

TEST(AnimatorControllerTest, BadDataNamesWhereItIs) {
  struct Case {
    const char* json;
    // A part of the expected message, usually the path to the faulty entry, so the rest of the
    // wording may change without breaking the test.
    const char* where;
  };
  const std::vector<Case> cases = {
      {R"({"states": []})", "states"},
      {R"({"states": [{"name": "A"}], "default": "B"})", "default: no state 'B'"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name: duplicate"},
      {R"({"states": [{"name": "A", "clip": "nope"}]})", "states[0].clip: no clip 'nope'"},
      {R"({"parameters": {"x": "double"}, "states": [{"name": "A"}]})", "parameters.x"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}]})",
       "states[0].clip.tracks[0].property"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [[0, 1]]}]}}]})",
       "states[0].clip.tracks[0].keys[0]: expected [x, y]"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "rotation", "keys": [[1, 0], [0.5, 1]]}]}}]})",
       "keys[1]: key times must not decrease"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"path": "../Up", "property": "rotation", "keys": [[0, 0]]}]}}]})",
       "tracks[0].path"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z"}]})", "transitions[0].to: no state 'Z'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})", "transitions[0]: an any-state"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "q"}]}]})",
       "conditions[0].param: no parameter 'q'"},
      {R"({"parameters": {"h": "float"}, "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "h"}]}]})",
       "needs a test"},
      {R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "method": "X"}]}}]})",
       "past the clip's length"},
      {R"({"states": [{"name": "A", "spede": 2}]})", "states[0]: unknown key 'spede'"},
  };
  for (const auto& c : cases) {
    try {
      AnimatorController::Parse(nlohmann::json::parse(c.json), "anim/bad.json");
      // Reached only when Parse returns, which means that the bad data was let through.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const DataError& e) {
      std::string msg = e.what();
      // The name given to Parse has to lead the message, since the path inside the JSON does not
      // tell which file is at fault.
      EXPECT_NE(msg.find("anim/bad.json: "), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.where), std::string::npos) << msg;
    }
  }
}

// A transition with neither conditions nor an exit time has nothing to wait for, so the parser
// gives it exit time 1: A plays its 0.5 s once before B follows.
TEST(AnimatorControllerTest, ConditionLessTransitionWaitsForTheEnd) {
  auto c = AnimatorController::Parse(nlohmann::json::parse(R"({
      "states": [{"name": "A", "clip": {"length": 0.5}}, {"name": "B"}],
      "default": "A", "transitions": [{"from": "A", "to": "B"}]})"),
                                     "t");
  // The lines below index the first transition, so the test stops here if there is none.
  ASSERT_EQ(c->states[0].transitions.size(), 1u);
  EXPECT_TRUE(c->states[0].transitions[0].hasExitTime);
  EXPECT_EQ(c->states[0].transitions[0].exitTime, 1);
}

TEST(AnimatorSceneTest, SceneFieldLoadsTheControllerByNameAndRejectsBadOnes) {
  Time::Reset();
  // Drops controllers that earlier tests may have loaded, so the scene below has to load its own.
  AnimatorController::ForgetCache();
  World w;
  Object* lift = SceneLoader::Build(w, nlohmann::json::parse(R"({
      "name": "Lift", "components": [{"type": "Animator", "controller": "sandbox_lamp", "speed": 2}],
      "children": [{"name": "Lamp"}]})"),
                                    nullptr, "test.json");
  auto* a = lift->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->Controller(), nullptr);
  EXPECT_EQ(a->speed, 2);
  EXPECT_EQ(a->CurrentState(), "Glow");
  // Compares addresses: loading the name again must return the very object that the scene's
  // animator uses, not an equal copy.
  EXPECT_EQ(AnimatorController::Load("sandbox_lamp").get(), a->Controller());  // cached
  try {
    SceneLoader::Build(w, nlohmann::json::parse(R"({"name": "X", "components": [{"type": "Animator", "controller": "no_such"}]})"),
                       nullptr, "test.json");
    ADD_FAILURE() << "a missing controller was accepted";
  } catch (const DataError& e) {
    // The message has to name the scene file, the field and the missing controller, so that the
    // faulty entry can be found from the text alone.
    std::string msg = e.what();
    EXPECT_NE(msg.find("test.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find("controller"), std::string::npos) << msg;
    EXPECT_NE(msg.find("no_such"), std::string::npos) << msg;
  }
}

}  // namespace
}  // namespace engine
