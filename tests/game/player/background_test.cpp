// The background controller: level-kind flags, default rates, scrolling only
// while playing and moving, start heights, and the themed prefabs' layers
// lasting a whole level.
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/first_scene.h"
#include "game/core/game_manager.h"
#include "game/player/background_controller.h"
#include "game/player/camera_follow.h"
#include "game/player/player_controller.h"
#include "game/services/ad_manager.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Object;
using engine::Vec2;

// Gives each test a fresh world with an ad manager, a player and a game manager, but no background
// yet. A test calls Make for the controller under test, sets the game state, then uses Advance to
// move the player and read how far the layers scrolled.
class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefabs::Forget();  // templates cached by an earlier world are gone
    testsupport::FreshGame();
    // These flags are static and outlive the world, so a value left by an earlier test could pass
    // for one that this test's controller wrote.
    FirstScene::isWaterLevel = FirstScene::isShipLevel = false;
    world.CreateObject("Ads")->AddComponent<AdManager>();
    player = world.CreateObject("Player");
    player->AddComponent<PlayerController>()->isUsingJetPack = true;  // never "stuck in the air"
    gm = world.CreateObject("GM")->AddComponent<GameManager>();
  }
  void TearDown() override {
    world.Clear();
    engine::Prefabs::Forget();  // the templates died with the world
    FirstScene::isWaterLevel = FirstScene::isShipLevel = false;
  }
  /// A controller with four layers at heights 1..4, set up by `tune` before it wakes.
  BackGroundController* Make(const std::function<void(BackGroundController&)>& tune = {}) {
    Object* o = world.CreateObject("BackgroundCamera");
    // Kept inactive while it is put together, so the controller does not wake before its layers
    // and rates are in place.
    o->SetActive(false);
    o->AddComponent<engine::Camera>();
    bg = o->AddComponent<BackGroundController>();
    for (int i = 0; i < 4; ++i) {
      layers[i] = world.CreateObject("Layer" + std::to_string(i + 1), o);
      // Each layer has its own height, so one put back at another's height is noticed.
      layers[i]->SetPosition({0, i + 1.0f});
    }
    // Assigned before tune runs, so a test can take a layer away again by setting its field to
    // null.
    bg->Background1 = layers[0];
    bg->Background2 = layers[1];
    bg->Background3 = layers[2];
    bg->Foreground = layers[3];
    if (tune) tune(*bg);
    o->SetActive(true);
    // Runs the controller's first frame while the game is still in the menu, so nothing has
    // scrolled when a test starts to measure.
    Frame();
    return bg;
  }
  void Frame(double dt = 1.0 / 60) { world.Frame(dt); }
  /// One frame in which the player moves on by `dx`; returns how far each layer went left.
  std::array<float, 4> Advance(float dx, double dt = 1.0 / 60) {
    std::array<float, 4> before{}, moved{};
    for (int i = 0; i < 4; ++i) before[i] = layers[i]->position().x;
    // The move comes before the frame, so the controller sees the new x in the same frame that is
    // measured.
    player->SetPosition(player->position() + Vec2{dx, 0});
    Frame(dt);
    for (int i = 0; i < 4; ++i) moved[i] = before[i] - layers[i]->position().x;
    return moved;
  }

  // Owns the objects that the pointers below refer to; they dangle once TearDown has cleared it.
  engine::World world;
  Object* player = nullptr;
  GameManager* gm = nullptr;
  BackGroundController* bg = nullptr;
  Object* layers[4] = {};
};

TEST_F(BackgroundTest, CreatingItDeclaresTheLevelKind) {
  Make([](BackGroundController& b) { b.isWaterLevel = true; });
  EXPECT_TRUE(FirstScene::isWaterLevel);
  EXPECT_FALSE(FirstScene::isShipLevel);
  // The water controller goes first, and the frame lets its destruction finish, so the flags
  // checked below are those the second controller wrote.
  world.Destroy(&bg->object());
  Frame();
  Make([](BackGroundController& b) { b.isShipLevel = true; });
  EXPECT_FALSE(FirstScene::isWaterLevel) << "each level writes both";
  EXPECT_TRUE(FirstScene::isShipLevel);
}

