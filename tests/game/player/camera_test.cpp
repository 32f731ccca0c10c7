// The camera follower (screen shapes, limits, height, widening, the goal's
// zoom-out, smoothing per physics step) and the trailing follower.
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/first_scene.h"
#include "game/core/game_manager.h"
#include "game/level/castle.h"
#include "game/player/camera_follow.h"
#include "game/player/follow_2d_target.h"
#include "game/player/player_animator.h"
#include "game/player/player_controller.h"
#include "game/services/ad_manager.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Object;
using engine::Vec2;

// Tests the followers in a world holding only an ad manager and a player; there is no game manager
// unless a test adds one. MakeCamera builds the camera and its follower, Step runs frames of one
// physics step each, and CamAt reads where the view has got to.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    // The follower derives its view size from the window shape, so the window is fixed here; at
    // 1920 by 1080 a half-height of 5 becomes 5.75.
    engine::Input::SetWindowSize({1920, 1080});
    FirstScene::isWaterLevel = false;
    Castle::isLightActive = false;
    world.CreateObject("Ads")->AddComponent<AdManager>();
    player = world.CreateObject("Player");
    player->AddComponent<PlayerController>()->isUsingJetPack = true;  // never "stuck in the air"
  }
  void TearDown() override {
    world.Clear();
    // The window size and the two flags are global and would carry over into later tests.
    engine::Input::SetWindowSize({1280, 720});
    FirstScene::isWaterLevel = false;
    Castle::isLightActive = false;
  }
  /// A camera of half-height `size` at `at`, with its follower set up by `tune` before it wakes.
  CameraFollow* MakeCamera(float size, Vec2 at = {}, const std::function<void(CameraFollow&)>& tune = {}) {
    Object* o = world.CreateObject("MainCamera");
    o->SetActive(false);
    o->SetPosition(at);
    cam = o->AddComponent<engine::Camera>();
    cam->orthographicSize = size;
    follow = o->AddComponent<CameraFollow>();
    if (tune) tune(*follow);
    o->SetActive(true);
    // This frame already holds one follow step, so a camera returned from here has moved once
    // toward the player.
    Step();
    return follow;
  }
  /// A body animator reporting `running` (its own frame logic stays off).
  PlayerAnimator* MakeAnimator(bool running) {
    Object* body = world.CreateObject("Body", player);
    auto* a = body->AddComponent<PlayerAnimator>();
    // Switched off so that it cannot overwrite the isRunning value set next.
    a->SetEnabled(false);
    a->isRunning = running;
    return a;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
  }
  Vec2 CamAt() const { return cam->object().position(); }

  engine::World world;
  Object* player = nullptr;
  engine::Camera* cam = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(CameraTest, TheScreenShapeSetsTheViewSize) {
  struct Case {
    int w, h;
    float size;
  };
  // The cases sit on the borders between shapes: a square screen counts with 16:9 and gets 5.75,
  // exactly 2:1 already counts as wide and stays at 5, and portrait gets 6.75.
  for (Case c : {Case{1920, 1080, 5.75f}, Case{2340, 1080, 5.0f}, Case{1080, 1920, 6.75f}, Case{1024, 1024, 5.75f},
                 Case{2160, 1080, 5.0f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Input::SetWindowSize({static_cast<float>(c.w), static_cast<float>(c.h)});
    MakeCamera(5);
    EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
    EXPECT_FLOAT_EQ(follow->originalSize(), c.size);
    EXPECT_EQ(CameraFollow::agent, follow);
    // Removed before the next case, so that agent can only be the follower made for that case.
    world.Destroy(&cam->object());
    Step();
  }
}

TEST_F(CameraTest, EachPhysicsStepCoversATenthOfTheWay) {
  player->SetPosition({10, 0});
  MakeCamera(5);  // one step: 0 -> 1.3 toward 13
  EXPECT_NEAR(CamAt().x, 1.3f, 1e-4f);
  // From 1.3 there are 11.7 units left to 13, so the first step adds 1.17; 10.53 are then left and
  // the second adds 1.053.
  world.Frame(2.0 / 60);  // two steps in one frame
  EXPECT_NEAR(CamAt().x, 1.3f + 1.17f + 1.053f, 1e-4f);
}

TEST_F(CameraTest, WaterLevelsLeadTheViewByOneUnit) {
  // Set before the camera is made, because the follower takes its offset from the flag when it
  // starts. Here the lead is 1, where the land level above aims 3 units ahead.
  FirstScene::isWaterLevel = true;
  player->SetPosition({10, 0});
  MakeCamera(5);
  EXPECT_FLOAT_EQ(follow->offsetX, 1);
  EXPECT_FLOAT_EQ(follow->playerX(), 11);
}

TEST_F(CameraTest, TheViewNeverPassesTheFinishPoint) {
  Object* finish = world.CreateObject("FinishPoint");
  finish->SetPosition({20, 3});
  MakeCamera(5, {}, [&](CameraFollow& f) {
    f.finishPoint = finish;
    f.smooth = 0.5f;
  });
  EXPECT_FLOAT_EQ(follow->limitedRight, 20);
  float highest = 0;
  // The player runs on to 59.7, far beyond the finish at 20. The highest x over the whole run is
  // kept, so a brief overshoot would show even if the view came back.
  for (int i = 0; i < 200; ++i) {
    player->SetPosition({i * 0.3f, 0});
    Step();
    highest = std::max(highest, CamAt().x);
  }
  EXPECT_LE(highest, 20.0f);
  EXPECT_NEAR(CamAt().x, 20, 1e-3f);
}

TEST_F(CameraTest, TheViewFollowsTheRunningHeightNotTheJumps) {
  PlayerAnimator* body = MakeAnimator(false);
  player->SetPosition({0, 1.5f});
  // Only the upper limit is set; the lower one keeps its default, which the last check expects to
  // be 0.
  MakeCamera(5, {}, [](CameraFollow& f) { f.limitedUp = 4; });
  Step(120);
  EXPECT_NEAR(CamAt().y, 0, 1e-4f) << "the jump frames play";
  body->isRunning = true;
  Step(120);
  EXPECT_NEAR(CamAt().y, 1.5f, 1e-3f);
  player->SetPosition({0, 9});
  Step(200);
  EXPECT_NEAR(CamAt().y, 4, 1e-3f) << "held at limitedUp";
  player->SetPosition({0, -5});
  Step(200);
  EXPECT_NEAR(CamAt().y, 0, 1e-3f) << "held at limitedDown";
}

TEST_F(CameraTest, TheGroundUnderTheCharacterStaysAboveTheTouchButtons) {
  MakeAnimator(true);
  auto* pc = player->GetComponent<PlayerController>();
  // With the controller off, nothing but the test writes isGrounded.
  pc->SetEnabled(false);  // the test says where the ground is
  MakeCamera(5, {}, [](CameraFollow& f) {
    f.limitedDown = 5;
    f.limitedUp = 9;
  });
  const float size = follow->originalSize();
  struct Case {
    float y;
    bool grounded;
    float camY;
  };
  // Grounded at 3.58 the limit holds; grounded lower the view goes lower with it;
  // a fall (no ground) does not drag it down.
  for (Case c : {Case{3.58f, true, 5}, Case{1.58f, true, 0.98f + size * 0.4f}, Case{-5, false, 0.98f + size * 0.4f}}) {
    SCOPED_TRACE(c.y);
    player->SetPosition({0, c.y});
    pc->isGrounded = c.grounded;
    // Long enough for the view to settle. The cases build on each other: the fall is expected to
    // leave the view at the height that the grounded case before it reached.
    Step(300);
    EXPECT_NEAR(CamAt().y, c.camY, 1e-2f);
    if (c.grounded) {
      // The character's soles are 0.6 below its position. At y 1.58 they are at 0.98, and with a
      // half-height of 5.75 the view settles at 0.98 + 2.3 = 3.28. Its bottom is then at -2.47,
      // which puts the soles 3.45 / 11.5 = 0.3 of the way up the screen.
      float feet = c.y - 0.6f, bottom = CamAt().y - size;
      EXPECT_GE((feet - bottom) / (2 * size), follow->bottomBand - 1e-3f) << "above the buttons' band";
    }
  }
}

TEST_F(CameraTest, ThePlayerAboveTheCameraWidensTheView) {
  struct Case {
    float playerY, factor;
  };
  // Both limits at 0 hold the camera at height 0, so playerY is also the player's height above the
  // camera.
  MakeCamera(5, {}, [](CameraFollow& f) { f.limitedUp = f.limitedDown = 0; });
  float original = follow->originalSize();
  // Each unit above the camera adds 0.045: 10 gives 1.45 and 4 gives 1.18, while level or below
  // leaves the size alone. Going from 10 to 4 shows that the factor applies to the original size
  // and does not build up.
  for (Case c : {Case{10, 1.45f}, Case{4, 1.18f}, Case{0, 1}, Case{-3, 1}}) {
    SCOPED_TRACE(c.playerY);
    player->SetPosition({0, c.playerY});
    Step();
    EXPECT_NEAR(cam->orthographicSize, original * c.factor, 1e-4f);
  }
}

TEST_F(CameraTest, OnceTheGoalIsReachedTheViewZoomsOutToSixAndStops) {
  Object* bgObject = world.CreateObject("BackgroundCamera");
  auto* bg = bgObject->AddComponent<engine::Camera>();
  bg->orthographicSize = 4;
  player->SetPosition({10, 0});
  MakeCamera(5, {}, [&](CameraFollow& f) { f.bgCamera = bg; });
  Vec2 before = CamAt();
  float original = follow->originalSize();  // 5.75
  // Raised only after the camera has started and its position and size are noted, so the changes
  // below belong to the zoom-out.
  Castle::isLightActive = true;
  int growing = 0;
  for (int i = 0; i < 100; ++i) {
    float size = cam->orthographicSize;
    // The player keeps moving on and stands high up, which would shift and widen the view if
    // normal following were still active.
    player->SetPosition({10 + i * 0.1f, 8});
    Step();
    growing += cam->orthographicSize > size;
  }
  EXPECT_GE(cam->orthographicSize, 6.0f);
  EXPECT_LT(cam->orthographicSize, 6.01f);
  // From 5.75 to 6 at 0.01 a step takes 25 steps; rounding may leave the size just short of 6 and
  // cost one more.
  EXPECT_TRUE(growing == 25 || growing == 26) << growing;
  EXPECT_FLOAT_EQ(CamAt().x, before.x) << "no more following";
  // The camera rises by as much as its half-height grows, so the bottom edge of the view stays in
  // place.
  EXPECT_NEAR(CamAt().y - before.y, cam->orthographicSize - original, 1e-4f);
  // The background camera widens at half the rate: about 0.125 when the main one gains 0.25.
  EXPECT_NEAR(bg->orthographicSize - 4, (cam->orthographicSize - original) / 2, 1e-4f);
}

// ------------------------------------------------------------ trailing follower

TEST_F(CameraTest, TheTrailingFollowerChasesItsTargetOnlyDuringPlay) {
  auto* gm = world.CreateObject("GM")->AddComponent<GameManager>();
  Object* target = world.CreateObject("Target");
  target->SetPosition({10, 0});
  Object* snake = world.CreateObject("Snake");
  auto* f = snake->AddComponent<Follow2DTarget>();
  f->target = target;
  // An offset from the target, so the point being chased is (10, 2) and not the target itself.
  f->pos = {0, 2};
  f->speed = 3;
  Step();
  EXPECT_EQ(snake->position(), (Vec2{0, 0})) << "not while in the menu";
  gm->state = GameState::Playing;
  Step();
  // a twentieth of the way to (10, 2) at 60 frames a second and rate 3
  EXPECT_NEAR(snake->position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(snake->position().y, 0.1f, 1e-4f);
  // Each step leaves 0.95 of the distance, and after 300 of them practically nothing remains.
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_NEAR(snake->position().x, 10, 1e-3f);
  EXPECT_NEAR(snake->position().y, 2, 1e-3f);
  Vec2 at = snake->position();
  world.Destroy(target);
  Step(2);
  EXPECT_EQ(snake->position(), at) << "a gone target leaves it where it is";
}

}  // namespace
}  // namespace game
