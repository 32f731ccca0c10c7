// The last level of a world, won by its stored solution and collected: the next world opens
// and the map walks on into it; after the game's last level the map lets the player pick any
// level. Played through the game binary from a seeded store.
#include "support/run_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;
using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

const std::string kLevels = std::string(CD_ASSET_DIR) + "/levels/";

/// The map the scene Level_n plays: its own, or the one it borrows (the maps from Level_1 on
/// that exist, in turn).
int MapOf(int n) {
  auto has = [](int m) { return std::filesystem::exists(kLevels + "Level_" + std::to_string(m) + ".tmj"); };
  if (has(n)) return n;
  int count = 0;
  while (has(count + 1)) ++count;
  return (n - 1) % count + 1;
}

/// The stored winning presses of map m; `length` gets the seconds the win takes.
std::string Solution(int m, double& length) {
  const std::string name = "Level_" + std::to_string(m);
  length = ReadJson(kLevels + "solutions/figures.json")[name]["length"];
  std::ifstream in(kLevels + "solutions/" + name + ".txt");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string At(double t) { return std::to_string(t) + " "; }

TEST(WorldFlow, TheLastLevelOfEachWorldOpensTheNextAndTheLastOfAllLetsThePlayerPickAnyLevel) {
  const std::string content = "/MapCanvas/ScrollView/Content/";
  struct Case {
    int level, reachedBefore, reachedAtLeast;
    const char* next;  // the scene the map opens by itself; none: free choice
  } cases[] = {{20, 1, 2, "Level_21"}, {40, 2, 3, "Level_41"}, {60, 3, 3, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Level_" + std::to_string(c.level));
    TempDir dir("world_flow_" + std::to_string(c.level));
    const std::string data = dir / "data";
    ASSERT_EQ(RunGame("prefs set WorldReached " + std::to_string(c.reachedBefore) + " --data-dir " + data).status, 0);
    ASSERT_EQ(RunGame("prefs set SelectedLevel " + std::to_string(c.level) + " --data-dir " + data).status, 0);

    double length = 0;
    std::string script = Solution(MapOf(c.level), length);
    const double won = length;
    for (double t = won; t < won + 4; t += 0.5) script += At(t) + "click /LevelCanvas/LevelComplete/Panel/CollectButton\n";
    const int reports = 20;
    for (int k = 0; k < reports; ++k) script += At(won + 0.5 * k) + "report " + dir / ("r" + std::to_string(k) + ".json") + "\n";
    // Free choice waits for a pick; a guided walk has opened the next level by then.
    if (!c.next) script += At(won + 10) + "click LevelSpot_58\n";
    script += At(won + 11) + "report " + dir / "after.json\n";
    auto s = dir.Write("s.txt", script);
    auto r = RunGame("--headless --seed 1 --scene Level_" + std::to_string(c.level) + " --seconds " +
                     std::to_string(won + 11.5) + " --script " + s + " --data-dir " + data + " --watch " + content +
                     "LevelSpot_1/Lock --watch " + content + "LevelSpot_41/Lock --watch " + content + "LevelSpot_60/Lock");
    ASSERT_EQ(r.status, 0) << r.output;

    json map;
    for (int k = 0; k < reports && map.is_null(); ++k) {
      json m = ReadJson(dir / ("r" + std::to_string(k) + ".json"));
      if (m["scene"] == "MissionManager_1") map = m;
    }
    ASSERT_FALSE(map.is_null()) << "Collect opens the map";
    json after = ReadJson(dir / "after.json");
    EXPECT_GE(after["store"]["WorldReached"].get<int>(), c.reachedAtLeast);
    if (c.next) {
      EXPECT_EQ(after["store"]["WorldReached"], c.reachedAtLeast) << "one world at a time";
      EXPECT_EQ(after["scene"], c.next) << "the marker walks on and opens the next world's first level";
    } else {
      EXPECT_EQ(map["store"]["maxLevelCompleted"], 60);
      for (const char* spot : {"LevelSpot_1/Lock", "LevelSpot_41/Lock", "LevelSpot_60/Lock"})
        EXPECT_FALSE(map["watch"][content + spot]["active"]) << spot;
      EXPECT_EQ(after["scene"], "Level_58") << "an open spot in view opens its level";
    }
  }
}

}  // namespace