// A speed1 of zero counts as 1. The other rates, when unset, are multiples of speed1: twice for
// the second layer, three times for the third and the foreground.
TEST_F(BackgroundTest, UnsetRatesFollowTheFarthestLayer) {
  struct Case {
    float speed1, speed2;
    std::array<float, 4> perFrame;
  };
  // A rate of 1 is 0.01 units a frame. With speed1 at 2 the steps are 0.02, 2 x 0.02 = 0.04 and 3
  // x 0.02 = 0.06; with speed2 set to 5 only the second layer differs, at 0.05.
  for (Case c : {Case{0, 0, {0.01f, 0.02f, 0.03f, 0.03f}}, Case{2, 0, {0.02f, 0.04f, 0.06f, 0.06f}},
                 Case{1, 5, {0.01f, 0.05f, 0.03f, 0.03f}}}) {
    SCOPED_TRACE(c.speed1);
    Make([&](BackGroundController& b) {
      b.speed1 = c.speed1;
      b.speed2 = c.speed2;
    });
    gm->state = GameState::Playing;
    for (int frame = 0; frame < 3; ++frame) {
      std::array<float, 4> moved = Advance(0.07f);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(moved[i], c.perFrame[i], 1e-5f) << "layer " << i + 1;
    }
    // Back to the menu with the old controller gone, so the first frame of the next case scrolls
    // nothing.
    world.Destroy(&bg->object());
    gm->state = GameState::Menu;
    Frame();
  }
}

TEST_F(BackgroundTest, LayersMoveOnlyWhilePlayingAndThePlayerMoves) {
  Make();
  // Compares with exact zeros, without a tolerance, so even a tiny drift counts as movement.
  auto still = [](std::array<float, 4> m) { return m == std::array<float, 4>{}; };
  EXPECT_TRUE(still(Advance(0.07f))) << "menu";
  gm->state = GameState::Playing;
  EXPECT_FALSE(still(Advance(0.07f)));
  EXPECT_TRUE(still(Advance(0))) << "the player stopped";
  EXPECT_NEAR(Advance(-0.07f)[0], 0.01f, 1e-6f) << "any change of x scrolls left";
  // The player covers 0.5 units in a frame long enough for three physics steps, yet the layer
  // still makes a single 0.01 step.
  EXPECT_NEAR(Advance(0.5f, 3.0 / 60)[0], 0.01f, 1e-6f) << "per frame, not per second";
  gm->state = GameState::Pause;
  EXPECT_TRUE(still(Advance(0.07f))) << "paused";
}

TEST_F(BackgroundTest, ScrollingPutsLayersBackAtTheirStartHeights) {
  Make();
  gm->state = GameState::Playing;
  // Lifts the layers to 50 after the controller woke at heights 1 to 4; one scrolling frame has to
  // bring them down again.
  for (int i = 0; i < 4; ++i) layers[i]->SetPosition({layers[i]->position().x, 50});
  layers[2]->SetLocalZ(3);
  Advance(0.07f);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(layers[i]->position().y, i + 1.0f) << "layer " << i + 1;
  EXPECT_FLOAT_EQ(layers[2]->localZ(), 3) << "depth unchanged";
}

TEST_F(BackgroundTest, AbsentLayersAreSkipped) {
  // The two dropped layers still exist in the world, so Advance can measure that they stay exactly
  // where they are while the others scroll.
  Make([&](BackGroundController& b) {
    b.Background2 = nullptr;
    b.Foreground = nullptr;
  });
  gm->state = GameState::Playing;
  std::array<float, 4> moved = Advance(0.07f);
  EXPECT_NEAR(moved[0], 0.01f, 1e-6f);
  EXPECT_EQ(moved[1], 0);
  EXPECT_NEAR(moved[2], 0.03f, 1e-6f);
  EXPECT_EQ(moved[3], 0);
}

