// The in-level menus driven through the game binary, as a player would:
// overlay, HUD after the first jump, pause and resume by their buttons, a
// game over offering double coins, a restart by the desktop key, and a second
// game over offering the skip.
#include "support/run_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

TEST(MenuScenario, OverlayHudPauseGameOverRestartAndTheSkip) {
  TempDir dir("menu_scenario");
  auto at = [&](const char* name) { return dir / name; };
  std::string script = "0.5 report " + at("a.json") + "\n" +
                       "3 key Up down\n3.1 key Up up\n"
                       "3.5 report " + at("b.json") + "\n" +
                       "3.6 click PauseButton\n"
                       "3.8 report " + at("c.json") + "\n" +
                       "4.0 click ResumeButton\n"
                       "4.2 report " + at("d.json") + "\n" +
                       "11 report " + at("e.json") + "\n" +
                       "11.5 key Space down\n11.6 key Space up\n"
                       "14 key Up down\n14.1 key Up up\n"
                       "22 report " + at("f.json") + "\n";
  auto s = dir.Write("s.txt", script);
  const std::string dbl = "/LevelCanvas/GameOver/Panel/DoubleScoreButton";
  const std::string skip = "/LevelCanvas/GameOver/Panel/SkipButton";
  auto r = RunGame("--headless --seed 1 --scene Level_1 --seconds 22.5 --script " + s + " --data-dir " +
                   (dir / "data") + " --watch " + dbl + " --watch " + skip);
  ASSERT_EQ(r.status, 0) << r.output;
  auto a = ReadJson(at("a.json")), b = ReadJson(at("b.json")), c = ReadJson(at("c.json")),
       d = ReadJson(at("d.json")), e = ReadJson(at("e.json")), f = ReadJson(at("f.json"));
  EXPECT_EQ(a["ui"], (nlohmann::json{"MainScreen", "Controller"}));
  EXPECT_EQ(a["game"]["state"], "Menu");
  EXPECT_EQ(b["ui"], (nlohmann::json{"UI", "Controller"}));
  EXPECT_EQ(b["game"]["state"], "Playing");
  EXPECT_EQ(c["game"]["state"], "Pause");
  EXPECT_EQ(c["time"]["timeScale"], 0.0);
  EXPECT_EQ(c["ui"], (nlohmann::json{"UI", "Controller", "GamePause"}));
  EXPECT_EQ(d["game"]["state"], "Playing");
  EXPECT_EQ(d["time"]["timeScale"], 1.0);
  // The character runs into the first pit: game over, double coins offered.
  EXPECT_EQ(e["ui"], (nlohmann::json{"UI", "Controller", "GameOver"}));
  EXPECT_TRUE(e["watch"][dbl]["active"]);
  EXPECT_FALSE(e["watch"][skip]["active"]);
  // Space restarted the level (by build index); the second game over offers the skip.
  int reloads = 0;
  for (auto& ev : f["events"])
    if (ev["kind"] == "scene" && ev["name"] == "Level_1" && ev["how"] == "index") ++reloads;
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(f["ui"], (nlohmann::json{"UI", "Controller", "GameOver"}));
  EXPECT_FALSE(f["watch"][dbl]["active"]);
  EXPECT_TRUE(f["watch"][skip]["active"]);
}

}  // namespace

