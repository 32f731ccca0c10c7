// Frame order, activation, destruction, time scale and timed sequences.
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace coretest {

using engine::Co;
using engine::Component;
using engine::Object;
using engine::Time;
using engine::World;

// Recorder, StepProbe and NamedSystem append here, so the order between objects and systems can be
// compared as one sequence. It outlives the worlds under test, so destructors can still write to
// it. SetUp clears it for WorldTest; a plain TEST has to do so itself.
std::vector<std::string> gLog;

class Recorder : public Component {
 public:
  std::string id = "r";
  void Awake() override { gLog.push_back(id + ".Awake"); }
  void OnEnable() override { gLog.push_back(id + ".OnEnable"); }
  void OnDisable() override { gLog.push_back(id + ".OnDisable"); }
  void Start() override { gLog.push_back(id + ".Start"); }
  void Update() override { gLog.push_back(id + ".Update"); }
  void FixedUpdate() override { gLog.push_back(id + ".FixedUpdate"); }
  void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
};
CD_REGISTER_COMPONENT(Recorder, "test.Recorder") { r.Field("id", &Recorder::id); }

class StepProbe : public engine::System {
 public:
  void Step(float) override { gLog.push_back("system.Step"); }
  void AfterUpdate(float) override { gLog.push_back("system.AfterUpdate"); }
  void Render() override { gLog.push_back("system.Render"); }
};

class Sequencer : public Component {
 public:
  std::vector<std::string> marks;
  Co GameWait(double s) {
    co_await engine::WaitForSeconds(s);
    marks.push_back("game@" + std::to_string(Time::frameCount()));
  }
  Co RealWait(double s) {
    co_await engine::WaitForRealSeconds(s);
    marks.push_back("real@" + std::to_string(Time::frameCount()));
  }
  Co Frames() {
    marks.push_back("f0");
    co_await engine::NextFrame();
    marks.push_back("f1");
    co_await engine::NextFrame();
    marks.push_back("f2");
  }
  // Awaiting another sequence runs it to its end first: "f0" is marked as soon as this one starts,
  // and "after-nested" follows "f2" in the same frame.
  Co Nested() {
    co_await Frames();
    marks.push_back("after-nested");
  }
  // StopCoroutine hits the very sequence that is running, so it must not free it on the spot.
  // Control goes on to the next co_await and is not resumed, which keeps "never" out of marks. The
  // stop finds it only if it was started as "self".
  Co StopsItself() {
    marks.push_back("before");
    StopCoroutine("self");
    co_await engine::NextFrame();
    marks.push_back("never");
  }
  void Ping() { marks.push_back("ping@" + std::to_string(Time::frameCount())); }
  void Add(int n) { marks.push_back("add" + std::to_string(n)); }
  void Add() { marks.push_back("add"); }
};
CD_REGISTER_COMPONENT(Sequencer, "test.Sequencer") {
  r.Method("Ping", &Sequencer::Ping);
  // A bare &Sequencer::Add is ambiguous, so the cast picks the overload. Both share one name to
  // let a call choose by its argument.
  r.Method("Add", static_cast<void (Sequencer::*)(int)>(&Sequencer::Add));
  r.Method("Add", static_cast<void (Sequencer::*)()>(&Sequencer::Add));
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time is static and carries over from test to test. Starting from zero is what lets tests
    // expect exact times and frame numbers such as "ping@5".
    Time::Reset();
    gLog.clear();
  }
  void Frame() { world.Frame(1.0 / 60.0); }
  World world;
};

TEST_F(WorldTest, CallbacksRunInTheEngineFrameOrder) {
  StepProbe probe;
  world.AddSystem(&probe);
  Object* o = world.CreateObject("A");
  o->AddComponent<Recorder>()->id = "a";
  // Awake and OnEnable come at once; the id is set afterwards, so they read "r".
  EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  gLog.clear();
  Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "system.Step", "a.Update",
                                            "system.AfterUpdate", "system.Render"}));
  gLog.clear();
  world.Destroy(o);
  EXPECT_TRUE(gLog.empty()) << "destruction is deferred to the end of the frame";
  Frame();
  EXPECT_EQ(gLog.back(), "a.OnDestroy");
  EXPECT_EQ(gLog[gLog.size() - 2], "a.OnDisable");
  // The probe is a local and dies before the fixture's world, so it must be taken out while it
  // still exists.
  world.RemoveSystem(&probe);
}

