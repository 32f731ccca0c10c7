// Below the level and beside it: the kill zone, the splash area, the rippling
// water, and the small helpers (self-destruction, the kept-alive object, the
// spinning circle, an enemy's burst).
#include "engine/physics/collider.h"
#include "engine/render/fracture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/level/auto_destroy.h"
#include "game/level/destroy_falling.h"
#include "game/level/enemy.h"
#include "game/level/goal_fixture.h"
#include "game/level/make_live_object.h"
#include "game/level/rotate_circle.h"
#include "game/level/wave_gen.h"

#include <cmath>
#include <numbers>

namespace leveltest {
namespace {

// Puts small level pieces into a loaded test level, runs frames over them and checks what is left:
// positions, sounds heard, menus shown, objects gone. SetUp loads the level first, so each test
// starts with a player and a running world to place things in. Most tests then set fields on a
// fresh object, advance time with Frames or Seconds, and compare state before and after. WaveTest
// extends the fixture with a water strip of its own and keeps the unmoved vertices to compare
// against.
class HelpersTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Load();
  }
};

// ------------------------------------------------------------------ kill zone

TEST_F(HelpersTest, AKillZoneSettlesAtItsFixedHeightWhereverItWasPut) {
  // Both zones start at heights they must not keep, 4 and 9, while their x values have to survive.
  // The fields of the second are set before the first frame, so its height comes from yValue
  // rather than the fixed -15.
  Object* deep = Place("KillZone", {30, 4});
  Object* set = Place("KillZone", {-12, 9});
  set->GetComponent<game::DestroyFalling>()->changeValue = true;
  set->GetComponent<game::DestroyFalling>()->yValue = -2;
  Frames(1);
  EXPECT_EQ(deep->position(), (Vec2{30, -15}));
  EXPECT_EQ(set->position(), (Vec2{-12, -2}));
}

TEST_F(HelpersTest, FallingIntoTheKillZoneEndsTheAttemptOnce) {
  // The zone is put at y 0 but settles at -15 during the next frame, which is why the player is
  // later moved to -15. A width of 200 takes in both x 10 and x 20.
  Object* zone = Place("KillZone", {10, 0});
  zone->GetComponent<engine::BoxCollider2D>()->size = {200, 2};
  Frames(1);
  PlayStanding();
  MovePlayer({10, -15});
  Frames(1);
  EXPECT_EQ(Count("sfx", "fall"), 1);
  EXPECT_FALSE(playerObject().activeSelf()) << "the character is gone";
  EXPECT_EQ(gm()->state, GameState::Menu);
  EXPECT_EQ(menus()->gameOverShown, 1);
  // Something else tagged as the player falls in after the end: heard, hidden, ignored.
  Object* late = Area("Late", "Player", {20, -15}, {0.5f, 0.5f}, kPlayerLayer);
  // Without gravity the body stays at -15, inside the zone, while the frame runs.
  late->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
  Frames(1);
  EXPECT_EQ(Count("sfx", "fall"), 2);
  EXPECT_FALSE(late->activeSelf());
  // The sound and the hiding happen for each faller, so the count above reached 2, but the game
  // over menu stays at its single showing.
  EXPECT_EQ(menus()->gameOverShown, 1);
}

TEST_F(HelpersTest, OnlyThePlayerFallsIntoTheKillZone) {
  Place("KillZone", {10, 0});
  Frames(1);
  PlayStanding();
  // It lies at the zone's settled height just like a falling player would, but carries another tag
  // and layer. Staying active and silent shows that being inside the zone is not enough.
  Object* rock = Area("Rock", "Stone", {10, -15}, {0.5f, 0.5f}, kEnemyLayer);
  rock->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
  Frames(1);
  EXPECT_TRUE(rock->activeSelf());
  EXPECT_EQ(Count("sfx", "fall"), 0);
  EXPECT_EQ(gm()->state, GameState::Playing);
}

// ------------------------------------------------------------------ splash

TEST_F(HelpersTest, ASplashAreaSplashesAtMostOncePerSecond) {
  Object* splash = Place("Splash", {10, 0});
  splash->GetComponent<engine::BoxCollider2D>()->size = {2, 2};
  // One call is one complete entry and exit. The player has to be outside again at the end, or the
  // next call would not count as a new entry.
  auto passThrough = [&] {
    MovePlayer({10, 0});
    Frames(2);
    MovePlayer({0, 0});
    Frames(2);
  };
  passThrough();
  EXPECT_EQ(Count("sfx", "water_splash"), 1);
  Seconds(0.5);
  passThrough();
  EXPECT_EQ(Count("sfx", "water_splash"), 1) << "twice within a second: one splash";
  // The third pass comes about 1.1 s after the first but only about 0.6 s after the second. It
  // splashes, so the refused second pass did not restart the one second wait.
  Seconds(0.6);
  passThrough();
  EXPECT_EQ(Count("sfx", "water_splash"), 2);
}

