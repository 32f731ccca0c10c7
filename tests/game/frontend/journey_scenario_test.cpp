// The way between levels, played through the game binary from a fresh data
// directory: the first level won and collected, the map walking on to the
// second; home, the worlds and their level buttons; the map in free choice.
#include "support/run_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;
using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

/// The stored winning presses of Level_n (made by tools/levelbot for a run that starts
/// with the level), moved `offset` seconds later; `length` gets the seconds the win takes.
std::string WinLevel(int n, double offset, double& length) {
  const std::string name = "Level_" + std::to_string(n);
  const std::string dir = std::string(CD_ASSET_DIR) + "/levels/solutions/";
  // `length` is filled in from the stored figures before the presses are read, so the caller can
  // time its own clicks and reports from the win.
  length = ReadJson(dir + "figures.json")[name]["length"];
  std::ifstream in(dir + name + ".txt");
  std::ostringstream s;
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines and lines starting with # carry no press and are dropped.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream l(line);
    double t = 0;
    std::string rest;
    l >> t;
    // Only the time is parsed; the remainder keeps its leading space, so none is added when the
    // line is written back. With offset 2, "1.5 key Up down" becomes "3.5 key Up down".
    std::getline(l, rest);
    s << t + offset << rest << "\n";
  }
  return s.str();
}

std::string WinLevel1(double offset, double& length) { return WinLevel(1, offset, length); }

/// Play starts at 1 s and the character runs into the first pit: the game-over panel is up by 11 s.

std::string LoseLevel1() { return "1 key Up down\n1.1 key Up up\n"; }

// Names every scene load in order, additive ones such as Essential included, so an exact
// comparison also catches a scene loaded twice or one too many.
std::vector<std::string> SceneLoads(const json& report) {
  std::vector<std::string> out;
  for (auto& e : report["events"])
    if (e["kind"] == "scene") out.push_back(e["name"].get<std::string>());
  return out;
}

// Matches the whole name against the report's list of UI names, so "LevelComplete" is not found
// through a longer name that contains it.
bool Has(const json& ui, const char* name) {
  for (auto& n : ui)
    if (n == name) return true;
  return false;
}

