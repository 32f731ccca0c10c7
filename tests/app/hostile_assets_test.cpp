// Assets gone bad, as a designer's slip or a hostile download could leave
// them: every one ends the run with exit status 2 and a message naming the
// file, and a run that fails before play leaves no store in a fresh data dir.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/cli_support.h"

namespace {

namespace fs = std::filesystem;

std::string NestedScene(int depth) {
  std::string tree = R"({"name": "n"})";
  for (int i = 0; i < depth; ++i) tree = R"({"name": "n", "children": [)" + tree + "]}";
  return R"({"objects": [)" + tree + "]}";
}

// Gives each test its own tree of asset links inside the scratch directory, so a file can be
// broken without touching the real assets.
class HostileAssets : public cdtest::Cli {
 protected:
  void SetUp() override {
    // The base has to run first: it sets `dir`, which the asset path is built from, and empties
    // it.
    Cli::SetUp();
    assets = dir / "assets";
    cdtest::LinkAssets(assets);
  }
  // The link is removed before the text is written. Writing through it would overwrite the real
  // asset it points to. A `rel` that has no link yet, such as a new prefab, is simply created.
  void Replace(const std::string& rel, const std::string& text) { cdtest::ReplaceAsset(assets, rel, text); }
  // The game started by RunGame reads its assets from the links.
  void UseLinks() { setenv("CASTLEDASH_ASSETS", assets.c_str(), 1); }
  // The variable belongs to the whole process and is inherited by every game started later, so it
  // must not outlive the directory it names.
  void TearDown() override {
    unsetenv("CASTLEDASH_ASSETS");
    Cli::TearDown();
  }
  fs::path assets;
};

TEST_F(HostileAssets, EndTheRunNamingTheFileAndLeaveAFreshDataDirEmpty) {
  struct Case {
    std::string name;
    // Path under the asset root and new content. Several entries are needed when a scene must
    // refer to the broken prefab.
    std::vector<std::pair<std::string, std::string>> files;
    // Empty means that no --scene argument is passed, for faults that must surface whichever scene
    // starts.
    std::string scene;
    std::string expect;
  } cases[] = {
      {"gravity beyond float range", {{"config/physics.json", R"({"gravity": [0, 1e39]})"}}, "",
       "physics.json: field 'gravity'"},
      {"physics settings of the wrong shape", {{"config/physics.json", R"({"gravity": "down"})"}}, "",
       "physics.json: field 'gravity': expected [x, y]"},
      {"a prefab inside itself",
       {{"prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})"},
        {"scenes/sandbox_render.json", R"({"objects": [{"prefab": "Loop"}]})"}},
       "sandbox_render", "Loop.json: prefab 'Loop' contains itself (Loop -> Loop)"},
      {"two prefabs inside each other",
       {{"prefabs/A.json", R"({"name": "A", "children": [{"prefab": "B"}]})"},
        {"prefabs/B.json", R"({"name": "B", "children": [{"prefab": "A"}]})"},
        {"scenes/sandbox_render.json", R"({"objects": [{"prefab": "A"}]})"}},
       "sandbox_render", "A.json: prefab 'A' contains itself (A -> B -> A)"},
      {"a scene nested 10,000 deep", {{"scenes/sandbox_render.json", NestedScene(10000)}}, "sandbox_render",
       "sandbox_render.json:1: nested more than"},
      {"1e400 in a scene", {{"scenes/sandbox_render.json", "{\"objects\": [\n{\"name\": \"x\",\n\"z\": 1e400}]}"}},
       "sandbox_render", "sandbox_render.json:3: a number beyond the range of a double"},
      {"1e400 in a prefab",
       {{"prefabs/Far.json", "{\"name\": \"Far\",\n\"z\": -1e400}"},
        {"scenes/sandbox_render.json", R"({"objects": [{"prefab": "Far"}]})"}},
       "sandbox_render", "Far.json:2: a number beyond the range of a double"},
      {"1e400 in a level", {{"levels/Level_1.tmj", "{\"type\": \"map\",\n\"width\": 1e400}"}}, "Level_1",
       "Level_1.tmj:2: not valid JSON: a number beyond the range of a double"},
      {"a position beyond float range",
       {{"scenes/sandbox_render.json", R"({"objects": [{"name": "x", "position": [1e39, 0]}]})"}}, "sandbox_render",
       "sandbox_render.json: object '/x', field 'position': number beyond float range"},
      {"a name that is not a string", {{"scenes/sandbox_render.json", R"({"objects": [{"name": 5}]})"}},
       "sandbox_render", "sandbox_render.json: object '', field 'name': expected a string"},
      {"a scene range to the largest int",
       {{"scenes/build.json", R"({"scenes": ["FirstScene", {"prefix": "Level_", "from": 1, "to": 2147483647}]})"}},
       "", "build.json: a numbered range runs 1 to 2147483647"},
      {"a truncated class catalogue", {{"levels/prefab_classes.json", "{\"classes\": [{\"name\": \"Coi"}}, "Level_1",
       "prefab_classes.json:1: not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Linking again wipes the previous case's replacements. Otherwise the broken physics.json of
    // the first case would still be there to end all the later runs.
    cdtest::LinkAssets(assets);
    for (const auto& [rel, text] : c.files) Replace(rel, text);
    const std::string scene = c.scene.empty() ? "" : "--scene " + c.scene + " ";
    UseLinks();
    const cdtest::Result r = cdtest::RunGame("--headless --seconds 1 " + scene + DataArg());
    // EXPECT rather than ASSERT, so one failing case does not hide the others.
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.expect), std::string::npos) << r.output;
    // Stricter than StoreExists(): even an empty data directory fails. The cases share this path,
    // so one that leaves it behind makes the later ones fail too.
    EXPECT_FALSE(fs::exists(dir / "data")) << "a fresh data dir stays fresh";
  }
}

// A store that was there before keeps everything in it.
TEST_F(HostileAssets, AFailedRunLeavesAnExistingStoreAsItWas) {
  // Creates the store while the assets are still good. The rest of the test means nothing without
  // it, hence ASSERT.
  ASSERT_EQ(cdtest::RunGame("prefs set AvailableCoins 12 " + DataArg()).status, 0);
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the JSON itself is valid
  // and the value has to be refused when it is narrowed.
  Replace("config/physics.json", R"({"gravity": [0, -1e39]})");
  UseLinks();
  EXPECT_EQ(cdtest::RunGame("--headless --seconds 1 " + DataArg()).status, 2);
  EXPECT_EQ(cdtest::RunGame("prefs list " + DataArg()).output, "AvailableCoins\t12\n");
}

}  // namespace
