// Springs, cannons, lifts, bars, bridges and the character's lean, on small
// Tiled maps (tests/fixtures/levels/mech_*.tmj, written by
// mechanism_fixtures.py) with the real prefabs, physics and keys: the
// character is run, or held in place and moved by hand where a case needs
// exact entries and exits.
#include "creature_world.h"
#include "support/run_game.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/level/bridge.h"
#include "game/level/canon.h"
#include "game/level/level_map.h"
#include "game/level/rotater.h"
#include "game/level/springs.h"
#include "game/player/player_controller.h"
#include "game/player/player_crosswalk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace game {
namespace {

using engine::Input;
using engine::Object;
using engine::Vec2;
using testsupport::LevelAssets;

constexpr double kStep = 1.0 / 60;

// The creatures' level world (real prefabs, physics, game and sound managers)
// on mech_*.tmj maps, with keys and a few handles of its own.
class Mechanisms : public creaturetest::CreatureWorld {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    // Made up front: systems are not added from inside a frame's loop over them.
    engine::Tween::For(nullptr);
    engine::AnimatorSystem::For(world);
  }

  /// Imports mech_<name>.tmj as Level_1 and runs the first frame (every Start).
  void Load(const std::string& name) { LoadFile("mech_" + name + ".tmj"); }
  void LoadFile(const std::string& fixture) {
    assets.UseMap(fixture, "Level_1.tmj");
    player = ImportLevelMap(world, assets.Level("Level_1.tmj"), "Level_1").player->GetComponent<PlayerController>();
    Frame();
  }
  /// One frame, with `down` pressed and `up` released at its start.
  void Frame(const std::string& down = {}, const std::string& up = {}) {
    Input::BeginFrame();
    if (!down.empty()) Input::KeyDown(down);
    if (!up.empty()) Input::KeyUp(up);
    world.Frame(kStep);
  }

  Object& Self() const { return player->object(); }
  engine::Rigidbody2D& Body() const { return *player->rig(); }
  /// Holds the character still in mid-air at `at` (no gravity, no speed).
  void Hold(Vec2 at) {
    Body().SetGravityScale(0);
    Body().SetVelocity({0, 0});
    Body().SetPosition(at);
  }
};

// ------------------------------------------------------------------ springs

// One push per entry into the area, none again within the cool-down; a
// waterspout's first push has none. The character is held in the air and
// moved in and out of each area by hand.
TEST_F(Mechanisms, SpringsPushOncePerEntryAndCoolDown) {
  Load("springs");
  struct Case {
    const char* spring;
    std::vector<double> reentries;  ///< seconds after its previous entry that it comes back in
    std::vector<bool> pushed;       ///< whether each re-entry pushes
  };
  const Case cases[] = {
      {"spring", {0.2, 0.15, 0.5}, {false, true, true}},
      {"giraffe", {0.05, 0.1, 0.15}, {false, true, true}},
      {"waterspout", {0.05, 0.05, 0.2, 0.35}, {true, false, false, true}},
  };
  const float push = 750 * kStep / 0.6875;  // the velocity one push gives
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spring);
    Object* spring = Named(c.spring);
    ASSERT_NE(spring, nullptr);
    // Its middle 0.7 above the ground: feet clear of it, pickup area over the spring's.
    const Vec2 in = spring->position() - Vec2{0, 0.3f}, out = in - Vec2{3, 0};
    // Enters; a push given in the step's trigger call shows in the next step's velocity.
    auto enter = [&] {
      Hold(in);
      Frame();
      Hold(in);
      Frame();
      return Body().velocity().y;
    };
    Hold(out);
    Frames(3);
    EXPECT_NEAR(enter(), push, 0.05) << "the first entry";
    for (size_t i = 0; i < c.reentries.size(); ++i) {
      // Out (the exit is seen after the first step), back in `reentries[i]` after the last entry.
      const int away = static_cast<int>(std::lround(c.reentries[i] / kStep)) - 2;
      for (int k = 0; k < away; ++k) {
        Hold(out);
        Frame();
      }
      EXPECT_EQ(enter() > push / 2, c.pushed[i]) << "re-entry " << i << ", " << c.reentries[i] << " s on";
    }
    // Cooled down: one push, and staying inside (held still) gives no more.
    for (int k = 0; k < 30; ++k) {
      Hold(out);
      Frame();
    }
    EXPECT_NEAR(enter(), push, 0.05);
    for (int k = 0; k < 40; ++k) {
      Hold(in);
      Frame();
      EXPECT_EQ(Body().velocity().y, 0) << "frame " << k << " inside";
    }
    Hold(out);
    Frames(30);
  }
}