TEST(Journey, FirstLevelWonCollectedAndTheMapWalksOnToTheSecond) {
  TempDir dir("journey_win");
  auto at = [&](const char* name) { return dir / name; };
  // The start scene opens Level_1 two seconds in.
  double length = 0;
  // The stored presses count from the start of the level, so they move 2 s later to match the
  // start scene's delay.
  std::string script = WinLevel1(2.0, length);
  // Everything after this is timed from the win, so a new solution with another length needs no
  // change here.
  const double won = 2.0 + length;
  // A press on Collect before the panel is up finds no button; after it, the panel is gone.
  for (double t = won; t < won + 5; t += 0.5) script += std::to_string(t) + " click /LevelCanvas/LevelComplete/Panel/CollectButton\n";
  const std::string marker = "/MapCanvas/ScrollView/Content/Marker";
  const std::string spot1 = "/MapCanvas/ScrollView/Content/LevelSpot_1";
  const std::string spot2 = "/MapCanvas/ScrollView/Content/LevelSpot_2";
  const int reports = 50;
  // Reports run from the win to 9.8 s after it, one each 0.2 s, to catch the panel and the
  // marker's walk whenever they happen. They overlap the Collect clicks in time, though they stand
  // after them in the script.
  for (int k = 0; k < reports; ++k) script += std::to_string(won + k * 0.2) + " report " + dir / ("map" + std::to_string(k) + ".json") + "\n";
  script += std::to_string(won + 14) + " report " + at("next.json") + "\n";
  auto s = dir.Write("s.txt", script);
  const std::string data = dir / "data";
  // The run lasts half a second beyond the last report at 14 s after the win, so that report is
  // written before the game ends.
  auto r = RunGame("--headless --seed 1 --seconds " + std::to_string(won + 14.5) + " --script " + s + " --data-dir " + data + " --watch " + marker +
                   " --watch " + spot1 + " --watch " + spot2);
  ASSERT_EQ(r.status, 0) << r.output;

  // The coins the panel offered: the last report that still shows it.
  int coins = -1;
  // Each report that shows the panel overwrites the value, so the loop ends with the latest one;
  // -1 survives if none did.
  for (int k = 0; k < reports; ++k) {
    json m = ReadJson(dir / ("map" + std::to_string(k) + ".json"));
    if (Has(m["ui"], "LevelComplete")) coins = m["game"]["stars"];
  }
  // Above zero rejects both a panel that was never seen and one that offered nothing, which would
  // make the store check below meaningless.
  ASSERT_GT(coins, 0) << "the level-complete panel was never seen";

  // The map opens in guided mode: the marker starts on spot 1 and ends on spot 2.
  std::vector<json> map;
  for (int k = 0; k < reports; ++k) {
    json m = ReadJson(dir / ("map" + std::to_string(k) + ".json"));
    // Reports from Level_1 or Level_2 are passed over, and so are those without a marker, because
    // its x is read below.
    if (m["scene"] == "MissionManager_1" && !m["watch"][marker].is_null()) map.push_back(m);
  }
  // Four reports lie at least 0.6 s apart from first to last, which leaves the marker time to be
  // seen at both ends of its walk.
  ASSERT_GE(map.size(), 4u);
  const json& first = map.front()["watch"];
  const json& last = map.back()["watch"];
  // Marker and spot come from the same report, so a map that scrolls between reports moves both
  // alike and does not disturb the comparison.
  EXPECT_LT(std::abs(first[marker]["x"].get<double>() - first[spot1]["x"].get<double>()), 10) << first;
  EXPECT_LT(std::abs(last[marker]["x"].get<double>() - last[spot2]["x"].get<double>()), 10) << last;

  json next = ReadJson(at("next.json"));
  EXPECT_EQ(next["scene"], "Level_2");
  // The exact list shows that the repeated Collect clicks opened the map once and that Essential
  // was not loaded again.
  EXPECT_EQ(SceneLoads(next), (std::vector<std::string>{"FirstScene", "Essential", "Level_1", "MissionManager_1", "Level_2"}));
  EXPECT_EQ(next["store"]["SelectedLevel"], 2);
  // The store began empty, so equality also shows that clicking Collect several times paid out
  // only once.
  EXPECT_EQ(next["store"]["AvailableCoins"], coins);
  EXPECT_EQ(next["store"]["World11stars"], 3);

  // A new launch goes on where the player is.
  auto again = RunGame("--headless --seconds 2.5 --data-dir " + data + " --report " + at("again.json"));
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(ReadJson(at("again.json"))["scene"], "Level_2");
}