TEST_F(WorldTest, InactiveObjectsWaitForActivationBeforeAwake) {
  Object* parent = world.CreateObject("P");
  parent->SetActive(false);
  Object* child = world.CreateObject("C", parent);
  // Under a hidden parent the component is created but not called yet, so the id is set before
  // Awake and the log reads "c", not "r".
  child->AddComponent<Recorder>()->id = "c";
  EXPECT_TRUE(gLog.empty());
  Frame();
  EXPECT_TRUE(gLog.empty());
  parent->SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(gLog.back(), "c.OnDisable");
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(WorldTest, OnlyActiveEnabledComponentsStartAndRunEachFrame) {
  Object* parent = world.CreateObject("P");
  Object* child = world.CreateObject("C", parent);
  auto* rec = child->AddComponent<Recorder>();
  rec->id = "c";
  // The component is already awake and enabled but has not seen a frame, so its Start is still
  // owed when the parent hides it.
  parent->SetActive(false);
  gLog.clear();
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> log;  // the act and the frame after it
  };
  // Each case starts from the state the one before left, so their order matters. Start shows up in
  // the second case only; later enables do not repeat it. In the hidden-parent case the first
  // SetActive gives the one OnDisable, and switching the child back on logs nothing because the
  // parent is off by then.
  const std::vector<Case> cases = {
      {"hidden from the start: no Start, no updates", [] {}, {}},
      {"shown: starts late", [&] { parent->SetActive(true); }, {"c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update"}},
      {"disabled", [&] { rec->SetEnabled(false); }, {"c.OnDisable"}},
      {"enabled again", [&] { rec->SetEnabled(true); }, {"c.OnEnable", "c.FixedUpdate", "c.Update"}},
      {"its own object hidden under a hidden parent",
       [&] { child->SetActive(false); parent->SetActive(false); child->SetActive(true); }, {"c.OnDisable"}},
      {"the parent shown", [&] { parent->SetActive(true); }, {"c.OnEnable", "c.FixedUpdate", "c.Update"}},
  };
  for (const Case& c : cases) {
    gLog.clear();
    c.act();
    Frame();
    EXPECT_EQ(gLog, c.log) << c.what;
  }
}

TEST_F(WorldTest, TimeScaleZeroStopsStepsAndGameTimeButNotRealTime) {
  world.CreateObject("A")->AddComponent<Recorder>();
  Frame();
  Time::SetTimeScale(0);
  gLog.clear();
  for (int i = 0; i < 30; ++i) Frame();
  for (auto& l : gLog) EXPECT_NE(l, "r.FixedUpdate");
  // Game time stays at the first frame's 1/60 s, while real time adds the 30 paused frames: 1 + 30
  // = 31 sixtieths.
  EXPECT_NEAR(Time::time(), 1.0 / 60, 1e-9);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 31.0 / 60, 1e-9);
  EXPECT_EQ(Time::stepCount(), 1);
  Time::SetTimeScale(1);
  Frame();
  EXPECT_EQ(Time::stepCount(), 2) << "one step per frame at scale 1";
}

TEST_F(WorldTest, SequencesWaitInGameTimeRealTimeAndFrames) {
  auto* s = world.CreateObject("S")->AddComponent<Sequencer>();
  s->StartCoroutine(s->GameWait(0.5), "game");
  s->StartCoroutine(s->RealWait(0.5), "real");
  s->StartCoroutine(s->Nested(), "nested");
  EXPECT_EQ(s->marks, (std::vector<std::string>{"f0"})) << "a sequence runs to its first wait at once";
  Frame();  // frame 0: a wait begun outside a frame counts from frame 0's start
  EXPECT_EQ(s->marks, (std::vector<std::string>{"f0"}));
  Frame();
  Frame();
  EXPECT_EQ(s->marks, (std::vector<std::string>{"f0", "f1", "f2", "after-nested"}));
  Time::SetTimeScale(0);
  // With the three frames before, 43 frames make about 0.72 s of real time, past the 0.5 s wait,
  // while game time stands at 0.05 s.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(s->marks.size(), 5u) << "the real-time wait ends during the pause";
  EXPECT_EQ(s->marks.back().rfind("real@", 0), 0u);
  EXPECT_TRUE(s->IsRunning("game"));
  Time::SetTimeScale(1);
  // About 27 more frames cover the remaining 0.45 s; the cap keeps a wait that never ends from
  // hanging the test.
  for (int i = 0; i < 40 && s->IsRunning("game"); ++i) Frame();
  EXPECT_FALSE(s->IsRunning("game"));
  EXPECT_EQ(s->marks.back().rfind("game@", 0), 0u);
}