namespace {

// On the home screen Escape steps back one screen at a time, as the back buttons do;
// only the home screen itself quits.
TEST(MenuScenario, HomeEscapeStepsBackThroughTheLevelListsBeforeQuitting) {
  TempDir dir("home_escape");
  auto at = [&](const char* name) { return dir / name; };
  auto esc = [](const char* t) { return std::string(t) + " key Escape down\n" + t + "5 key Escape up\n"; };
  auto s = dir.Write("s.txt", "0.5 click PlayButton\n1.0 click World1Button\n1.5 report " + at("a.json") + "\n" +
                                  esc("1.6") + "2.0 report " + at("b.json") + "\n" + esc("2.1") + "2.5 report " +
                                  at("c.json") + "\n" + esc("2.6"));
  auto r = RunGame("--headless --scene Menu --seconds 6 --script " + s + " --data-dir " + (dir / "data") +
                   " --report " + at("end.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  auto a = ReadJson(at("a.json")), b = ReadJson(at("b.json")), c = ReadJson(at("c.json")),
       end = ReadJson(at("end.json"));
  // Only the home screens matter here; other overlays (a promotion) may come and go.
  auto shown = [](const nlohmann::json& report, const char* screen) {
    for (const auto& name : report["ui"])
      if (name == screen) return true;
    return false;
  };
  EXPECT_TRUE(shown(a, "World1") && !shown(a, "MainMenu")) << a["ui"];
  EXPECT_TRUE(shown(b, "WorldChoose") && !shown(b, "World1") && !shown(b, "MainMenu")) << b["ui"];
  EXPECT_TRUE(shown(c, "MainMenu")) << c["ui"];
  EXPECT_LT(end["time"]["game"].get<double>(), 3.5);  // quit on the third press, long before --seconds
}

// The back key leaves each level map for the home screen, as the map's home button does
// (on a phone the back button was dead there).
TEST(MenuScenario, BackKeyLeavesEveryLevelMapForHome) {
  for (const char* map : {"MissionManager_1", "LevelProgress", "LevelsMap"}) {
    SCOPED_TRACE(map);
    TempDir dir(std::string("map_back_") + map);
    auto s = dir.Write("s.txt", "0.5 key Escape down\n0.55 key Escape up\n");
    auto r = RunGame(std::string("--headless --seconds 1.5 --scene ") + map + " --script " + s + " --data-dir " +
                     (dir / "data") + " --report " + (dir / "r.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    auto rep = ReadJson(dir / "r.json");
    EXPECT_EQ(rep["scene"], "Menu");
    int loads = 0;
    for (const auto& ev : rep["events"])
      if (ev["kind"] == "scene" && ev["name"] == "Menu") ++loads;
    EXPECT_EQ(loads, 1);  // one load, and Escape on the new home screen did not quit it
  }
}

// Every link button of the home screen and its settings opens a web page (the config's
// addresses); none is dead.
TEST(MenuScenario, EveryHomeLinkButtonOpensAPage) {
  TempDir dir("home_links");
  auto s = dir.Write("s.txt",
                     "0.5 click FacebookButton\n0.7 click TwitterButton\n0.9 click MoreGameButton\n"
                     "1.1 click /HomeCanvas/MainMenu/SettingsButton\n"
                     "1.5 click /HomeCanvas/SettingAlert/Panel/RateUsButton\n"
                     "1.7 click /HomeCanvas/SettingAlert/Panel/MoreGamesButton\n");
  auto r = RunGame("--headless --scene Menu --seconds 2 --script " + s + " --data-dir " + (dir / "data") +
                   " --report " + (dir / "r.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json report = ReadJson(dir / "r.json");
  std::vector<std::string> urls;
  for (const auto& e : report["events"]) {
    EXPECT_NE(e["kind"], "error") << e;
    if (e["kind"] == "url") urls.push_back(e["url"]);
  }
  ASSERT_EQ(urls.size(), 5u) << report["events"];
  for (const std::string& u : urls) EXPECT_EQ(u.rfind("https://", 0), 0u) << u;
  EXPECT_NE(urls[0], urls[1]) << "Facebook and Twitter have pages of their own";
}

// Buttons of the home screen and of the language chooser sound as the level's do.
TEST(MenuScenario, HomeAndLanguageButtonsClick) {
  TempDir dir("home_clicks");
  const std::vector<std::pair<double, std::string>> clicks = {
      {0.5, "PlayButton"}, {1.0, "World1Button"}, {1.5, "/HomeCanvas/World1/BackButton"},
      {2.0, "/HomeCanvas/WorldChoose/BackButton"}, {2.5, "/HomeCanvas/MainMenu/SettingsButton"},
      {3.0, "/HomeCanvas/SettingAlert/Panel/LanguageButton"}, {4.5, "Language_French"}, {5.0, "BackButton"}};
  std::string script;
  for (const auto& [t, path] : clicks) script += std::to_string(t) + " click " + path + "\n";
  auto r = RunGame("--headless --scene Menu --seconds 5.5 --script " + dir.Write("s.txt", script) + " --data-dir " +
                   (dir / "data") + " --report " + (dir / "r.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json report = ReadJson(dir / "r.json");
  for (const auto& [t, path] : clicks) {
    bool heard = false;
    for (const auto& e : report["events"])
      heard |= e["kind"] == "sfx" && e["clip"] == "button_click" && std::abs(e["t"].get<double>() - t) < 0.05;
    EXPECT_TRUE(heard) << path << " at " << t;
  }
}

}  // namespace