// ------------------------------------------------------------------ water

TEST_F(HelpersTest, WaterBuildsItsSurfaceAlongTheTopOfItsRectangle) {
  Object* water = Place("Water", {0, -5});
  water->GetComponent<game::WaveGen>()->size = {7, 3};
  water->GetComponent<engine::SpriteRenderer>()->size = {7, 3};
  // Fields set after the clone's Awake: build as a level load would.
  game::WaveGen::BuildSurface(*water->GetComponent<engine::MeshRenderer>(), 7, 1.5f);
  // The rectangle is 7 by 3 around its middle, so its top lies at 3 / 2 = 1.5 and its sides at
  // -3.5 and 3.5.
  const engine::Mesh& m = water->GetComponent<engine::MeshRenderer>()->mesh;
  ASSERT_FALSE(m.vertices.empty());
  // The limits start far outside the mesh, so the first vertex replaces both.
  float lo = 1e9f, hi = -1e9f;
  for (Vec2 v : m.vertices) {
    lo = std::min(lo, v.x);
    hi = std::max(hi, v.x);
    EXPECT_NEAR(v.y, 1.5f, 0.4f) << "a strip at the water line";
  }
  EXPECT_FLOAT_EQ(lo, -3.5f);
  EXPECT_FLOAT_EQ(hi, 3.5f);
  for (Vec2 uv : m.uv) {
    EXPECT_GE(uv.x, 0);
    EXPECT_LE(uv.x, 1) << "each picture repeat maps its own 0..1";
  }
  // The cast turns a negative index into a huge value, so this one comparison catches indices off
  // either end.
  for (int i : m.triangles) EXPECT_LT(static_cast<size_t>(i), m.vertices.size());
}

class WaveTest : public HelpersTest {
 protected:
  // Refers to the live mesh, so a read after a frame sees that frame's vertices. MakeWater has to
  // come first, since water is null until then.
  engine::Mesh& Mesh() { return water->GetComponent<engine::MeshRenderer>()->mesh; }
  // The surface is built before WaveGen is added, so the component finds a finished mesh on its
  // first frame. The copy in rest is taken before any frame can move a vertex.
  void MakeWater(float sx, float sz) {
    water = world.CreateObject("Water");
    auto* mr = water->AddComponent<engine::MeshRenderer>();
    game::WaveGen::BuildSurface(*mr, 6, 0);
    rest = mr->mesh.vertices;
    auto* w = water->AddComponent<game::WaveGen>();
    w->scaleX = sx;
    w->scaleZ = sz;
  }
  Object* water = nullptr;
  std::vector<Vec2> rest;
};

TEST_F(WaveTest, FlatAmplitudesKeepTheShape) {
  // With both amplitudes at zero the offset is exactly zero, so the vertices can be compared
  // without a tolerance.
  MakeWater(0, 0);
  Seconds(1);
  EXPECT_EQ(Mesh().vertices, rest);
}

TEST_F(WaveTest, EveryVertexSwingsOnALineAndRepeatsEveryTwoPiOverTen) {
  MakeWater(0.1f, 0.2f);
  Frames(1);
  const auto& base = water->GetComponent<game::WaveGen>()->baseHeight();
  ASSERT_EQ(base, rest) << "the rest shape is the mesh of the first frame";
  for (int f = 0; f < 40; ++f) {
    Frames(1);
    // Read after the frame, so it is the time that frame's wave was computed with.
    double t = engine::Time::time();
    for (size_t i = 0; i < rest.size(); ++i) {
      Vec2 v = rest[i];
      // The phase depends on the vertex's own rest position, which makes the wave travel along the
      // strip. One sine drives both axes: at s = 1 a vertex sits 0.1 to the right and 0.2 above
      // its rest place, at s = -1 just opposite, hence a straight line.
      float s = static_cast<float>(std::sin(t * 10 + v.x + v.y));
      Vec2 now = Mesh().vertices[i];
      ASSERT_NEAR(now.x, v.x + 0.1f * s, 1e-4f);
      ASSERT_NEAR(now.y, v.y + 0.2f * s, 1e-4f) << "depth swings the picture's y";
    }
  }
  // Period 2 pi / 10 = 0.628 s: two times that far apart show the same shape.
  auto at = [&](double t, size_t i) { return rest[i].x + 0.1f * static_cast<float>(std::sin(t * 10 + rest[i].x + rest[i].y)); };
  EXPECT_NEAR(at(1.0, 3), at(1.0 + 2 * std::numbers::pi / 10, 3), 1e-5f);
}