// A level scene opened by name on a fresh store (as developers and tests do) names itself
// on its banner and its level-complete panel, its results are its own, and collecting moves
// on to the level after it.
TEST(Journey, ALevelOpenedByNameNamesItself) {
  TempDir dir("journey_by_name");
  double length = 0;
  // The offset is 0 because --scene opens the level at the start of the run, with no start scene
  // before it.
  std::string script = WinLevel(7, 0, length);
  // The panel opens after the castle's fireworks.
  script += std::to_string(length + 4) + " report " + dir / "won.json" + "\n" + std::to_string(length + 4.2) +
            " click /LevelCanvas/LevelComplete/Panel/CollectButton\n" + std::to_string(length + 14) + " report " +
            dir / "next.json" + "\n";
  auto s = dir.Write("s.txt", script);
  auto r = RunGame("--headless --seed 1 --scene Level_7 --seconds " + std::to_string(length + 14.5) + " --script " + s +
                   " --data-dir " + dir / "data" + " --watch /LevelCanvas/UI/LevelLabel --watch " +
                   "/LevelCanvas/LevelComplete/Panel/LevelLabel");
  ASSERT_EQ(r.status, 0) << r.output;
  json won = ReadJson(dir / "won.json");
  EXPECT_EQ(won["watch"]["/LevelCanvas/UI/LevelLabel"]["text"], "Level 7") << won["watch"];
  // Stops here if the panel is not up, since its label and the stars below would then say nothing
  // useful.
  ASSERT_TRUE(Has(won["ui"], "LevelComplete")) << won["ui"];
  EXPECT_EQ(won["watch"]["/LevelCanvas/LevelComplete/Panel/LevelLabel"]["text"], "Level 7\nCompleted");
  // The key joins the world, the level and "stars": World1, 7, stars. A level that took itself for
  // the first would have written World11stars.
  EXPECT_EQ(won["store"]["World17stars"], 3) << won["store"];
  json next = ReadJson(dir / "next.json");
  // FirstScene is absent because the level was opened directly; Essential follows the level, which
  // loads the services itself.
  EXPECT_EQ(SceneLoads(next), (std::vector<std::string>{"Level_7", "Essential", "MissionManager_1", "Level_8"}));
  EXPECT_EQ(next["store"]["SelectedLevel"], 8);
}