TEST_F(WorldTest, SequencesStopByNameOnDeactivationAndMayStopThemselves) {
  auto* s = world.CreateObject("S")->AddComponent<Sequencer>();
  s->StartCoroutine(s->StopsItself(), "self");
  s->StartCoroutine(s->GameWait(0.1), "a");
  s->StartCoroutine(s->GameWait(0.1), "b");
  s->StopCoroutine("a");
  // Three frames are 0.05 s, so "b" is still inside its 0.1 s wait when the object is deactivated.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(s->IsRunning("self"));
  s->object().SetActive(false);
  EXPECT_FALSE(s->IsRunning("b")) << "deactivation stops every sequence";
  s->object().SetActive(true);
  // Twenty more frames go well past 0.1 s: had "a" or "b" survived its stop, or come back on
  // reactivation, a "game@" mark would appear.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(s->marks, (std::vector<std::string>{"before"}));
}

TEST_F(WorldTest, DelayedCallsAndMessagesByName) {
  Object* o = world.CreateObject("S");
  auto* s = o->AddComponent<Sequencer>();
  s->Invoke("Ping", 0.1);  // six frames of 1/60 s
  s->InvokeRepeating("Ping", 0.5, 0.5);
  // Cancels by name, the single and the repeating call alike. Without it the first Invoke would
  // add a second ping beside the one asked for next.
  s->CancelInvoke("Ping");
  s->Invoke("Ping", 0.1);
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(s->marks.size(), 1u);
  // Frames count from 0, so the sixth frame, where 6/60 s reaches the delay, is frame 5.
  EXPECT_EQ(s->marks[0], "ping@5");
  EXPECT_TRUE(o->SendMessage("Add", 7));
  EXPECT_FALSE(o->SendMessage("NoSuchMethod"));
  EXPECT_EQ(s->marks.back(), "add7");
  // One name with and without an argument: a call takes the overload that fits.
  EXPECT_TRUE(o->SendMessage("Add"));
  EXPECT_EQ(s->marks.back(), "add");
  s->Invoke("Add", 0);
  Frame();
  EXPECT_EQ(s->marks.back(), "add");
  EXPECT_TRUE(s->Call("Add", engine::Variant(3)));
  EXPECT_EQ(s->marks.back(), "add3");
}

TEST_F(WorldTest, FindSkipsInactiveAndDestroyedObjects) {
  Object* a = world.CreateObject("A");
  Object* b = world.CreateObject("B", a);
  b->SetTag("Player");
  EXPECT_EQ(world.Find("/A/B"), b);
  EXPECT_EQ(world.FindWithTag("Player"), b);
  b->SetActive(false);
  EXPECT_EQ(world.Find("/A/B"), nullptr);
  EXPECT_EQ(world.FindIncludingInactive("/A/B"), b);
  engine::Handle<Object> h(b);
  // Destruction waits for the end of the frame, but look-ups must miss the object from this
  // moment. The child b goes with its parent, which is why its handle is empty afterwards.
  world.Destroy(a);
  EXPECT_EQ(world.FindIncludingInactive("A"), nullptr);
  Frame();
  EXPECT_FALSE(h) << "handles go stale once the object is gone";
}

}  // namespace coretest

namespace coretest {

class NamedSystem : public engine::System {
 public:
  explicit NamedSystem(std::string n) : name(std::move(n)) {}
  ~NamedSystem() override { gLog.push_back("~" + name); }
  std::string name;
};
// A type of its own, so that with this system removed GetSystem has to return null and not the
// plain NamedSystem still there.
class OtherSystem : public NamedSystem {
 public:
  OtherSystem() : NamedSystem("other") {}
};
struct Tally : engine::WorldState {
  int n = 0;
};

TEST(WorldSystems, TheWorldFreesWhatItOwnsAfterItsObjectsInReverseOrder) {
  gLog.clear();
  {
    World world;
    world.Own(std::make_unique<NamedSystem>("first"));
    auto* other = world.Own(std::make_unique<OtherSystem>());
    world.CreateObject("o")->AddComponent<Recorder>()->id = "obj";
    EXPECT_EQ(world.GetSystem<OtherSystem>(), other);
    // Look-ups follow the systems as they leave and come back.
    world.RemoveSystem(other);
    EXPECT_EQ(world.GetSystem<OtherSystem>(), nullptr);
    // Removal ends the look-ups but not the ownership: the world has not freed the system, so the
    // same pointer can be added back.
    world.AddSystem(other);
    EXPECT_EQ(world.GetSystem<OtherSystem>(), other);
    gLog.clear();
  }
  EXPECT_EQ(gLog, (std::vector<std::string>{"obj.OnDisable", "obj.OnDestroy", "~other", "~first"}));
}

TEST(WorldSystems, StateIsPerWorld) {
  World a;
  a.State<Tally>().n = 3;
  World b;
  EXPECT_EQ(b.State<Tally>().n, 0);
  EXPECT_EQ(a.State<Tally>().n, 3);
  EXPECT_EQ(&a.State<Tally>(), &a.State<Tally>());
}

}  // namespace coretest
