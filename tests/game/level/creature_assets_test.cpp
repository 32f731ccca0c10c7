// The creatures' templates against the data around them: every kind the level
// catalogue lists has its prefab, and every picture a creature shows (its
// sprites, frame loops and travel looks, its children's too) is in the baked
// atlas, so no enemy ever appears as a placeholder; and the sandbox with all of
// them opens and plays through the game binary without an error.
#include "engine/data/scene_loader.h"
#include "engine/data/tiled_check.h"
#include "engine/object/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/travel_look.h"
#include "game/player/sprite_animator.h"
#include "support/run_game.h"

#include <gtest/gtest.h>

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

TEST(CreatureAssets, TheSandboxOpensAndPlaysWithoutErrors) {
  testsupport::TempDir dir("sandbox_enemies");
  std::string script = dir.Write("s.txt", "1.0 key Up down\n1.05 key Up up\n");
  auto r = testsupport::RunGame("--headless --seed 2 --scene sandbox_enemies --seconds 6 --data-dir " + (dir / "data") +
                                " --script " + script + " --report " + (dir / "r.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  auto report = testsupport::ReadJson(dir / "r.json");
  for (const auto& e : report["events"]) EXPECT_NE(e["kind"], "error") << e.dump();
  EXPECT_GT(report["player"]["x"].get<double>(), 15) << "the run got under way";
  EXPECT_GE(report["game"]["score"].get<int>(), 200) << "a turret's bullet reached the character";
}

}  // namespace
