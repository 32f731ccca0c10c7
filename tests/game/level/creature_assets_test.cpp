// The creatures' templates against the data around them: every kind the level
// catalogue lists has its prefab, and every picture a creature shows (its
// sprites, frame loops and travel looks, its children's too) is in the baked
// atlas, so no enemy ever appears as a placeholder; and the sandbox with all of
// them opens and plays through the game binary without an error.
#include "engine/data/scene_loader.h"
#include "engine/data/tiled_check.h"
#include "engine/object/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/enemy.h"
#include "game/level/travel_look.h"
#include "game/player/sprite_animator.h"
#include "support/run_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using engine::Object;

engine::tiled::ClassCatalog Catalog() {
  return engine::tiled::LoadClassCatalog(std::string(CD_ASSET_DIR) + "/levels/prefab_classes.json");
}

std::set<std::string> Pictures(const Object& o) {
  std::set<std::string> out;
  auto add = [&](const std::vector<engine::SpriteRef>& v) {
    for (const auto& s : v) out.insert(s.name());
  };
  for (auto* sr : o.GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (!sr->sprite.name().empty()) out.insert(sr->sprite.name());
  for (auto* a : o.GetComponentsInChildren<game::SpriteAnimator>(true)) add(a->currentFrames);
  for (auto* t : o.GetComponentsInChildren<game::TravelLook>(true)) {
    add(t->idleFrames);
    add(t->moveFrames);
  }
  return out;
}

TEST(CreatureAssets, EveryKindHasItsPrefabAndEveryPictureIsBaked) {
  engine::World world;
  engine::Prefabs::Forget();
  const auto catalog = Catalog();
  std::vector<std::string> prefabs;
  for (const char* cls : {"Enemy", "EnemyBullet", "Boss", "MonsterWalk", "MonsterFish", "MonsterIV", "MonsterV",
                          "MonsterBlock", "MonsterPipe", "Snake"}) {
    const auto* spec = catalog.Find(cls);
    ASSERT_NE(spec, nullptr) << cls;
    prefabs.push_back(cls);
    if (const auto* kind = spec->Find("kind"))
      for (const std::string& k : kind->values) prefabs.push_back(std::string(cls) + "/" + k);
  }
  prefabs.push_back("Boss/blob");
  for (const std::string& name : prefabs) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine::Prefabs::Exists(name));
    Object* o = world.Instantiate(*engine::Prefabs::Get(name));
    const auto pictures = Pictures(*o);
    EXPECT_FALSE(pictures.empty());
    for (const std::string& p : pictures) EXPECT_TRUE(engine::Sprites::Has(p)) << p;
  }
  world.Clear();
  engine::Prefabs::Forget();
}

// The level check judges each kind by the heights it covers: they must be the prefab's.
TEST(CreatureAssets, TheShotCheckKnowsEveryEnemyKindAsItsPrefabMakesIt) {
  engine::World world;
  engine::Prefabs::Forget();
  const auto catalog = Catalog();
  const auto* spec = catalog.Find("Enemy");
  ASSERT_NE(spec, nullptr);
  ASSERT_EQ(spec->shotKindProperty, "kind");
  const char* motions[] = {"horizontal", "vertical", "stationary", "falling", "lift", "none"};
  std::set<std::string> judged;
  for (const auto& [kind, shot] : spec->shotKinds) {
    SCOPED_TRACE(kind);
    judged.insert(kind);
    ASSERT_TRUE(engine::Prefabs::Exists("Enemy/" + kind));
    Object* o = world.Instantiate(*engine::Prefabs::Get("Enemy/" + kind));
    auto* body = o->GetComponent<engine::CircleCollider2D>();
    auto* enemy = o->GetComponent<game::Enemy>();
    ASSERT_TRUE(body && enemy);
    EXPECT_NEAR(shot.extent.x, body->offset.y - body->radius, 0.005);
    EXPECT_NEAR(shot.extent.y, body->offset.y + body->radius, 0.005);
    const std::string motion = motions[static_cast<int>(enemy->motionType)];
    const auto& m = spec->shotMotion;
    const bool widens = std::count(m.rise.begin(), m.rise.end(), motion) || std::count(m.fall.begin(), m.fall.end(), motion);
    EXPECT_EQ(shot.motion, widens ? motion : "");
    if (std::count(m.rise.begin(), m.rise.end(), motion)) {
      EXPECT_FLOAT_EQ(shot.range.value_or(m.range), enemy->range);
    }
  }
  const auto* kinds = spec->Find("kind");
  ASSERT_NE(kinds, nullptr);
  EXPECT_EQ(judged, std::set<std::string>(kinds->values.begin(), kinds->values.end()));
  world.Clear();
  engine::Prefabs::Forget();
}

TEST(CreatureAssets, TheSandboxOpensAndPlaysWithoutErrors) {
  testsupport::TempDir dir("sandbox_enemies");
  // One jump, then a shot every 0.6 s: the flyers and riders come down to the bullet's height.
  std::string text = "1.0 key Up down\n1.05 key Up up\n";
  for (int i = 0; i < 8; ++i) {
    const double t = 1.6 + 0.6 * i;
    text += std::to_string(t) + " key Right down\n" + std::to_string(t + 0.05) + " key Right up\n";
  }
  std::string script = dir.Write("s.txt", text);
  auto r = testsupport::RunGame("--headless --seed 2 --scene sandbox_enemies --seconds 6 --data-dir " + (dir / "data") +
                                " --script " + script + " --report " + (dir / "r.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  auto report = testsupport::ReadJson(dir / "r.json");
  for (const auto& e : report["events"]) EXPECT_NE(e["kind"], "error") << e.dump();
  EXPECT_GT(report["player"]["x"].get<double>(), 15) << "the run got under way";
  EXPECT_GE(report["game"]["score"].get<int>(), 200) << "a turret's bullet reached the character";
}

}  // namespace