// ------------------------------------------------------------------ cannon

TEST_F(Mechanisms, CannonFiresAlongItsMuzzleAndLocksJumpsTillJustAfter) {
  Load("cannon");
  gm->Play();
  for (const char* name : {"cannon", "steep"}) {
    SCOPED_TRACE(name);
    Object* cannon = Named(name);
    auto* canon = cannon->GetComponent<Canon>();
    int frames = 0;
    while (!player->isInCannon && frames++ < 600) Frame();
    ASSERT_TRUE(player->isInCannon) << "it ran into the cannon";
    EXPECT_FALSE(canon->coll1->enabled()) << "the entry closes behind it";
    Seconds(0.1);
    Frame();
    EXPECT_FALSE(Self().activeSelf()) << "swallowed";
    EXPECT_TRUE(canon->penguinHead->activeSelf()) << "its head shows in the barrel";
    EXPECT_TRUE(canon->isRotate);

    // Inside, the jump button does nothing.
    player->Jump();
    EXPECT_FALSE(player->isJumpHold);
    Seconds(0.7);  // the barrel swings
    const float muzzle = canon->FirePoint->rotation() * 3.14159265f / 180;
    const Vec2 mouth = canon->FirePoint->position();
    Frame("Right");
    ASSERT_TRUE(Self().activeSelf());
    EXPECT_FLOAT_EQ(Self().rotation(), 0) << "upright";
    EXPECT_NEAR(Vec2::Distance(Self().position(), mouth), 0, 1e-4) << "out of the muzzle";
    Frame({}, "Right");
    // The push along the muzzle and one step of gravity.
    const float dv = canon->force * kStep / 0.6875f;
    const Vec2 v = Body().velocity();
    EXPECT_NEAR(v.x, dv * std::cos(muzzle), 0.02);
    EXPECT_NEAR(v.y, dv * std::sin(muzzle) - 9.81f * 3 * kStep, 0.02);
    EXPECT_FLOAT_EQ(Self().rotation(), 0) << "upright";
    const float x1 = Self().position().x;
    const int64_t step1 = engine::Time::stepCount();
    EXPECT_FALSE(canon->penguinHead->activeSelf());
    EXPECT_TRUE(player->isCannonFiring) << "no run until it lands";

    // Jumps stay locked for 0.2 s after the shot, then the lock lifts.
    Frames(4);
    player->Jump();
    EXPECT_FALSE(player->isJumpHold) << "0.1 s after the shot";
    Seconds(0.1);
    Frame();
    EXPECT_FALSE(player->isInCannon);
    player->Jump();
    EXPECT_TRUE(player->isJumpHold) << "0.2 s after the shot";
    player->JumpOff();

    // It flies its arc at the shot's own speed across, without running, lands and runs on; the
    // cannon stays spent.
    while (engine::Time::stepCount() - step1 < 30) Frame();
    EXPECT_NEAR(Self().position().x - x1, v.x * 30 * kStep, 1e-3) << "no run during the flight";
    frames = 0;
    while (!player->isGrounded && frames++ < 240) Frame();
    EXPECT_FALSE(player->isCannonFiring);
    EXPECT_FALSE(canon->coll1->enabled()) << "spent for good";
  }
}