TEST(Journey, HomeTheWorldsTheirLevelButtonsAndTheProgressTools) {
  TempDir dir("journey_home");
  const std::string data = dir / "data";
  // These values decide what the level buttons must show: two stars on level 1, three on level 2,
  // level 3 open and level 4 still locked.
  for (const char* kv : {"World11stars 2", "World12stars 3", "World1HighestLevel 3"})
    ASSERT_EQ(RunGame("prefs set " + std::string(kv) + " --data-dir " + data).status, 0);
  auto at = [&](const char* name) { return dir / name; };
  const std::string w1 = "/HomeCanvas/World1/Viewport/BlockLevel/Block1/";
  // Losing comes first because the way home is a button on the game-over panel, up by 11 s and
  // clicked at 12. Each report follows its click by half a second or more, and World2Button is
  // clicked while locked so that the report at 15.5 can show that nothing came of it.
  std::string script = LoseLevel1() +
                       "12 click /LevelCanvas/GameOver/Panel/HomeButton\n"
                       "13 report " + at("home.json") + "\n"
                       "13.5 click PlayButton\n"
                       "14 report " + at("worlds.json") + "\n"
                       "14.5 click World2Button\n"
                       "15 click World1Button\n"
                       "15.5 report " + at("world1.json") + "\n"
                       "16 click /HomeCanvas/World1/BackButton\n"
                       "16.5 click /HomeCanvas/WorldChoose/BackButton\n"
                       "17 click SettingsButton\n"
                       "17.5 click ProgressButton\n"
                       "17.6 key Escape down\n17.65 key Escape up\n"
                       "17.7 report " + at("escape.json") + "\n"
                       "17.8 click ProgressButton\n"
                       "18 click OpenAllButton\n"
                       "19 click PlayButton\n"
                       "19.5 report " + at("opened.json") + "\n"
                       "20 click World3Button\n"
                       "20.5 report " + at("world3.json") + "\n"
                       "21 click Level_41\n"
                       "22 report " + at("level.json") + "\n";
  auto s = dir.Write("s.txt", script);
  // A report holds the state of watched paths only, so each object checked below needs its own
  // --watch flag here.
  std::string watch;
  for (const char* p : {"Level_1/Lock", "Level_1/Stars/Star1", "Level_1/Stars/Star2", "Level_1/Stars/Star3",
                        "Level_2/Stars/Star3", "Level_3/Lock", "Level_4/Lock", "Level_4"})
    watch += " --watch " + w1 + p;
  for (const char* p : {"/HomeCanvas/WorldChoose/World2Button", "/HomeCanvas/WorldChoose/World2Button/Lock2",
                        "/HomeCanvas/WorldChoose/World3Button", "/HomeCanvas/World2",
                        "/HomeCanvas/World3/Viewport/BlockLevel/Block3/Level_60/Lock", "/HomeCanvas/SettingAlert",
                        "/HomeCanvas/ProgressTools"})
    watch += std::string(" --watch ") + p;
  // The last report is at 22 s, so the run goes on to 22.5 to let it be written.
  auto r = RunGame("--headless --seed 1 --scene Level_1 --seconds 22.5 --script " + s + " --data-dir " + data + watch);
  ASSERT_EQ(r.status, 0) << r.output;

  json home = ReadJson(at("home.json"));
  EXPECT_EQ(home["scene"], "Menu");
  EXPECT_TRUE(Has(home["ui"], "MainMenu")) << home["ui"];

  json worlds = ReadJson(at("worlds.json"));
  EXPECT_FALSE(Has(worlds["ui"], "MainMenu"));
  EXPECT_TRUE(Has(worlds["ui"], "WorldChoose"));
  auto& ww = worlds["watch"];
  // A locked world is checked twice over: the button must refuse input and its lock picture must
  // show.
  EXPECT_FALSE(ww["/HomeCanvas/WorldChoose/World2Button"]["interactable"]);
  EXPECT_TRUE(ww["/HomeCanvas/WorldChoose/World2Button/Lock2"]["active"]);
  EXPECT_FALSE(ww["/HomeCanvas/WorldChoose/World3Button"]["interactable"]);

  json world1 = ReadJson(at("world1.json"));
  EXPECT_FALSE(world1["watch"]["/HomeCanvas/World2"]["active"]) << "a locked world's button is inert";
  // Shortens the lookups in this one report; the path is taken relative to the first world's block
  // of level buttons.
  auto seen = [&](const char* p) { return world1["watch"][w1 + p]; };
  // Level 1 was stored with 2 stars, so its first two are lit and the third is not. Level 3 is the
  // highest level reached and must be open, which makes level 4 the first locked one.
  EXPECT_FALSE(seen("Level_1/Lock")["active"]);
  EXPECT_TRUE(seen("Level_1/Stars/Star1")["active"]);
  EXPECT_TRUE(seen("Level_1/Stars/Star2")["active"]);
  EXPECT_FALSE(seen("Level_1/Stars/Star3")["active"]);
  EXPECT_TRUE(seen("Level_2/Stars/Star3")["active"]);
  EXPECT_FALSE(seen("Level_3/Lock")["active"]);
  EXPECT_TRUE(seen("Level_4/Lock")["active"]);
  EXPECT_FALSE(seen("Level_4")["interactable"]);

  // The back key closes the pop-up on top, not the game.
  json escape = ReadJson(at("escape.json"));
  // The report is taken at 17.7, after Escape at 17.6 and before ProgressButton opens the tools
  // again at 17.8. The settings beneath must still be open, which shows that one key press closes
  // one pop-up.
  EXPECT_FALSE(escape["watch"]["/HomeCanvas/ProgressTools"]["active"]);
  EXPECT_TRUE(escape["watch"]["/HomeCanvas/SettingAlert"]["active"]);

  json opened = ReadJson(at("opened.json"));
  // The value is the largest 32-bit int, above any world number, so the locks on worlds 2 and 3
  // must go together.
  EXPECT_EQ(opened["store"]["WorldReached"], 2147483647);
  EXPECT_TRUE(opened["watch"]["/HomeCanvas/WorldChoose/World3Button"]["interactable"]);
  EXPECT_FALSE(opened["watch"]["/HomeCanvas/WorldChoose/World2Button/Lock2"]["active"]);
  json world3 = ReadJson(at("world3.json"));
  // Level 60 is the last level, so its missing lock shows that the levels were opened along with
  // the worlds.
  EXPECT_FALSE(world3["watch"]["/HomeCanvas/World3/Viewport/BlockLevel/Block3/Level_60/Lock"]["active"]);

  json level = ReadJson(at("level.json"));
  EXPECT_EQ(level["scene"], "Level_41");
  EXPECT_EQ(level["store"]["SelectedLevel"], 41) << "the level picked is where the player now is";
}

