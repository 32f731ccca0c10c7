// The map importer: what a sample level becomes (ground loops, drawn tiles,
// placed prefabs, settings handed on), property overrides, the maps that
// numbered scenes borrow, and the errors a bad map gives.
#include "level_map_assets.h"

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/data/tiled.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/chain_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/paths.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/sound_manager.h"
#include "game/level/layers.h"
#include "game/level/level_map.h"
#include "game/level/level_settings.h"
#include "game/player/player_controller.h"
#include "game/services/ad_manager.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game {
namespace {

using engine::Object;
using testsupport::LevelAssets;

// Imports Tiled maps into an empty world and checks the objects, settings and errors that come
// out. The maps are read through a temporary asset root, where a test can add or remove levels
// without touching the game's files. SetUp creates the game manager before any import, because the
// importer hands the level's settings to it. Tests then read the returned LevelImport, whose
// pointers lead to objects in the world, and compare them with the map file or with fixed numbers.
class LevelMapTest : public ::testing::Test {
 protected:
  // The asset root is switched before the prefabs are forgotten, so whatever is loaded from here
  // on comes from the temporary root and not from a cache filled by another test.
  void SetUp() override {
    engine::Paths::SetAssetRoot(assets.root());
    engine::Prefabs::Forget();
    testsupport::FreshGame();
    engine::SetLogQuiet(true);
    world.CreateObject("Ads")->AddComponent<AdManager>();
    gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
  }
  // Undoes SetUp for later tests in the same process. The prefabs must be forgotten and the root
  // set back, because the temporary directory is deleted together with the fixture.
  void TearDown() override {
    world.Clear();
    engine::Prefabs::Forget();
    engine::SetLogQuiet(false);
    engine::Paths::SetAssetRoot(CD_ASSET_DIR);
  }
  /// A component of a registered type made by name, so this test needs none of its headers.
  engine::Component* AddByName(Object* o, const std::string& type) {
    // An unknown type name records a failure and yields null instead of crashing, so callers still
    // have to check the result before using it.
    const engine::TypeInfo* t = engine::Registry::Find(type);
    EXPECT_NE(t, nullptr) << type;
    return t ? o->AddComponent(t->create()) : nullptr;
  }
  // Reads a field through its registered save function, in the form a scene file would hold. A
  // name that is not registered gives a null value, which then fails the caller's comparison.
  static nlohmann::json Field(const engine::Component* c, const std::string& name) {
    const engine::FieldInfo* f = c->type().FindField(name);
    return f ? f->save(*c) : nlohmann::json();
  }

  // Declared before the world and therefore destroyed after it, so the asset files outlast the
  // objects made from them.
  LevelAssets assets{"map"};
  engine::World world;
  // Owned by the world. A world.Clear() leaves it dangling, so a test that clears has to set it
  // again.
  GameManager* gm = nullptr;
};

// Shoelace formula: positive for counter-clockwise loops, negative for clockwise ones, zero for an
// empty list. The unit square (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2 and gives 1;
// listed backwards it gives -1.
double SignedArea(const std::vector<engine::Vec2>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& u = p[i];
    // The index wraps, so the last point joins the first and the loop closes without a repeated
    // point.
    const auto& v = p[(i + 1) % p.size()];
    a += double(u.x) * v.y - double(v.x) * u.y;
  }
  return a / 2;
}