// The cannon and the game manager hold the character by handle: a character
// destroyed while swallowed is gone for them, and the cannon fires nothing.
TEST_F(Mechanisms, ACharacterDestroyedInsideTheCannonIsGoneForItAndTheGame) {
  Load("cannon");
  gm->Play();
  int frames = 0;
  while (!player->isInCannon && frames++ < 600) Frame();
  ASSERT_TRUE(player->isInCannon);
  world.Destroy(&Self());
  player = nullptr;
  Seconds(3);  // past the cannon's fuse
  EXPECT_EQ(gm->player(), nullptr);
}

// ------------------------------------------------------------------ lifts

/// Where an eased ping-pong of legs of `leg` seconds is after `t` seconds: 0 at
/// its start, 1 at its far end.
float PingPong(double t, double leg) {
  double legs = t / leg;
  double u = legs - std::floor(legs);
  double f = (1 - std::cos(3.14159265358979 * u)) / 2;
  return static_cast<float>(static_cast<int64_t>(std::floor(legs)) % 2 ? 1 - f : f);
}

TEST_F(Mechanisms, LiftsGlideEasedThereAndBackForEver) {
  Load("lifts");
  Object* h = Named("horizontal");
  Object* v = Named("vertical");
  Object* still = Named("still");
  // Placed at (20, 8) and (40, 8); range 4, speed 2, first leg left or down: 2 s a leg. The
  // vertical one starts 2 above its place. Both move from the first physics step on.
  double t = kStep;
  for (int k = 0; k < 8 * 60; ++k, t += kStep) {
    const float f = PingPong(t, 2);
    ASSERT_NEAR(h->position().x, 20 - 4 * f, 1e-3) << "t " << t;
    ASSERT_NEAR(v->position().y, 10 - 4 * f, 1e-3) << "t " << t;
    ASSERT_EQ(h->position().y, 8);
    ASSERT_EQ(v->position().x, 40);
    ASSERT_EQ(still->position(), (Vec2{60, 8}));
    Frame();
  }
}

// Standing on a lift, the character stays where it stands on it, frame
// after frame, up and down and sideways: no slide, no bounce.
TEST_F(Mechanisms, CharacterRidesLiftsWithoutSlidingOrJitter) {
  Load("lifts");
  for (const char* name : {"horizontal", "vertical"}) {
    SCOPED_TRACE(name);
    Object* lift = Named(name);
    Body().SetVelocity({0, 0});
    Body().SetPosition(lift->position() + Vec2{0.3f, 0.75f});
    Frames(20);  // settles onto it
    const Vec2 offset = Self().position() - lift->position();
    for (int k = 0; k < 300; ++k) {
      Frame();
      Vec2 d = Self().position() - lift->position();
      ASSERT_TRUE(player->isGrounded) << "frame " << k;
      EXPECT_NEAR(d.x, offset.x, 0.02) << "frame " << k;
      EXPECT_NEAR(d.y, offset.y, 0.01) << "frame " << k;
    }
  }
}

// ------------------------------------------------------------------ rotaters