TEST_F(BackgroundTest, ItHandsItsCameraToTheCameraFollower) {
  // The main camera must exist before Make, because the hand-over is checked after the
  // controller's first frame.
  Object* mainObject = world.CreateObject("MainCamera");
  mainObject->SetTag("MainCamera");
  auto* mainCam = mainObject->AddComponent<engine::Camera>();
  auto* follow = mainObject->AddComponent<CameraFollow>();
  Make();
  EXPECT_EQ(follow->bgCamera.Get(), bg->object().GetComponent<engine::Camera>());
  EXPECT_EQ(bg->target(), mainCam);
}

// ------------------------------------------------------------ the themed prefabs

TEST_F(BackgroundTest, ThemedLayersLastAWholeLevelOnTheWidestScreens) {
  // 300 units at the run's 0.07 units a frame, with room to spare for stops.
  const int frames = static_cast<int>(2 * 300 / 0.07f);
  for (const char* theme : {"grass", "desert", "snow", "seaside"}) {
    SCOPED_TRACE(theme);
    Object* mainCam = engine::SceneLoader::Build(world, {{"prefab", "MainCamera"}}, nullptr, "test");
    Object* root = engine::SceneLoader::Build(world, {{"prefab", std::string("BackgroundCamera_") + theme}},
                                              nullptr, "test");
    Frame();
    auto* cam = root->GetComponent<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(CameraFollow::agent->bgCamera.Get(), cam);
    EXPECT_LT(cam->depth, mainCam->GetComponent<engine::Camera>()->depth) << "drawn first";
    // Read while the game is still in the menu, before the first scroll step.
    float nearStart = root->Find("Layer3")->position().x;
    gm->state = GameState::Playing;
    // 600 / 0.07 gives 8571 frames, in which the near layer travels about 8571 x 0.03 = 257 units.
    // The tolerance of 1 below leaves room for rounding that adds up over so many steps.
    for (int i = 0; i < frames; ++i) {
      player->SetPosition(player->position() + Vec2{0.07f, 0});
      Frame();
    }
    EXPECT_NEAR(nearStart - root->Find("Layer3")->position().x, frames * 0.03f, 1) << "the near layer scrolled";
    // The goal's zoom-out widens the background view by up to about 0.9.
    cam->orthographicSize += 0.9f;
    // This screen is about 2.17 times as wide as it is high, and the view is taken after the
    // widening above, so the layers are checked against the larger area.
    engine::Rect view = cam->View(2340, 1080).worldBounds;
    for (const char* name : {"Sky", "Layer1", "Layer2", "Layer3"}) {
      SCOPED_TRACE(name);
      Object* layer = root->Find(name);
      ASSERT_NE(layer, nullptr);
      EXPECT_TRUE(cam->Sees(layer->layer()));
      EXPECT_FALSE(mainCam->GetComponent<engine::Camera>()->Sees(layer->layer())) << "only the background camera";
      engine::Rect r = layer->GetComponent<engine::SpriteRenderer>()->bounds();
      EXPECT_LE(r.x, view.x);
      // Layers scroll left, so the right edge is the one that would run out first.
      EXPECT_GE(r.xMax(), view.xMax());
    }
    engine::Rect fill = root->Find("GroundFill")->GetComponent<engine::SpriteRenderer>()->bounds();
    engine::Rect sky = root->Find("Sky")->GetComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_LE(fill.y, view.y) << "nothing shows under the ground";
    EXPECT_GE(fill.yMax(), 0);
    EXPECT_GE(sky.yMax(), view.yMax());
    world.Destroy(mainCam);
    world.Destroy(root);
    // Stops the scrolling before the next theme is built, so its starting position is read
    // unmoved.
    gm->state = GameState::Menu;
    Frame();
  }
}

}  // namespace
}  // namespace game
