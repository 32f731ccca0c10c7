/*
 * Checks easing curves directly through Evaluate, then checks running tweens by stepping a World
 * in frames of 1/60 s and reading back positions, scales, colours and callback counts. The fixture
 * owns the world, the tween system attached to it and one object to animate; static Tween calls
 * start the motion, and it advances only when the world runs a frame. Time is global state shared
 * with other tests, so the fixture resets it on both sides. Expected values are worked out by hand
 * from the duration, the ease and the number of frames run.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/motion_hooks.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Allows for float error summed over many frames; where a test compares with EXPECT_EQ instead,
// the tween has to land on the value exactly.
constexpr float kTol = 1e-4f;

class TweenTest : public ::testing::Test {
 protected:
  // Clears the frame count and time scale left by earlier tests; the turn-frame test depends on
  // counting from 0, and the reset in the destructor keeps a changed time scale from leaking out.
  TweenTest() { Time::Reset(); }
  ~TweenTest() override { Time::Reset(); }

  // Runs `seconds` of frames (whole frames of 1/60 s).
  void Run(double seconds) {
    // Rounds instead of truncating, because a product such as 0.2 * 60 may come out just under the
    // whole number and would lose a frame.
    int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }

  World world;
  // Must stay declared after world: members are built in order and destroyed in reverse, so the
  // world exists for the whole life of the tween system.
  Tween tween{world};
  Object* box = world.CreateObject("Box");
};

// A component whose method the tweens call by name.
class DoneCounter : public Component {
 public:
  int done = 0;
  void Done() { ++done; }
};
// Registration is what lets the string "Done" find the method; without it the two by-name
// completions below would have nothing to call.
CD_REGISTER_COMPONENT(DoneCounter, "TweenTestDoneCounter") { r.Method("Done", &DoneCounter::Done); }

// A stand-in for a UI element and a picture: the hooks the renderer implements.
class FakeUi : public Component, public ITweenAnchored, public IAnimSprite {
 public:
  Vec2 anchored{};
  // Starts white, so a tint to (0, 0, 1, 0.5) is at red 0.5 and alpha 0.75 halfway.
  Color color = Color::White();
  Vec2 GetAnchored() const override { return anchored; }
  void SetAnchored(Vec2 a) override { anchored = a; }
  void SetAnimSprite(const std::string&) override {}
  void SetAnimColor(Color c) override { color = c; }
  Color GetAnimColor() const override { return color; }
};

// ----------------------------------------------------------------- easing

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, MatchesTheClosedFormsAtSampleTimes) {
  // The back curves are cubic with an overshoot: InBack is c3*t^3 - c1*t^2, which at 0.5 gives
  // about -0.088, below the start.
  const float c1 = 1.70158f, c3 = c1 + 1;
  // Sample times are picked to give values easy to verify by hand. InCirc at 0.6 is 1 - sqrt(1 -
  // 0.36) = 0.2, and InBounce at 0.5 is 1 minus OutBounce at 0.5, 1 - 0.765625 = 0.234375.
  const std::vector<EaseCase> cases = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
      {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
      {Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InQuad, 0.25f, 0.0625f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
      {Ease::InBack, 0.5f, c3 * 0.125f - c1 * 0.25f},
      {Ease::OutBack, 0.5f, 1 - c3 * 0.125f + c1 * 0.25f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InElastic, 0.9f, -0.25f},  // -2^-1 * sin(-1.75 * 2pi/3)
      {Ease::OutElastic, 0.1f, 1.25f},  // 2^-1 * sin(0.25 * 2pi/3) + 1
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.25f, 0.47265625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsProgress) {
  // Walks the enum by number, so its values must be contiguous from 0; a curve added after
  // InOutBounce is not covered until this bound moves.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5f) << EaseName(e);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5f) << EaseName(e);
    // Progress outside 0 to 1 is clamped before the curve is applied; a bare InQuad at -3 would
    // give 9.
    EXPECT_NEAR(Evaluate(e, -3), 0, 1e-5f) << EaseName(e);
    EXPECT_NEAR(Evaluate(e, 7), 1, 1e-5f) << EaseName(e);
    // The printed name must parse back to the same curve, so names can be stored as text.
    EXPECT_EQ(ParseEase(EaseName(e)), e);
  }
  // Parsing ignores case and hyphens, and an unknown name gives an empty optional rather than a
  // default curve.
  EXPECT_EQ(ParseEase("in-out-sine"), Ease::InOutSine);
  EXPECT_EQ(ParseEase("outback"), Ease::OutBack);
  EXPECT_FALSE(ParseEase("InOutWobble").has_value());
}

// ----------------------------------------------------------------- sampling

TEST_F(TweenTest, ValueAtSampleTimesFollowsTheEase) {
  struct Case {
    Ease ease;
    double at;
    // Eased progress, not elapsed time; it may pass 1, as OutBack does.
    float fraction;
  };
  const std::vector<Case> cases = {
      {Ease::Linear, 0.25, 0.25f},          {Ease::InOutSine, 0.25, 0.1464466f},
      {Ease::InOutSine, 0.5, 0.5f},         {Ease::InQuad, 0.5, 0.25f},
      {Ease::InOutQuad, 0.75, 0.875f},      {Ease::OutBack, 0.5, 1.0876975f},
      {Ease::OutBounce, 0.25, 0.47265625f}, {Ease::Linear, 1.0, 1.0f},
  };
  for (const auto& c : cases) {
    Object* o = world.CreateObject("Mover");
    o->SetLocalPosition({2, 1});
    // With a length of 1 s, the sample time in seconds is also the progress. From (2, 1) the move
    // spans +4 and -4, so OutBack at 0.5 puts x at 2 + 4 * 1.0877 = 6.35, beyond the target of 6.
    Tween::MoveLocal(o, {6, -3}, 1.0f).SetEase(c.ease);
    Run(c.at);
    EXPECT_NEAR(o->localPosition().x, 2 + 4 * c.fraction, kTol) << EaseName(c.ease) << " at " << c.at;
    EXPECT_NEAR(o->localPosition().y, 1 - 4 * c.fraction, kTol) << EaseName(c.ease) << " at " << c.at;
    Tween::Kill(o);
    world.Destroy(o);
    // Each case gets a new object and a restarted clock, so no sample depends on the one before.
    Time::Reset();
  }
}

TEST_F(TweenTest, EachKindDrivesItsProperty) {
  Object* parent = world.CreateObject("Parent");
  parent->SetLocalPosition({10, 0});
  Object* child = world.CreateObject("Child", parent);
  auto* ui = box->AddComponent<FakeUi>();
  float value = 0;
  Color tint{};
  // Move works in world space: the child starts at world (10, 0) through its parent, so local x
  // has to go only from 0 to 2.
  Tween::Move(child, {12, 4}, 1);
  Tween::Scale(box, {3, 0.5f}, 1);
  Tween::Anchored(box, {100, -50}, 1);
  Tween::Tint(box, Color{0, 0, 1, 0.5f}, 1);
  Tween::Value(1.0f, 3.0f, 1, [&](float v) { value = v; });
  Tween::Value(Color::Black(), Color::White(), 1, [&](Color c) { tint = c; });
  // Stops at the midpoint, where each property must be the average of its start and end; scale y,
  // for example, is (1 + 0.5) / 2 = 0.75.
  Run(0.5);
  EXPECT_NEAR(child->position().x, 11, kTol);  // world: halfway from 10 to 12
  EXPECT_NEAR(child->localPosition().y, 2, kTol);
  EXPECT_NEAR(box->localScale().x, 2, kTol);
  EXPECT_NEAR(box->localScale().y, 0.75f, kTol);
  EXPECT_NEAR(ui->anchored.x, 50, kTol);
  EXPECT_NEAR(ui->color.r, 0.5f, kTol);
  EXPECT_NEAR(ui->color.a, 0.75f, kTol);
  EXPECT_NEAR(value, 2, kTol);
  EXPECT_NEAR(tint.g, 0.5f, kTol);
  Run(0.5);
  EXPECT_NEAR(child->position().x, 12, kTol);
  EXPECT_NEAR(ui->anchored.y, -50, kTol);
  // The six tweens have finished and left the active count by themselves, with no Kill.
  EXPECT_EQ(tween.ActiveCount(), 0);
  // No hook on the object: nothing starts.
  EXPECT_FALSE(Tween::Anchored(child, {1, 1}, 1).IsActive());
}

TEST_F(TweenTest, RotationGoesTheShortWayUnlessAskedToTurnBy) {
  box->SetLocalRotation(300);
  Tween::RotateLocal(box, 60, 2).SetEase(Ease::Linear);  // 300 -> 420: through 360, not back through 180
  Run(1);
  // 360 and 0 are the same heading, so the remainder is compared and not the raw angle.
  EXPECT_NEAR(std::fmod(box->localRotation(), 360.0f), 0, kTol);
  Run(1);
  // The stored angle may be 420 instead of 60; wrapping the difference removes whole turns.
  EXPECT_NEAR(WrapAngle(box->localRotation() - 60), 0, kTol);

  Object* wheel = world.CreateObject("Wheel");
  // A relative turn keeps its full amount: 720 means two revolutions, where a shortest-path turn
  // would not move at all.
  Tween::RotateBy(wheel, 720, 2);
  Run(1);
  EXPECT_NEAR(wheel->localRotation(), 360, kTol);
  Run(1);
  EXPECT_NEAR(wheel->localRotation(), 720, kTol);
}

TEST_F(TweenTest, MoveByIsRelativeToWhereTheObjectIsWhenItStarts) {
  box->SetLocalPosition({1, 1});
  Tween::MoveLocalBy(box, {-0.07f, 0}, 0.035f).SetEase(Ease::InOutSine);
  // Adds its offset to wherever the box is once the delay is over: 1, then 0.93, then back to 1.
  // Taking the start at creation would end at 1.07. Each leg lasts 2.1 frames, so landing must not
  // depend on a frame falling exactly on the end.
  Tween::MoveLocalBy(box, {0.07f, 0}, 0.035f).SetDelay(0.035f).SetEase(Ease::InOutSine);
  Run(0.2);
  EXPECT_NEAR(box->localPosition().x, 1, kTol);  // a recoil returns home
}

// ----------------------------------------------------------------- delay

TEST_F(TweenTest, DelayHoldsTheStartAndReadsTheStartValueAfterIt) {
  Tween::MoveLocal(box, {10, 0}, 1).SetDelay(0.5f);
  Run(0.25);
  box->SetLocalPosition({4, 0});  // moved by someone else during the delay
  // Half a second has now passed and the delay is just used up, so the box must still be where it
  // was put.
  Run(0.25);
  EXPECT_NEAR(box->localPosition().x, 4, kTol);
  Run(0.5);
  EXPECT_NEAR(box->localPosition().x, 7, kTol);  // halfway from 4, not from 0
  Run(0.5);
  EXPECT_NEAR(box->localPosition().x, 10, kTol);
}

// ----------------------------------------------------------------- loops

TEST_F(TweenTest, PingPongForeverTurnsOnSchedule) {
  // A horizontal lift with range 4, speed 2, going left first: 2 s a leg.
  box->SetLocalPosition({0, 5});
  std::vector<int> turnFrames;
  auto h = Tween::MoveLocal(box, {-4, 5}, 2)
               .SetEase(Ease::InOutSine)
               .SetLoops(-1, LoopType::PingPong)
               .OnStepComplete([&] { turnFrames.push_back(static_cast<int>(Time::frameCount())); });
  bool completed = false;
  // Callbacks can be added through the handle after the start; this one must not run, because an
  // endless tween has no completion.
  h.OnComplete([&] { completed = true; });
  Run(1);
  EXPECT_NEAR(box->localPosition().x, -2, kTol);
  Run(1);
  EXPECT_NEAR(box->localPosition().x, -4, kTol);
  Run(1);
  EXPECT_NEAR(box->localPosition().x, -2, kTol);
  Run(1);
  EXPECT_NEAR(box->localPosition().x, 0, kTol);
  Run(2);
  EXPECT_NEAR(box->localPosition().x, -4, kTol);
  Run(0.5);
  // Half a second into a 2 s leg is progress 0.25, which InOutSine maps to 0.146, so x is about
  // -3.41.
  EXPECT_NEAR(box->localPosition().x, -4 + 4 * 0.1464466f, kTol);  // the way back eases out of the turn
  EXPECT_EQ(turnFrames, (std::vector<int>{119, 239, 359}));        // frames 120, 240, 360 (0-based count)
  EXPECT_EQ(box->localPosition().y, 5);
  EXPECT_TRUE(h.IsActive());
  // A loop is one leg, not a round trip: 6.5 s at 2 s a leg makes three.
  EXPECT_EQ(h.CompletedLoops(), 3);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, LoopCountsEndWhereTheyShould) {
  struct Case {
    int loops;
    LoopType type;
    float endX;
    int steps;
  };
  // A ping-pong with an even number of legs finishes at its start, an odd one at its target; a
  // restart finishes at the target whatever the count.
  const std::vector<Case> cases = {
      {1, LoopType::Restart, 10, 1},
      {3, LoopType::Restart, 10, 3},
      {2, LoopType::PingPong, 0, 2},
      {3, LoopType::PingPong, 10, 3},
  };
  for (const auto& c : cases) {
    Object* o = world.CreateObject("Looper");
    int steps = 0, completions = 0;
    Tween::MoveLocal(o, {10, 0}, 1)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    // Stops half a second before the end: 3 loops run for 2.5 s, which completes two steps and
    // leaves the third in its middle.
    Run(c.loops - 0.5);
    // Halfway through the last loop: restarts run forward again, ping-pong legs alternate.
    bool back = c.type == LoopType::PingPong && (c.loops - 1) % 2 == 1;
    // The middle is x = 5 in either direction, so the direction serves only to label a failure.
    EXPECT_NEAR(o->localPosition().x, 5, kTol) << c.loops << (back ? " back" : " forward");
    EXPECT_EQ(steps, c.loops - 1);
    // Runs well past the end so that a repeated step or completion would show up in the counts.
    // The last loop counts as a step too, which is why a single loop gives one.
    Run(3);
    EXPECT_NEAR(o->localPosition().x, c.endX, kTol) << c.loops;
    EXPECT_EQ(steps, c.steps) << c.loops;
    EXPECT_EQ(completions, 1) << c.loops;
    world.Destroy(o);
  }
  EXPECT_EQ(tween.ActiveCount(), 0);
}

// ----------------------------------------------------------------- completion

TEST_F(TweenTest, CompletionFiresOnceByFunctionAndByMethodName) {
  auto* counter = box->AddComponent<DoneCounter>();
  Object* other = world.CreateObject("Other");
  auto* messaged = other->AddComponent<DoneCounter>();
  int calls = 0;
  auto h = Tween::Scale(box, {2, 2}, 0.5f).OnComplete([&] { ++calls; });
  // Names a method on one given component, while the message form below is given just the object
  // and finds the component that has the method.
  Tween::MoveLocal(box, {1, 1}, 0.5f).OnComplete(counter, "Done");
  Tween::MoveLocal(other, {1, 1}, 0.25f).OnCompleteMessage(other, "Done");
  // 0.4 s lies between the two lengths, so only the 0.25 s tween may have reported.
  Run(0.4);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(messaged->done, 1);
  Run(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(counter->done, 1);
  EXPECT_FALSE(h.IsActive());
  Run(1);
  h.Kill(true);  // stale: no second call
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(counter->done, 1);
}

TEST_F(TweenTest, ZeroLengthTweenLandsAtOnce) {
  int calls = 0;
  // With no duration there are no legs to alternate: the tween goes to its target and completes
  // once, where endless looping would otherwise never finish.
  Tween::MoveLocal(box, {3, 3}, 0).SetLoops(-1, LoopType::PingPong).OnComplete([&] { ++calls; });
  Run(kFrame);
  EXPECT_EQ(box->localPosition(), (Vec2{3, 3}));
  EXPECT_EQ(calls, 1);
}

// ----------------------------------------------------------------- kill

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
  Object* other = world.CreateObject("Other");
  int calls = 0;
  Tween::MoveLocal(box, {10, 0}, 1).OnComplete([&] { ++calls; });
  Tween::Scale(box, {2, 2}, 1);
  Tween::MoveLocal(other, {10, 0}, 1).SetLoops(2, LoopType::PingPong).OnComplete([&] { ++calls; });
  Run(0.5);
  EXPECT_TRUE(Tween::IsTweening(box));
  // Kill returns how many tweens it stopped, here the move and the scale; the tween on the other
  // object keeps running.
  EXPECT_EQ(Tween::Kill(box), 2);
  EXPECT_FALSE(Tween::IsTweening(box));
  // Long enough for the killed move to have finished, proving that it neither moves the box nor
  // reports completion.
  Run(1);
  EXPECT_NEAR(box->localPosition().x, 5, kTol);
  EXPECT_EQ(calls, 0);
  // Passing true jumps to the end of the whole loop sequence, not of the current leg, and fires
  // OnComplete.
  EXPECT_EQ(Tween::Kill(other, true), 1);
  EXPECT_NEAR(other->localPosition().x, 0, kTol);  // there and back: the end is the start
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tween.ActiveCount(), 0);
}

TEST_F(TweenTest, QuickTapKillsThePressAndEndsExactlyAtRest) {
  // The button feedback: every press and release first stops the button's tweens.
  box->SetLocalScale({2, 2});
  Tween::Scale(box, {1.8f, 1.8f}, 0.08f);
  // Two of the press's 4.8 frames have run, leaving the scale near 1.92; the release must start
  // from there.
  Run(2 * kFrame);
  Tween::Kill(box);
  Tween::Scale(box, {2, 2}, 0.08f);
  Run(0.2);
  // Compared without tolerance: any leftover would add up over repeated taps.
  EXPECT_EQ(box->localScale(), (Vec2{2, 2}));
}

TEST_F(TweenTest, TweenOnADestroyedObjectEndsSilently) {
  int calls = 0;
  float value = 0;
  Tween::MoveLocal(box, {10, 0}, 1).OnComplete([&] { ++calls; });
  // A value tween has no object of its own, so SetTarget is what ties its life to the box.
  Tween::Value(0.0f, 1.0f, 1, [&](float v) { value = v; }).SetTarget(box).OnComplete([&] { ++calls; });
  Run(0.5);
  world.Destroy(box);
  Run(1);
  EXPECT_EQ(calls, 0);
  // The tolerance is a little over one frame of progress, 1/60 or about 0.017.
  EXPECT_NEAR(value, 0.5f, 0.02f);
  EXPECT_EQ(tween.ActiveCount(), 0);
}

TEST_F(TweenTest, ASingleSceneLoadEndsUntiedValueTweensOnly) {
  world.SetBuildScenes({"A", "B"});
  // The scenes are built empty, so only the load itself affects the tweens.
  world.SetSceneBuilder([](World&, const SceneInfo&) {});
  Object* kept = world.CreateObject("Kept");
  world.DontDestroyOnLoad(kept);
  float loose = 0, tied = 0;
  Tween::Value(0.0f, 1.0f, 1, [&](float v) { loose = v; });
  Tween::Value(0.0f, 1.0f, 1, [&](float v) { tied = v; }).SetTarget(kept);
  Tween::MoveLocal(kept, {1, 0}, 1);
  Tween::MoveLocal(box, {1, 0}, 1);
  Run(0.5);
  world.LoadScene("B");  // at the end of the next frame
  Run(1);
  // The loose tween still gets the frame in which the load happens: 31/60, about 0.517, and then
  // it stops.
  EXPECT_NEAR(loose, 0.5f + 1 / 60.0f, kTol);
  // Tied to an object that survives the load, this one runs to its exact end.
  EXPECT_EQ(tied, 1);
  EXPECT_EQ(kept->localPosition().x, 1);
  EXPECT_EQ(tween.ActiveCount(), 0);
}

// A platform moved by a tween in the physics step carries a box standing on
// it with no frame of lag; moved after the updates it would run a frame ahead.
TEST_F(TweenTest, PhysicsStepTweenCarriesWhatRidesOnAKinematicBody) {
  PhysicsWorld physics(world);
  world.AddSystem(&physics);
  struct Case {
    bool inStep;
    float most = 0;  // largest change of the box's offset from the platform
  } runs[] = {{true}, {false}};
  for (Case& r : runs) {
    Object* platform = world.CreateObject("Platform");
    platform->AddComponent<Rigidbody2D>()->bodyType = BodyType::kKinematic;
    platform->AddComponent<BoxCollider2D>()->size = {6, 0.5f};
    Object* rider = world.CreateObject("Rider");
    // The half heights add up to 0.5, so the rider starts 0.05 above contact and drops onto the
    // platform.
    rider->SetPosition({0, 0.55f});
    // Without this a tilting box would shift its offset and blur the measurement.
    rider->AddComponent<Rigidbody2D>()->fixedRotation = true;
    auto* feet = rider->AddComponent<BoxCollider2D>();
    feet->size = {0.5f, 0.5f};
    feet->friction = 1;
    Run(0.5);  // settles
    // Taken after settling, so the resting contact gap does not count as lag.
    const Vec2 offset = rider->position() - platform->position();
    Tween::Move(platform, {8, 0}, 4).SetEase(Ease::InOutSine).SetPhysicsStep(r.inStep);
    // 240 frames are the full 4 s of the move, so the peak speed in the middle is included.
    for (int k = 0; k < 240; ++k) {
      world.Frame(kFrame);
      Vec2 d = rider->position() - platform->position() - offset;
      r.most = std::max(r.most, std::hypot(d.x, d.y));
    }
    EXPECT_NEAR(platform->position().x, 8, kTol);
    world.Destroy(platform);
    world.Destroy(rider);
    // A frame between the passes separates the old pair from the next one, built in the same
    // place.
    world.Frame(kFrame);
  }
  EXPECT_LT(runs[0].most, 0.005f) << "in the step: the box stays where it stands";
  // InOutSine peaks at pi/2 times the average speed: 8 / 4 * 1.57 = 3.14 units a second, or 0.052
  // a frame. The limit sits just below that, and the in-step limit is about a tenth of it.
  EXPECT_GT(runs[1].most, 0.04f) << "after the updates: a frame of the platform's travel apart";
  // The physics world is a local and dies before the fixture's world, which must not keep a
  // pointer to it.
  world.RemoveSystem(&physics);
}

// ----------------------------------------------------------------- time

TEST_F(TweenTest, UnscaledRunsAtTimeScaleZeroWhileScaledStops) {
  Object* other = world.CreateObject("Other");
  Tween::MoveLocal(box, {10, 0}, 1).SetUnscaled();
  Tween::MoveLocal(other, {10, 0}, 1);
  Time::SetTimeScale(0);
  Run(0.5);
  EXPECT_NEAR(box->localPosition().x, 5, kTol);
  EXPECT_EQ(other->localPosition().x, 0);
  Time::SetTimeScale(0.5f);
  Run(0.5);
  EXPECT_NEAR(box->localPosition().x, 10, kTol);
  // Half a second at scale 0.5 is 0.25 s of tween time. Reaching exactly a quarter of the way also
  // shows that a tween with no ease set runs linearly.
  EXPECT_NEAR(other->localPosition().x, 2.5f, kTol);
}

// ----------------------------------------------------------------- shake

TEST_F(TweenTest, ShakeSwingsWithinADecayingEnvelopeAndEndsAtTheStart) {
  box->SetLocalRotation(15);
  box->SetLocalPosition({3, 4});
  Object* cam = world.CreateObject("Camera");
  cam->SetLocalPosition({3, 4});
  Tween::ShakeRotation(box, 1, 10, 10, 90);
  Tween::ShakePosition(cam, 1, 0.5f, 10, 90);
  float firstHalf = 0, secondHalf = 0, posPeak = 0;
  for (int f = 1; f <= 60; ++f) {
    world.Frame(kFrame);
    float off = std::fabs(box->localRotation() - 15);
    // At frame 30 the bound is 10 * (1 - 0.4) = 6 degrees, and at frame 60 it is 1.
    float envelope = 10 * (1 - (f / 60.0f - 0.1f));  // one swing behind the linear decay
    EXPECT_LE(off, envelope + kTol) << "frame " << f;
    (f <= 30 ? firstHalf : secondHalf) = std::max(f <= 30 ? firstHalf : secondHalf, off);
    posPeak = std::max(posPeak, Vec2::Distance(cam->localPosition(), {3, 4}));
  }
  // A shake that did nothing would satisfy the envelope, so a minimum swing is required too.
  EXPECT_GT(firstHalf, 3.0f);
  EXPECT_LT(secondHalf, firstHalf);
  EXPECT_GT(posPeak, 0.1f);
  EXPECT_LE(posPeak, 0.5f + kTol);
  EXPECT_FLOAT_EQ(box->localRotation(), 15);
  // The camera must return to its start exactly, or repeated shakes would make it drift.
  EXPECT_EQ(cam->localPosition(), (Vec2{3, 4}));
  EXPECT_EQ(tween.ActiveCount(), 0);
}

// ----------------------------------------------------------------- callbacks

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  // A marker walk whose completion starts the next walk, and a pulse killed from a turn.
  Object* pulse = world.CreateObject("Pulse");
  int turns = 0;
  Tween::Scale(pulse, {1, 1.07f}, 0.25f).SetLoops(-1, LoopType::PingPong).OnStepComplete([&] {
    // Kills the tween from inside its own callback, at the second 0.25 s turn, so the system must
    // cope with an entry ending while it is being advanced.
    if (++turns == 2) Tween::Kill(pulse);
  });
  Tween::MoveLocal(box, {1, 0}, 0.5f).OnComplete([&] {
    Tween::MoveLocal(box, {1, 1}, 0.5f).OnComplete([&] { Tween::MoveLocal(box, {0, 1}, 0.5f); });
  });
  Run(0.5);
  EXPECT_NEAR(box->localPosition().x, 1, kTol);
  EXPECT_EQ(box->localPosition().y, 0);  // a tween made in a callback starts on the next frame
  // The second walk gets exactly its 30 frames here, so starting on the next frame costs it no
  // time.
  Run(0.5);
  EXPECT_EQ(box->localPosition(), (Vec2{1, 1}));
  Run(0.5);
  EXPECT_NEAR(box->localPosition().x, 0, kTol);
  // A full second after the kill the count is still 2.
  EXPECT_EQ(turns, 2);
  EXPECT_FALSE(Tween::IsTweening(pulse));
  EXPECT_EQ(tween.ActiveCount(), 0);
}

TEST_F(TweenTest, HandlesGoStaleAndSlotsAreReused) {
  auto a = Tween::MoveLocal(box, {1, 0}, 0.1f);
  Run(0.2);
  EXPECT_FALSE(a.IsActive());
  auto b = Tween::MoveLocal(box, {2, 0}, 1);
  a.Kill();  // stale: must not touch b, which may sit in a's slot
  a.SetEase(Ease::OutBounce);
  EXPECT_TRUE(b.IsActive());
  TweenHandle none;
  EXPECT_FALSE(none.IsActive());
  // Setters on an empty handle do nothing and still return a handle, so chains need no check.
  none.SetEase(Ease::InQuad).Kill();
  // A null object starts nothing and gives the same kind of inactive handle.
  EXPECT_FALSE(Tween::MoveLocal(nullptr, {1, 1}, 1).IsActive());
}

TEST(TweenFallbackTest, AWorldWithoutATweenSystemGetsOneOnFirstUse) {
  Time::Reset();
  World w;
  Object* o = w.CreateObject("Lonely");
  // No Tween was constructed here; the call reaches the world through the object and adds the
  // system to it.
  Tween::MoveLocal(o, {6, 0}, 1);
  for (int i = 0; i < 30; ++i) w.Frame(kFrame);
  EXPECT_NEAR(o->localPosition().x, 3, kTol);
  EXPECT_NE(w.GetSystem<Tween>(), nullptr);
}

}  // namespace
}  // namespace engine