TEST_F(Mechanisms, RotatersSpinOrSwingAsPlaced) {
  Load("rotaters");
  // The spinning kinds turn a fixed angle every physics step (speed 0 counts as 1).
  struct Spin {
    const char* name;
    float perStep;
  };
  const Spin spins[] = {{"cw2", -2}, {"cw0", -1}, {"acw", 1.5f}};
  // The swinging kinds: where each leg ends, and how long a leg takes.
  struct Swing {
    const char* name;
    float from, to, seconds;
  };
  const Swing swings[] = {{"tofro30", 30, -30, 1}, {"tofro300", -60, 60, 2}, {"anti0", 0, -90, 3}};
  for (const Swing& s : swings) EXPECT_FLOAT_EQ(Named(s.name)->GetComponent<Rotater>()->duration(), s.seconds) << s.name;

  float before[3];
  for (int i = 0; i < 3; ++i) before[i] = Named(spins[i].name)->rotation();
  Frames(10);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Named(spins[i].name)->rotation() - before[i], 10 * spins[i].perStep, 1e-3) << spins[i].name;
  const float wheel = Named("wheel")->rotation();
  Frames(60);
  EXPECT_NEAR(Named("wheel")->rotation() - wheel, 30, 1e-3) << "RotateAround: half a degree a frame";

  // Every frame from the start (the swings began with the first physics step), eased there and back.
  double t = 71 * kStep;
  for (int k = 0; k < 7 * 60; ++k, t += kStep) {
    for (const Swing& s : swings) {
      const float angle = std::remainder(Named(s.name)->rotation(), 360.0f);
      ASSERT_NEAR(angle, s.from + (s.to - s.from) * PingPong(t, s.seconds), 0.05) << s.name << ", t " << t;
    }
    Frame();
  }
}

// On a swinging bar the character stays put on it and leans with it.
TEST_F(Mechanisms, CharacterRidesASwingingBarLeaningWithIt) {
  Load("rotaters");
  Object* bar = Named("ride");
  Body().SetVelocity({0, 0});
  Body().SetPosition(bar->position() + Vec2{0.2f, 0.8f});
  Frames(30);
  const Vec2 onBar = bar->InverseTransformPoint(Self().position());
  float most = 0;
  for (int k = 0; k < 240; ++k) {
    Frame();
    Vec2 now = bar->InverseTransformPoint(Self().position());
    ASSERT_TRUE(player->isGrounded) << "frame " << k;
    EXPECT_NEAR(now.x, onBar.x, 0.01) << "frame " << k;
    EXPECT_NEAR(now.y, onBar.y, 0.01) << "frame " << k;
    EXPECT_NEAR(Self().rotation(), bar->rotation(), 1) << "frame " << k;
    most = std::max(most, std::fabs(Self().rotation()));
  }
  EXPECT_GT(most, 12) << "the bar swung it well over";
}

// ------------------------------------------------------------------ bridge

TEST_F(Mechanisms, BridgeShakesAtOnceAndDropsHalfASecondLater) {
  Load("bridge");
  Object* plank = Named("plank0");
  auto* anim = plank->GetComponent<engine::Animator>();
  auto* body = plank->GetComponent<engine::Rigidbody2D>();
  const float y0 = plank->position().y;
  gm->Play();
  int frames = 0;
  while (Sounds("bridge_creak") == 0 && frames++ < 200) Frame();
  ASSERT_EQ(Sounds("bridge_creak"), 1) << "it creaks as the character steps on";
  EXPECT_EQ(anim->CurrentState(), "Shake") << "and shakes at once";
  EXPECT_TRUE(body->isKinematic());
  Seconds(0.5 - kStep);
  EXPECT_TRUE(body->isKinematic()) << "still holding just before half a second";
  EXPECT_FLOAT_EQ(plank->position().y, y0);
  Frame();
  EXPECT_FALSE(body->isKinematic()) << "dropping at half a second";
  EXPECT_FALSE(plank->GetComponent<Bridge>()->enabled());
  Seconds(0.3);
  EXPECT_LT(plank->position().y, y0 - 0.3f);
  // A fallen plank takes no more steps: nothing creaks again.
  const int creaks = Sounds("bridge_creak");
  plank->SendMessage("Work");
  EXPECT_EQ(Sounds("bridge_creak"), creaks);
}

// ------------------------------------------------------------------ the lean

