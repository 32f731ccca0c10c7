// The fracture sandbox scene loads from data and plays out: three walkers
// burst after a second, their shards come to rest on the ground and are gone
// once their lifetime is over.
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"
#include "engine/render/fracture.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

class FractureSandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The real baked art, whatever an earlier test pointed the sprites at.
    Paths::SetGenRoot(CD_GEN_DIR);
    Sprites::Reload();
    Time::Reset();
    world.AddSystem(&physics);
    Prefabs::Forget();
    world.SetBuildScenes(SceneLoader::ReadBuildList(Paths::Asset("scenes/build.json")));
    SceneLoader::Install(world);
    SetLogQuiet(true);
    SetLogSink([this](bool, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    SetLogSink(nullptr);
    SetLogQuiet(false);
    world.Clear();
    Prefabs::Forget();
    Sprites::Reload();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }
  int Lines(const std::string& text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }

  World world;
  PhysicsWorld physics{world};
  std::vector<std::string> lines;
};

TEST_F(FractureSandboxTest, WalkersBurstLandAndVanish) {
  world.LoadSceneNow("sandbox_fracture");
  Object* prepared = world.Find("Prepared");
  ASSERT_NE(prepared, nullptr);
  Frames(30);
  EXPECT_EQ(prepared->GetComponent<SpriteFracture>()->Pieces().size(), 12u);  // made before the burst
  EXPECT_TRUE(world.Find("Runtime")->GetComponent<SpriteFracture>()->Pieces().empty());
  EXPECT_EQ(Lines("burst"), 0);

  Frames(60);  // 1.5 s
  EXPECT_EQ(Lines("sandbox_fracture: Prepared burst into 12 pieces (prepared)"), 1);
  EXPECT_EQ(Lines("sandbox_fracture: Runtime burst into 20 pieces (cut now)"), 1);
  EXPECT_EQ(Lines("sandbox_fracture: Mirrored burst into 8 pieces (prepared)"), 1);

  Frames(90);  // 3 s: resting on the ground strip, whose top is at y = -3
  for (const char* name : {"Prepared", "Runtime", "Mirrored"})
    for (Object* p : world.Find(name)->GetComponent<SpriteFracture>()->Pieces()) {
      EXPECT_GT(p->position().y, -3.0f) << name;
      EXPECT_LT(p->position().y, -2.4f) << name;
    }

  Frames(120);  // 5 s: lifetimes (2.5 s) are over
  EXPECT_EQ(Lines("pieces gone"), 3);
  for (const char* name : {"Prepared", "Runtime", "Mirrored"}) EXPECT_TRUE(world.Find(name)->children().empty());
}

}  // namespace
}  // namespace engine