TEST_F(LevelMapTest, FirstLevelBecomesGroundObjectsAndSettings) {
  Object* camera = world.CreateObject("MainCamera");
  // The camera has to exist before the import, since its limits and finish point are filled in
  // during it.
  engine::Component* follow = AddByName(camera, "CameraFollow");
  ASSERT_NE(follow, nullptr);

  LevelImport li = ImportLevelMap(world, assets.Level("Level_1.tmj"), "Level_1");
  // The same file is read a second time as plain map data, which gives the counts and bounds below
  // a source separate from the imported objects.
  engine::tiled::Map map = engine::tiled::LoadMap(assets.Level("Level_1.tmj"));

  // Ground: one solid loop per separate piece of ground (seven, between six pits), no seams.
  ASSERT_NE(li.ground, nullptr);
  EXPECT_EQ(li.ground->tag(), "Ground");
  EXPECT_EQ(li.ground->layer(), layers::kGround);
  auto chains = li.ground->GetComponents<engine::ChainCollider2D>();
  ASSERT_EQ(chains.size(), 7u);
  for (auto* c : chains) {
    EXPECT_TRUE(c->loop);
    EXPECT_GT(SignedArea(c->points), 0) << "counter-clockwise: solid inside";
    for (auto p : c->points) {
      // One tile is one world unit and the map's lower left corner is the origin, so no ground
      // point may lie outside 0..width and 0..height.
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, map.width);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, map.height);
    }
  }
  // Tiles are drawn in row runs: far fewer renderers than tiles.
  const auto* ground = map.FindTileLayer("Ground");
  int tiles = 0;
  // A gid of 0 marks an empty cell in Tiled, so only the cells that hold a tile are counted.
  for (auto g : ground->gids) tiles += g != 0;
  auto drawn = li.ground->GetComponentsInChildren<engine::SpriteRenderer>();
  EXPECT_GT(tiles, 500);
  EXPECT_LT(drawn.size(), size_t(tiles / 3));
  ASSERT_FALSE(drawn.empty());
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(drawn.front()->sprite.name().rfind("tile/grass/", 0), 0u);

  // One instance per object of the map, the player a root of its own at its point.
  EXPECT_EQ(li.placed.size(), map.FindObjectLayer("Objects")->objects.size());
  // The line above would also hold if objects were missing from the map itself; the fixed number
  // catches that.
  EXPECT_EQ(li.placed.size(), 58u);
  ASSERT_NE(li.player, nullptr);
  EXPECT_EQ(li.player->parent(), nullptr);
  EXPECT_EQ(li.player->tag(), "Player");
  EXPECT_EQ(li.player->layer(), layers::kPlayer);
  EXPECT_NE(li.player->GetComponent<PlayerController>(), nullptr);
  EXPECT_FLOAT_EQ(li.player->position().x, 5);
  EXPECT_FLOAT_EQ(li.player->position().y, 4);
  for (Object* o : li.placed)
    if (o != li.player) {
      EXPECT_EQ(o->parent(), li.objects) << o->name();
    }
  ASSERT_NE(li.finishPoint, nullptr);

  // The settings: on the level object and handed to the game manager and the camera.
  auto* s = li.level->GetComponent<LevelSettings>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->theme, "grass");
  EXPECT_EQ(s->world, 1);
  EXPECT_TRUE(s->ownMap);
  EXPECT_EQ(gm->star1, 200);
  EXPECT_EQ(gm->star2, 350);
  EXPECT_EQ(gm->star3, 450);
  EXPECT_EQ(gm->bullets, 10);
  EXPECT_EQ(gm->LevelNumber, 1);
  EXPECT_FALSE(gm->isFinishWorld);
  EXPECT_EQ(Field(follow, "limitedLeft"), 8.0);
  EXPECT_EQ(Field(follow, "limitedDown"), 5.0);
  EXPECT_EQ(Field(follow, "limitedUp"), 9.0);
  // A reference to an object is saved as its path under the key "ref", so the expected value is
  // built from the finish point's path.
  EXPECT_EQ(Field(follow, "finishPoint"), (nlohmann::json{{"ref", li.finishPoint->Path()}}));
  EXPECT_NE(world.Find("BackgroundCamera"), nullptr) << "the theme's background camera comes with the map";
}

TEST_F(LevelMapTest, CharacterStandsOnTheGround) {
  engine::PhysicsWorld physics(world);
  // The fixture has no physics of its own. It is added before the import so that it already runs
  // when the level's colliders and bodies appear.
  world.AddSystem(&physics);
  LevelImport li = ImportLevelMap(world, assets.Level("Level_1.tmj"), "Level_1");
  // One second of steps, time enough to drop from the start at y 4 onto the ground.
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
  // Ground top at y 3; the soles are 0.58 below the character's middle.
  EXPECT_NEAR(li.player->position().y, 3.585, 0.01);
  EXPECT_EQ(li.player->position().x, 5) << "no run before the first command";
  EXPECT_TRUE(li.player->GetComponent<PlayerController>()->isGrounded);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(layers::kBullets, layers::kPlayer));
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(layers::kPickups, layers::kGround));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(layers::kPickups, layers::kPlayer));
  // The physics world is a local and ends with this test, before TearDown runs. Clearing here lets
  // the bodies and colliders go while it still exists.
  world.Clear();
}

