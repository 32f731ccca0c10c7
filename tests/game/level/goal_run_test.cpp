// A whole run of the game binary on a small flat map: the character collects a
// row of coins, passes the checkpoint and runs into the first castle of the
// row; the level is won three seconds later with the coins multiplied.
#include "level_map_assets.h"
#include "support/run_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;
using testsupport::LevelAssets;
using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

// Writes a flat level as map JSON, puts it in place of Level_1 in a test asset folder, runs the
// game binary on it without a window and judges the run by the JSON report it leaves. Object and
// FlatMap build the map in tiles with y pointing up, and turn that into pixels with y pointing
// down. The binary finds the folder through an environment variable, so the map must be written
// and the variable set before it starts.
constexpr int kPx = 64, kRows = 12, kColumns = 60;

// Position and size are in tiles; y is the top edge of a box. The castle row at y 7 with height 4
// thus stands on 3, the ground's top, and y 4 becomes (12 - 4) * 64 = 512 pixels. A zero width
// makes a point object, and null props leave the properties out.
json Object(int id, const std::string& cls, double x, double y, double w = 0, double h = 0, json props = nullptr) {
  json o = {{"id", id}, {"name", ""}, {"type", cls}, {"rotation", 0}, {"visible", true},
            {"x", x * kPx}, {"y", (kRows - y) * kPx}, {"width", w * kPx}, {"height", h * kPx}};
  if (w == 0) o["point"] = true;
  if (!props.is_null()) o["properties"] = props;
  return o;
}

/// Ground three tiles high all along; `objects` on the object layer.
std::string FlatMap(const json& objects) {
  std::vector<int> ground(kColumns * kRows, 0);
  // Rows are stored from the top down, so height 0 is row 11. The surface, y 2, is row 9 and
  // starts at index 540; it takes tile 1 and the two rows below take tile 4.
  for (int c = 0; c < kColumns; ++c)
    for (int y = 0; y < 3; ++y) ground[static_cast<size_t>((kRows - 1 - y) * kColumns + c)] = y == 2 ? 1 : 4;
  auto prop = [](const char* n, const char* t, json v) { return json{{"name", n}, {"type", t}, {"value", v}}; };
  json props = {prop("world", "int", 1),           prop("levelNumber", "int", 1),     prop("isFinishWorld", "bool", false),
                prop("theme", "string", "grass"),  prop("star1", "int", 10),          prop("star2", "int", 20),
                prop("star3", "int", 30),          prop("bullets", "int", 10),        prop("isWaterLevel", "bool", false),
                prop("isShipLevel", "bool", false), prop("cameraLimitLeft", "float", 8.0),
                prop("cameraLimitDown", "float", 5.0), prop("cameraLimitUp", "float", 9.0)};
  json layer = {{"x", 0}, {"y", 0}, {"opacity", 1}, {"visible", true}};
  json g = layer, d = layer, o = layer;
  g.update({{"id", 1}, {"name", "Ground"}, {"type", "tilelayer"}, {"width", kColumns}, {"height", kRows}, {"data", ground}});
  d.update({{"id", 2}, {"name", "Decoration"}, {"type", "tilelayer"}, {"width", kColumns}, {"height", kRows},
            {"data", std::vector<int>(ground.size(), 0)}});
  o.update({{"id", 3}, {"name", "Objects"}, {"type", "objectgroup"}, {"draworder", "topdown"}, {"objects", objects}});
  // The next ids must stay above those in use: layers have 1 to 3, and the objects go up to 23.
  json m = {{"compressionlevel", -1}, {"height", kRows}, {"width", kColumns}, {"infinite", false},
            {"orientation", "orthogonal"}, {"renderorder", "right-down"}, {"tiledversion", "1.8.2"},
            {"version", "1.8"}, {"type", "map"}, {"tileheight", kPx}, {"tilewidth", kPx}, {"nextlayerid", 4},
            {"nextobjectid", 100}, {"properties", props},
            {"tilesets", json::array({{{"firstgid", 1}, {"source", "tilesets/grass.tsj"}}})},
            {"layers", {g, d, o}}};
  return m.dump(1);
}