TEST(Journey, TheMapFromAResultPanelLetsThePlayerChoose) {
  TempDir dir("journey_map");
  auto at = [&](const char* name) { return dir / name; };
  // The locked spot is clicked before the open one: had LevelSpot_3 opened a level, the map would
  // be gone and the report at 14 would name another scene.
  std::string script = LoseLevel1() +
                       "12 click /LevelCanvas/GameOver/Panel/MapButton\n"
                       "13 report " + at("map.json") + "\n"
                       "13.5 click LevelSpot_3\n"
                       "14 report " + at("locked.json") + "\n"
                       "14.5 click LevelSpot_1\n"
                       "15 report " + at("open.json") + "\n";
  auto s = dir.Write("s.txt", script);
  auto r = RunGame("--headless --seed 1 --scene Level_1 --seconds 15.5 --script " + s + " --data-dir " + (dir / "data"));
  ASSERT_EQ(r.status, 0) << r.output;
  json map = ReadJson(at("map.json")), locked = ReadJson(at("locked.json")), open = ReadJson(at("open.json"));
  EXPECT_EQ(map["scene"], "MissionManager_1");
  EXPECT_EQ(locked["scene"], "MissionManager_1") << "a locked spot opens nothing";
  // Events pile up from the start of the run, so a count of exactly one also shows that nothing
  // earlier played this clip.
  int clicks = 0;
  for (auto& e : locked["events"])
    if (e["kind"] == "sfx" && e["clip"] == "map_button") ++clicks;
  EXPECT_EQ(clicks, 1) << "but it sounds";
  EXPECT_EQ(open["scene"], "Level_1");

  // After the last level the map shows level 60, every spot open, and waits for a pick.
  TempDir last("journey_last");
  const std::string data = last / "data";
  // 61 is one past the last of the 60 levels, the state after winning level 60; the map must bring
  // it back to 60 and record 60 as completed.
  ASSERT_EQ(RunGame("prefs set SelectedLevel 61 --data-dir " + data).status, 0);
  const std::string content = "/MapCanvas/ScrollView/Content/";
  // The reports at 1 s and 4 s leave three seconds in which a guided map could have opened a level
  // by itself. Only the click at 4.5 may do so.
  std::string pick = "1 report " + last / "a.json" + "\n4 report " + last / "b.json" + "\n4.5 click LevelSpot_60\n5 report " +
                     last / "c.json" + "\n";
  auto ps = last.Write("s.txt", pick);
  auto r2 = RunGame("--headless --scene MissionManager_1 --seconds 5.5 --script " + ps + " --data-dir " + data +
                    " --watch " + content + "Marker --watch " + content + "LevelSpot_60 --watch " + content +
                    "LevelSpot_60/Lock --watch " + content + "LevelSpot_59/Lock");
  ASSERT_EQ(r2.status, 0) << r2.output;
  json a = ReadJson(last / "a.json"), b = ReadJson(last / "b.json"), c = ReadJson(last / "c.json");
  EXPECT_EQ(a["store"]["SelectedLevel"], 60);
  EXPECT_EQ(a["store"]["maxLevelCompleted"], 60);
  EXPECT_FALSE(a["watch"][content + "LevelSpot_60/Lock"]["active"]);
  EXPECT_FALSE(a["watch"][content + "LevelSpot_59/Lock"]["active"]);
  EXPECT_LT(std::abs(a["watch"][content + "Marker"]["x"].get<double>() - a["watch"][content + "LevelSpot_60"]["x"].get<double>()), 10);
  EXPECT_EQ(b["scene"], "MissionManager_1") << "no level opens by itself";
  EXPECT_EQ(c["scene"], "Level_60");
}

}  // namespace