TEST_F(LevelMapTest, PropertiesOverrideFieldsAndRectanglesSizeAreas) {
  auto* sound = world.CreateObject("SoundManager")->AddComponent<SoundManager>();
  // Starting with two tracks tells replacing from appending: only a replaced list can end with
  // one.
  sound->musics = {engine::AudioClipRef(), engine::AudioClipRef()};
  assets.UseMap("player_overrides.tmj", "player_overrides.tmj");
  // File and scene name are separate arguments, so a fixture map can be imported as if it were the
  // first level.
  LevelImport li = ImportLevelMap(world, assets.Level("player_overrides.tmj"), "Level_1");
  ASSERT_EQ(sound->musics.size(), 1u) << "the map's music is the level's one track";
  EXPECT_EQ(sound->musics[0].name(), "music_3");
  auto* pc = li.player->GetComponent<PlayerController>();
  EXPECT_EQ(pc->jumpForce, 500) << "Component.field";
  EXPECT_EQ(li.player->GetComponent<engine::Rigidbody2D>()->gravityScale, 2.5f) << "field found on any component";
  Object* aim = world.FindIncludingInactive("/Objects/aim");
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(pc->Gun.Get(), aim) << "an object property refers to the object of that id";
  // The placed objects keep the order of the map, so index 2 is its third object. The name is
  // checked before anything else relies on that.
  Object* blocker = li.placed[2];
  ASSERT_EQ(blocker->name(), "JumpBlocker");
  // A rectangle places its object at the rectangle's middle: 4 by 2 around (12, 5) covers x 10..14
  // and y 4..6.
  EXPECT_FLOAT_EQ(blocker->position().x, 12);
  EXPECT_FLOAT_EQ(blocker->position().y, 5);
  auto* box = blocker->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->size.x, 4);
  EXPECT_FLOAT_EQ(box->size.y, 2);
  EXPECT_EQ(li.placed[3]->tag(), "hitable") << "a catalogued property its prefab lacks is let through";
}

TEST_F(LevelMapTest, FlippedTilesShowOnTheirCellsTurnedAsInTiled) {
  assets.UseMap("player_flips.tmj", "player_flips.tmj");
  LevelImport li = ImportLevelMap(world, assets.Level("player_flips.tmj"), "Level_1");
  auto drawn = li.decoration->GetComponentsInChildren<engine::SpriteRenderer>();
  // The loop below indexes both lists by the same number, so a wrong count has to stop the test
  // here. It also relies on the renderers coming in cell order from left to right.
  ASSERT_EQ(drawn.size(), 5u);
  // Where the picture's bottom-left and bottom-right corners land, relative to the cell.
  struct Case { engine::Vec2 bottomLeft, bottomRight; } cases[] = {
      {{0, 0}, {1, 0}},  // as drawn
      {{1, 0}, {0, 0}},  // mirrored left to right
      {{0, 1}, {1, 1}},  // upside down
      {{1, 1}, {1, 0}},  // diagonal: x and y swapped on Tiled's y-down screen
      {{0, 0}, {0, 1}},  // all three
  };
  for (int i = 0; i < 5; ++i) {
    auto* sr = drawn[static_cast<size_t>(i)];
    // The renderer's flips are not part of the object's matrix. They are applied first, as a scale
    // of -1 about the local origin, to find where the picture really lands.
    engine::Affine m = sr->object().WorldMatrix() * engine::Affine::TRS({}, 0, {sr->flipX ? -1.0f : 1.0f, sr->flipY ? -1.0f : 1.0f});
    engine::Vec2 cell{static_cast<float>(i), 0};
    // Two neighbouring corners are enough to tell all eight ways of turning and mirroring a square
    // apart. For the mirrored tile, the bottom left lands at (1, 0) and the bottom right at (0,
    // 0).
    engine::Vec2 bl = m.Apply({0, 0}) - cell, br = m.Apply({1, 0}) - cell;
    EXPECT_NEAR(bl.x, cases[i].bottomLeft.x, 1e-4) << "tile " << i;
    EXPECT_NEAR(bl.y, cases[i].bottomLeft.y, 1e-4) << "tile " << i;
    EXPECT_NEAR(br.x, cases[i].bottomRight.x, 1e-4) << "tile " << i;
    EXPECT_NEAR(br.y, cases[i].bottomRight.y, 1e-4) << "tile " << i;
  }
}

