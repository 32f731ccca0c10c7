// Scene loading from data: build list, prefabs with overrides, single and
// additive loads at the end of the frame, kept objects, and bad data.
#include "engine/data/scene_loader.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/paths.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

namespace scenetest {

using engine::Object;
using engine::World;

class Tracker : public engine::Component {
 public:
  std::string label;
  engine::Handle<Object> target;
};
CD_REGISTER_COMPONENT(Tracker, "scenetest.Tracker") {
  r.Field("label", &Tracker::label);
  r.Field("target", &Tracker::target);
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    saved_ = engine::Paths::AssetRoot();
    engine::Paths::SetAssetRoot(std::string(CD_TEST_DIR) + "/fixtures/core");
    engine::Prefabs::Forget();
    world.SetBuildScenes(engine::SceneLoader::ReadBuildList(engine::Paths::Asset("scenes/build.json")));
    engine::SceneLoader::Install(world);
    world.onSceneLoaded = [this](const std::string& n, const char* how) { loads.push_back(n + ":" + how); };
  }
  void TearDown() override {
    world.Clear();
    engine::Prefabs::Forget();
    engine::Paths::SetAssetRoot(saved_);
  }
  std::string saved_;
  std::vector<std::string> loads;
  World world;
};

TEST_F(SceneTest, BuildListExpandsNumberedScenes) {
  EXPECT_EQ(world.BuildScenes(),
            (std::vector<std::string>{"Start", "Services", "Level_1", "Level_2", "Level_3", "Broken"}));
  EXPECT_EQ(world.BuildIndexOf("Level_2"), 3);
}

TEST_F(SceneTest, PrefabInstancesTakeOverrides) {
  world.LoadSceneNow("Start");
  Object* coin = world.Find("Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->tag(), "Coin");
  EXPECT_EQ(coin->layer(), 8);
  EXPECT_EQ(coin->position(), (engine::Vec2{3, 1}));
  EXPECT_EQ(coin->GetComponents<Tracker>().size(), 1u) << "an override edits the prefab's component";
  EXPECT_EQ(coin->GetComponent<Tracker>()->label, "override");
  EXPECT_NE(coin->Find("Sparkle"), nullptr);
}

TEST_F(SceneTest, LoadsTakeEffectAtFrameEndAndKeptObjectsSurvive) {
  world.LoadSceneNow("Start");
  world.LoadScene("Services", engine::LoadMode::kAdditive);
  EXPECT_EQ(world.Find("AdManager"), nullptr) << "not before the end of the frame";
  world.Frame(1.0 / 60);
  Object* ads = world.Find("AdManager");
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->GetComponent<Tracker>()->target.Get(), ads->Find("Child"));
  EXPECT_EQ(world.ActiveScene().name, "Start") << "additive loads leave the active scene";
  EXPECT_EQ(world.LoadedScenes().size(), 2u);

  world.LoadScene(world.BuildIndexOf("Level_2"));
  world.Frame(1.0 / 60);
  EXPECT_EQ(world.ActiveScene().name, "Level_2");
  EXPECT_EQ(world.Find("Manager"), nullptr) << "the start scene's objects are gone";
  EXPECT_EQ(world.Find("AdManager"), ads) << "kept objects survive a single load";
  ASSERT_NE(world.Find("Keeper"), nullptr);
  std::vector<std::string> listed;
  for (auto& si : world.LoadedScenes()) listed.push_back(si.name);
  EXPECT_EQ(listed, (std::vector<std::string>{"Level_2", "Services"}))
      << "the additive scene stays listed for its kept objects; the replaced start scene does not";
  Object* root = world.Find("LevelRoot");
  ASSERT_NE(root, nullptr) << "numbered scenes share the Level_ template";
  EXPECT_EQ(root->GetComponent<Tracker>()->target.Get(), root->Find("Spot"));
  EXPECT_EQ(loads, (std::vector<std::string>{"Start:name", "Services:additive", "Level_2:index"}));
}

TEST_F(SceneTest, BadDataNamesFileObjectAndField) {
  try {
    world.LoadSceneNow("Broken");
    FAIL() << "expected a data error";
  } catch (const engine::DataError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("Broken.json"), std::string::npos) << m;
    EXPECT_NE(m.find("/A/B"), std::string::npos) << m;
    EXPECT_NE(m.find("nosuch"), std::string::npos) << m;
  }
}

TEST_F(SceneTest, BadEntriesAreRejectedWithTheirReason) {
  struct Case {
    const char* json;
    const char* expect;
  } cases[] = {
      {R"({"name": "X", "components": [{"type": "NoSuchType"}]})", "unknown component type 'NoSuchType'"},
      {R"({"name": "X", "components": [{"type": "scenetest.Tracker", "label": 3}]})", "field 'label': expected a string"},
      {R"({"name": "X", "components": [{"type": "scenetest.Tracker", "target": {"ref": "/Nowhere"}}]})",
       "reference '/Nowhere' not found"},
      {R"({"name": "X", "layer": 40})", "expected a layer 0..31"},
      {R"({"name": "X", "prefab": "Missing"})", "unknown prefab 'Missing'"},
      {R"({"name": "X", "colour": 1})", "unknown object key 'colour'"},
  };
  for (auto& c : cases) {
    try {
      engine::SceneLoader::Build(world, nlohmann::json::parse(c.json), nullptr, "inline.json");
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("inline.json"), std::string::npos) << e.what();
    }
  }
}

TEST_F(SceneTest, UnknownSceneNamesAreRefusedWithALogLine) {
  world.LoadSceneNow("Start");
  world.LoadScene("Nope");
  world.Frame(1.0 / 60);
  EXPECT_EQ(world.ActiveScene().name, "Start");
}

}  // namespace scenetest
