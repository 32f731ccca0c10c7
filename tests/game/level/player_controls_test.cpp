// The character in a world of its own (real prefab, real maps, physics, keys
// fed straight to the input): the control lock, and the sample levels run
// through by a simple pilot that only ever jumps, early or late, with the
// full jump, which shows every gap and step lies inside the jump envelope.
#include "level_map_assets.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/paths.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/level/layers.h"
#include "game/level/level_map.h"
#include "game/player/player_controller.h"
#include "game/services/ad_manager.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

using engine::Input;
using engine::Object;
using testsupport::LevelAssets;

class PlayerWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetAssetRoot(assets.root());
    engine::Prefabs::Forget();
    testsupport::FreshGame();
    engine::SetLogQuiet(true);
    physics = std::make_unique<engine::PhysicsWorld>(world);
    world.AddSystem(physics.get());
    world.CreateObject("Ads")->AddComponent<AdManager>();
    gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
    engine::SceneLoader::Build(world, {{"prefab", "PlayerFrames"}}, nullptr, "test");
  }
  void TearDown() override {
    world.Clear();
    physics.reset();
    engine::Prefabs::Forget();
    engine::SetLogQuiet(false);
    engine::Paths::SetAssetRoot(CD_ASSET_DIR);
    Input::BeginFrame();
    Input::ReleaseAll();
  }
  LevelImport Load(const std::string& mapFile, const std::string& scene = "Level_1") {
    LevelImport li = ImportLevelMap(world, mapFile, scene);
    player = li.player->GetComponent<PlayerController>();
    return li;
  }
  /// One frame, with `down` pressed and `up` released at its start.
  void Frame(const std::string& down = {}, const std::string& up = {}) {
    Input::BeginFrame();
    if (!down.empty()) Input::KeyDown(down);
    if (!up.empty()) Input::KeyUp(up);
    world.Frame(1.0 / 60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  engine::Vec2 At() const { return player->object().position(); }

  LevelAssets assets{"controls"};
  engine::World world;
  std::unique_ptr<engine::PhysicsWorld> physics;
  GameManager* gm = nullptr;
  PlayerController* player = nullptr;
};

TEST_F(PlayerWorld, ControlLockStopsJumpsThenShotsToo) {
  assets.UseMap("player_flat.tmj", "Level_1.tmj");
  Load(assets.Level("Level_1.tmj"));
  Frames(40);
  const float ground = At().y;

  gm->stopControl = 1;  // a jump blocker
  Frame("Up");
  Frame({}, "Up");
  Frames(20);
  EXPECT_EQ(gm->state, GameState::Playing) << "the key still starts the attempt";
  EXPECT_FLOAT_EQ(At().y, ground) << "but does not jump";
  EXPECT_NEAR(At().x, 5 + 21 * 0.07, 1e-3) << "and the run goes on";
  Frame("Right");
  Frame({}, "Right");
  EXPECT_EQ(GameManager::Bullets(), 9) << "shots still go";

  gm->stopControl = 2;
  Frame("Right");
  Frame({}, "Right");
  EXPECT_EQ(GameManager::Bullets(), 9) << "no shot";
  Frame("Up");
  Frame({}, "Up");
  Frames(10);
  EXPECT_FLOAT_EQ(At().y, ground) << "no jump";

  gm->stopControl = 0;
  Frame("Up");
  Frames(10);
  EXPECT_GT(At().y, ground + 1) << "unlocked, it jumps";
}

TEST_F(PlayerWorld, ADeadlyTouchPlaysTheDeathInSight) {
  assets.UseMap("player_flat.tmj", "Level_1.tmj");
  Load(assets.Level("Level_1.tmj"));
  Frames(40);
  Frame("Up");
  Frame({}, "Up");
  Frames(30);
  Object* graphics = player->object().Find("Graphics");
  auto* body = player->rambo->GetComponent<engine::SpriteRenderer>();
  const float standing = player->object().position().y;
  world.Instantiate(*engine::Prefabs::Get("Spikes"), player->object().position(), 0);
  Frames(2);
  ASSERT_TRUE(player->die);
  EXPECT_EQ(player->anim()->CurrentState(), "Dead") << "the state machine's Die";
  EXPECT_EQ(body->sprite.name(), "char/1/dead");
  EXPECT_TRUE(graphics->activeInHierarchy()) << "the body stays in sight";
  EXPECT_FALSE(player->Gun->activeSelf());
  Frames(16);
  EXPECT_GT(graphics->localPosition().y, 0.8f) << "it hops";
  Frames(60);
  EXPECT_LT(player->object().position().y, standing - 1) << "then drops out of the level";
  EXPECT_EQ(body->sprite.name(), "char/1/dead") << "no other frames come back";
}

TEST_F(PlayerWorld, TheLevel5PowerBoxTakesAShotFromTheGround) {
  LevelImport li = Load(assets.Level("Level_5.tmj"), "Level_5");
  engine::Handle<Object> box;
  for (Object* o : li.objects->children())
    if (o->CompareTag("power")) box = o;
  ASSERT_TRUE(box);
  engine::Vec2 at = box->position();
  // On the ground three units before it, settled.
  player->object().GetComponent<engine::Rigidbody2D>()->SetPosition({at.x - 3, at.y + 1});
  Frames(60);
  ASSERT_TRUE(player->isGrounded);
  Frame("Right");
  Frame({}, "Right");
  Frames(10);
  EXPECT_EQ(engine::Prefs::GetInt("SelectedGun", 1), 2) << "the box gave the M gun";
  EXPECT_FALSE(box) << "and is gone";
}

/// Runs the level's ground alone (its objects taken away) with a pilot that
/// holds a full jump whenever ground is missing `lead` units ahead of the
/// feet or a wall rises right in front. True when it reaches the finish
/// point: no fall below the map, no stuck end, no stop.
struct PilotResult {
  bool finished = false;
  float x = 0, y = 0;
  std::string why;
};

class LevelPilot : public PlayerWorld, public ::testing::WithParamInterface<std::tuple<int, float>> {
 protected:
  PilotResult Pilot(int level, float lead) {
    PilotResult r;
    LevelImport li = Load(assets.Level("Level_" + std::to_string(level) + ".tmj"), "Level_" + std::to_string(level));
    float finish = li.finishPoint->position().x;
    for (Object* o : li.objects->children()) world.Destroy(o);
    Frames(30);
    const int ground = layers::kStandableMask;
    int held = 0, still = 0;
    float lastX = At().x;
    Frame("Up");  // start
    for (int step = 0; step < 60 * 120; ++step) {
      engine::Vec2 p = At();
      float feet = p.y - 0.58f;
      bool gapAhead = !engine::Physics2D::Raycast({p.x + lead, feet + 0.3f}, {0, -1}, 1.2f, ground).collider;
      bool wallAhead = engine::Physics2D::Raycast({p.x, feet + 0.15f}, {1, 0}, 0.6f, ground).collider;
      std::string down, up;
      if (held > 0 && --held == 0) up = "Up";
      if (held == 0 && player->isGrounded && (gapAhead || wallAhead)) {
        down = "Up";
        held = 14;
      }
      Frame(down, up);
      still = At().x == lastX ? still + 1 : 0;
      lastX = At().x;
      r.x = At().x;
      r.y = At().y;
      if (At().x >= finish) {
        r.finished = true;
        return r;
      }
      if (At().y < 0) r.why = "fell";
      if (gm->state != GameState::Playing) r.why = "attempt ended (stuck)";
      if (still > 30) r.why = "stopped";
      if (!r.why.empty()) return r;
    }
    r.why = "out of time";
    return r;
  }
};

// Jumping 1.2 units before an edge or right at it both make it: every gap and
// step has room to spare inside the envelope.
TEST_P(LevelPilot, FullJumpsEarlyOrLateCrossEveryGapAndStep) {
  auto [level, lead] = GetParam();
  PilotResult r = Pilot(level, lead);
  EXPECT_TRUE(r.finished) << "Level_" << level << ", jumping " << lead << " before the edge: " << r.why << " at ("
                          << r.x << ", " << r.y << ")";
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, LevelPilot,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5), ::testing::Values(1.2f, 0.35f)));
INSTANTIATE_TEST_SUITE_P(WorldTwoLevels, LevelPilot,
                         ::testing::Combine(::testing::Values(21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40), ::testing::Values(1.2f, 0.35f)));

}  // namespace
}  // namespace game