// The character leans with the ground up to 2 units below its middle and
// stands upright above that, in the air and on the flat.
TEST_F(Mechanisms, CharacterLeansWithASlopeWithinTwoUnits) {
  LoadFile("player_slope.tmj");
  // The 45-degree slope rises over x 10..11 from y 3, the gentle one over x 22..24.
  struct Case {
    Vec2 at;
    float lean;
  };
  const Case cases[] = {{{10.5f, 3.5f + 1.9f}, 45}, {{10.5f, 3.5f + 2.1f}, 0}, {{23, 3.5f + 1.5f}, 26.565f},
                        {{7, 3 + 1.9f}, 0},           {{10.5f, 12}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at (" << c.at.x << ", " << c.at.y << ")");
    for (int k = 0; k < 20; ++k) {
      Hold(c.at);
      Frame();
    }
    EXPECT_NEAR(Self().rotation(), c.lean, 0.01);
  }
  // Running over the hill it leans up, stands on the top, leans down.
  Body().SetGravityScale(3);
  Body().SetPosition({5, 3.6f});
  Frames(10);
  gm->Play();
  float up = 0, down = 0;
  for (int k = 0; k < 180; ++k) {
    Frame();
    up = std::max(up, Self().rotation());
    down = std::min(down, Self().rotation());
  }
  EXPECT_NEAR(up, 45, 0.01);
  EXPECT_NEAR(down, -45, 0.01);
  EXPECT_GT(Self().position().x, 16) << "past the hill";
}

}  // namespace
}  // namespace game

// ------------------------------------------------------------------ jump blocker

namespace blocker {

using testsupport::LevelAssets;
using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

// The whole game on mech_blocker.tmj: the blocker (x 10..12) takes the jumps
// away but not the shots; the desktop restart key reloads the level, and
// with it the jumps.
TEST(JumpBlocker, NoJumpsAfterItButShotsUntilTheLevelReloads) {
  LevelAssets assets("blocker");
  assets.UseMap("mech_blocker.tmj", "Level_1.tmj");
  TempDir dir("jump_blocker");
  const std::string script =
      "1 key Up down\n1.05 key Up up\n"  // starts the run with a jump, before the blocker
      "2.9 report " + dir / "a.json" + "\n"
      "3 key Up down\n3.05 key Up up\n"
      "3.2 report " + dir / "b.json" + "\n"
      "3.4 key Right down\n3.45 key Right up\n"
      "3.6 report " + dir / "c.json" + "\n"
      "4 key Space down\n4.05 key Space up\n"
      "5 key Up down\n5.05 key Up up\n"
      "5.2 report " + dir / "d.json" + "\n";
  setenv("CASTLEDASH_ASSETS", assets.root().c_str(), 1);
  auto r = RunGame("--headless --seed 1 --scene Level_1 --seconds 5.5 --data-dir " + (dir / "data") + " --script " +
                   dir.Write("s.txt", script));
  unsetenv("CASTLEDASH_ASSETS");
  ASSERT_EQ(r.status, 0) << r.output;
  auto a = ReadJson(dir / "a.json"), b = ReadJson(dir / "b.json"), c = ReadJson(dir / "c.json"),
       d = ReadJson(dir / "d.json");
  EXPECT_GT(a["player"]["x"].get<double>(), 12) << "past the blocker";
  EXPECT_EQ(a["game"]["stopControl"], 1);
  EXPECT_NEAR(b["player"]["y"].get<double>(), a["player"]["y"].get<double>(), 1e-3) << "the jump key does nothing";
  EXPECT_TRUE(b["player"]["isGrounded"]);
  EXPECT_GT(b["player"]["x"].get<double>(), a["player"]["x"].get<double>() + 1) << "while the run goes on";
  EXPECT_EQ(c["game"]["bullets"].get<int>(), a["game"]["bullets"].get<int>() - 1) << "a shot still goes";
  EXPECT_EQ(c["game"]["stopControl"], 1);
  // Reloaded: a fresh attempt from the start, jumping again.
  EXPECT_EQ(d["game"]["stopControl"], 0);
  EXPECT_LT(d["player"]["x"].get<double>(), 8);
  EXPECT_GT(d["player"]["y"].get<double>(), a["player"]["y"].get<double>() + 1) << "it jumps";
}

}  // namespace blocker