// ------------------------------------------------------------------ small helpers

TEST_F(HelpersTest, AutoDestroyRemovesItsObjectAfterItsTime) {
  Object* fx = world.CreateObject("Puff");
  fx->AddComponent<game::AutoDestroy>()->time = 0.5f;
  // The handle turns false once the object is gone, whereas the raw pointer could no longer be
  // looked at.
  engine::Handle<Object> h(fx);
  // The two waits bracket the limit: 0.45 s is short of 0.5 s and 0.55 s is beyond it.
  Seconds(0.45);
  EXPECT_TRUE(h);
  Seconds(0.1);
  EXPECT_FALSE(h);
  // The effect prefabs all clean up after themselves.
  for (const char* name : {"HitFx", "MissFx", "JumpDust", "RunSmoke", "Fireworks", "SplashFx"}) {
    engine::Handle<Object> e(Place(name, {0, 3}));
    Seconds(2);
    EXPECT_FALSE(e) << name;
  }
}

TEST_F(HelpersTest, OnlyTheFirstKeptAliveObjectSurvivesSceneLoads) {
  // The pointer is static and outlives a world, so a value left by an earlier test would make this
  // test's first keeper look like a duplicate.
  game::MakeLiveObject::instance = nullptr;
  scenery = [](engine::World& w) { w.CreateObject("Keeper")->AddComponent<game::MakeLiveObject>(); };
  Load();
  auto count = [&] { return world.FindObjectsOfType<game::MakeLiveObject>().size(); };
  EXPECT_EQ(count(), 1u);
  game::MakeLiveObject* first = game::MakeLiveObject::instance;
  for (int i = 0; i < 3; ++i) {
    world.LoadScene("Level_T");
    // The frames give the load and the removal of a surplus keeper time to finish before counting.
    Frames(3);
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(game::MakeLiveObject::instance, first) << "the first one of the process";
  }
}

TEST_F(HelpersTest, TheCircleTurnsClockwiseSixtyDegreesASecond) {
  Object* o = world.CreateObject("Spinner");
  o->AddComponent<engine::RectTransform>();
  o->AddComponent<game::RotateCircle>();
  Frames(1);  // before the first frame: nothing turns yet
  float from = o->localRotation();
  Seconds(1.5);
  // 1.5 s at 60 degrees a second is 90, and clockwise is negative. Taking the difference leaves
  // the starting angle out of it.
  EXPECT_NEAR(o->localRotation() - from, -90, 1e-3f);
}

// ------------------------------------------------------------------ enemy burst

TEST_F(HelpersTest, AnEnemyWithoutAFractureIsSimplyRemoved) {
  Object* e = world.CreateObject("Enemy");
  e->AddComponent<game::Enemy>();
  engine::Handle<Object> h(e);
  game::Enemy::ExplodeOrDestroy(*e);
  // The handle is checked only after a frame has passed, in which the removal can take effect.
  Frames(1);
  EXPECT_FALSE(h);
}

TEST_F(HelpersTest, AFracturedEnemyBurstsAndIsGoneThreeSecondsLater) {
  Object* e = world.CreateObject("Enemy");
  e->SetPosition({5, 3});
  e->AddComponent<engine::SpriteRenderer>()->sprite = engine::SpriteRef("enemy/walker_0");
  e->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
  e->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
  auto* fracture = e->AddComponent<engine::SpriteFracture>();
  fracture->pieces = 6;
  e->AddComponent<game::Enemy>();
  Object* other = world.CreateObject("Loot", e);
  // Starting inactive, this child shows that the burst switches on all children of the enemy, not
  // just the shards.
  other->SetActive(false);
  Frames(1);  // shards prepared
  engine::Handle<Object> h(e);
  game::Enemy::ExplodeOrDestroy(*e);
  EXPECT_TRUE(fracture->exploded());
  EXPECT_FALSE(e->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_FALSE(e->GetComponent<engine::CircleCollider2D>()->enabled());
  for (Object* child : e->children()) EXPECT_TRUE(child->activeSelf()) << child->name();
  Frames(1);
  EXPECT_EQ(e->GetComponent<engine::Rigidbody2D>(), nullptr) << "its body is removed";
  // Together with the frame before, this stops just short of three seconds; the 0.2 s that follow
  // go past it.
  Seconds(2.9);
  EXPECT_TRUE(h);
  Seconds(0.2);
  EXPECT_FALSE(h);
}

}  // namespace
}  // namespace leveltest