TEST(GoalRun, CoinsCheckpointCastleAndTheWinThreeSecondsLater) {
  LevelAssets assets("goal_run");
  json objects = {Object(1, "Player", 5, 4)};
  for (int i = 0; i < 5; ++i) objects.push_back(Object(10 + i, "Coin", 9 + i, 4));
  objects.push_back(Object(20, "Checkpoint", 16, 4));
  // The row spans x 25 to 40 with the finish point at its middle, 32.5. The kill zone reaches from
  // -5 to 75, past both ends of the 60 columns, and lies wholly below the ground.
  objects.push_back(Object(21, "CastleRow", 25, 7, 15, 4));
  objects.push_back(Object(22, "FinishPoint", 32.5, 4));
  objects.push_back(Object(23, "KillZone", -5, -1, 80, 2,
                           json::array({{{"name", "changeValue"}, {"type", "bool"}, {"value", true}},
                                        {{"name", "yValue"}, {"type", "float"}, {"value", -2.0}}})));
  std::string level = assets.Level("Level_1.tmj");
  // Removing the entry first makes the write create a new file instead of writing through whatever
  // the path may link to.
  std::filesystem::remove(level);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the game reads the map.
  std::ofstream(level) << FlatMap(objects);

  TempDir dir("goal_run");
  std::string script = dir.Write("s.txt", "1.0 key Right down\n1.05 key Right up\n");
  setenv("CASTLEDASH_ASSETS", assets.root().c_str(), 1);
  auto r = RunGame("--headless --seed 3 --scene Level_1 --seconds 11 --data-dir " + (dir / "data") + " --script " +
                   script + " --report " + (dir / "r.json"));
  // Cleared before the first ASSERT, which returns from the test on failure and would leave the
  // variable set for later tests.
  unsetenv("CASTLEDASH_ASSETS");
  ASSERT_EQ(r.status, 0) << r.output;
  json rep = ReadJson(dir / "r.json");

  EXPECT_FALSE(rep["player"]["active"]) << "the character went into the castle";
  EXPECT_EQ(rep["game"]["stopControl"], 2);
  EXPECT_EQ(rep["game"]["score"], 50) << "five coins";
  int coins = rep["game"]["stars"];
  // The seed is fixed, but the test does not depend on which castle is met: five coins times 3,
  // say, give 15. The score stays at ten a coin, unmultiplied.
  EXPECT_TRUE(coins % 5 == 0 && coins >= 5 && coins <= 25) << coins << ": five coins times the castle's 1..5";

  // -1 means not seen yet. Only the first match of each is kept, so later sounds or events cannot
  // shift the measured gap.
  double entered = -1, won = -1;
  int checkpoints = 0;
  for (const auto& e : rep["events"]) {
    if (e["kind"] == "sfx" && e["clip"] == "checkpoint") {
      ++checkpoints;
      EXPECT_DOUBLE_EQ(e["volume"].get<double>(), 0.5);
    }
    if (e["kind"] == "sfx" && e["clip"] == "success" && entered < 0) entered = e["t"];
    if (e["kind"] == "analytics" && e.value("name", "").rfind("Completed_Level_", 0) == 0 && won < 0) won = e["t"];
  }
  EXPECT_EQ(checkpoints, 1);
  ASSERT_GT(entered, 0) << "the success sound plays as the castle is entered";
  ASSERT_GT(won, 0) << "the level-complete path ran";
  EXPECT_NEAR(won - entered, 3.0, 1e-6);
  // Winning level 1 makes level 2 the highest reached. The other keys join world, level and a
  // word, so World11best is world 1, level 1.
  EXPECT_EQ(rep["store"]["World1HighestLevel"], 2);
  EXPECT_EQ(rep["store"]["World11best"], 50);
  EXPECT_EQ(rep["store"]["World11stars"], 3);
}

}  // namespace