TEST_F(LevelMapTest, BadMapsNameTheFileAndObject) {
  auto broken = LevelAssets::fixtures() / "broken";
  // This map is linked into the asset root, while the ones in the broken folder are read directly
  // from the fixtures.
  assets.UseMap("player_bad_dotted.tmj", "player_bad_dotted.tmj");
  struct Case {
    std::filesystem::path file;
    std::string where, what;
  } cases[] = {
      {broken / "unknown_class.tmj", "object 3", "unknown class 'Coyn'"},
      {broken / "no_class.tmj", "object 3", "no class"},
      {broken / "unknown_property.tmj", "object 4", "unknown property 'rnage'"},
      {broken / "mistyped_property.tmj", "object 4", "'range' is a string, expected a float"},
      {assets.Level("player_bad_dotted.tmj"), "object 1", "unknown property 'Rigidbody2D.jumpForce'"},
      {assets.Level("no_such_map.tmj"), "no_such_map.tmj", "no such map"},
  };
  for (const auto& c : cases) {
    try {
      // The scene name has no level number, so the missing map is an error; a numbered scene would
      // borrow another map instead.
      ImportLevelMap(world, c.file.string(), "Sandbox");
      ADD_FAILURE() << c.file << " imported";
    } catch (const engine::DataError& e) {
      std::string msg = e.what();
      // Each message must hold the file name, the place and the cause, so that a bad map can be
      // found from the error alone.
      EXPECT_NE(msg.find(c.file.filename().string()), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.where), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
    }
  }
}

TEST_F(LevelMapTest, NumberedScenesWithoutAMapBorrowOneOfTheFirstLevels) {
  // Only the first five maps stay: the later levels' own maps would hide the borrowing.
  for (int n = 6; n <= 60; ++n) assets.RemoveMap("Level_" + std::to_string(n) + ".tmj");
  // The first five maps repeat in turn: scene n takes map (n - 1) % 5 + 1, so 6 gives 1, 10 gives
  // 5 and 61 gives 1 again. Level 0 and names without a number get no map, shown by an empty
  // string.
  struct Case { const char* scene; const char* map; } cases[] = {
      {"Level_3", "Level_3.tmj"}, {"Level_6", "Level_1.tmj"}, {"Level_10", "Level_5.tmj"},
      {"Level_11", "Level_1.tmj"}, {"Level_60", "Level_5.tmj"}, {"Level_61", "Level_1.tmj"}, {"Level_0", ""}, {"Menu", ""}};
  for (auto c : cases) {
    std::string got = MapFileFor(assets.Level(std::string(c.scene) + ".tmj"), c.scene);
    EXPECT_EQ(got.empty() ? "" : std::filesystem::path(got).filename().string(), c.map) << c.scene;
  }
  LevelImport li = ImportLevelMap(world, assets.Level("Level_7.tmj"), "Level_7");
  // Scene 7 borrows map (7 - 1) % 5 + 1 = 2.
  EXPECT_EQ(std::filesystem::path(li.mapFile).filename(), "Level_2.tmj");
  EXPECT_FALSE(li.level->GetComponent<LevelSettings>()->ownMap);
  EXPECT_EQ(gm->LevelNumber, 7) << "the scene keeps its own number";
  EXPECT_EQ(gm->star1, 260) << "and takes the borrowed map's settings";
  // Results are stored under the scene's own place in the worlds, not the borrowed map's.
  struct Place { const char* scene; int world, level; bool finish; } places[] = {
      {"Level_7", 1, 7, false}, {"Level_20", 1, 20, true}, {"Level_21", 2, 1, false}, {"Level_60", 3, 20, true}};
  // A world holds 20 levels. Scene 21 is (21 - 1) / 20 + 1 = world 2, level (21 - 1) % 20 + 1 = 1,
  // and scene 60 is world 3, level 20. Level 20 is the one that finishes a world.
  for (auto p : places) {
    // Each case starts from an empty world, so the managers are made anew and gm is pointed at the
    // new one before the import writes to it.
    world.Clear();
    world.CreateObject("Ads")->AddComponent<AdManager>();
    gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
    ImportLevelMap(world, assets.Level(std::string(p.scene) + ".tmj"), p.scene);
    // These values are static and survive the clearing, so each import has to overwrite what the
    // previous case left.
    EXPECT_EQ(GlobalValue::worldPlaying, p.world) << p.scene;
    EXPECT_EQ(GlobalValue::levelPlaying, p.level) << p.scene;
    EXPECT_EQ(gm->isFinishWorld, p.finish) << p.scene;
  }
}

}  // namespace
}  // namespace game
