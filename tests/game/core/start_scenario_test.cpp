// How the game starts: the start scene's store writes, the renumbering of an
// old selected level, which level scene opens, and the services scene once.
#include "support/run_game.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

struct Start {
  nlohmann::json report;
  std::vector<std::string> loads;  // "name:how" of every scene event
};

Start RunStart(const TempDir& dir, double seconds, const std::string& extra = "") {
  auto rep = dir / "r.json";
  auto r = RunGame("--headless --seed 1 --seconds " + std::to_string(seconds) + " --data-dir " + (dir / "data") +
                   " --report " + rep + " " + extra);
  EXPECT_EQ(r.status, 0) << r.output;
  Start s{ReadJson(rep), {}};
  for (auto& e : s.report["events"])
    if (e["kind"] == "scene") s.loads.push_back(e["name"].get<std::string>() + ":" + e["how"].get<std::string>());
  return s;
}

std::string Prefs(const TempDir& dir, const std::string& args) {
  return RunGame("prefs " + args + " --data-dir " + (dir / "data")).output;
}

TEST(StartScene, FreshInstallOpensLevelOneAfterTwoSeconds) {
  TempDir dir("start_fresh");
  auto before = RunStart(dir, 1.9);
  EXPECT_EQ(before.report["scene"], "FirstScene");
  auto s = RunStart(dir, 2.1);
  EXPECT_EQ(s.report["scene"], "Level_1");
  EXPECT_EQ(s.report["store"]["TotalLevels"], 60);
  EXPECT_EQ(s.report["store"]["SelectedLevel"], 1);
  EXPECT_EQ(s.report["store"]["CurrentUpdate"], 1);
  EXPECT_EQ(s.loads, (std::vector<std::string>{"FirstScene:name", "Essential:additive", "Level_1:name"}));
  // The level opens in the frame where two seconds of game time have passed.
  for (auto& e : s.report["events"]) {
    if (e["kind"] == "scene" && e["name"] == "Level_1") {
      EXPECT_NEAR(e["t"].get<double>(), 2.0, 1.0 / 60 + 1e-9);
    }
  }
  EXPECT_EQ(s.report["scenes"], (nlohmann::json{"Level_1", "Essential"}));
}

TEST(StartScene, OldSelectedLevelsAreRenumberedOnce) {
  struct Case { int stored; int renumbered; const char* scene; } cases[] = {
      {40, 99, "Level_39"}, {10, 25, "Level_25"}, {61, 85, "Level_25"}};
  for (auto& c : cases) {
    TempDir dir("start_renumber");
    Prefs(dir, "set SelectedLevel " + std::to_string(c.stored));
    Prefs(dir, "set TotalLevels 60");
    auto s = RunStart(dir, 2.1);
    EXPECT_EQ(s.report["store"]["SelectedLevel"], c.renumbered) << c.stored;
    EXPECT_EQ(s.report["scene"], c.scene) << c.stored;
    // A second start leaves the number alone.
    auto again = RunStart(dir, 2.1);
    EXPECT_EQ(again.report["store"]["SelectedLevel"], c.renumbered) << c.stored;
    EXPECT_EQ(again.report["scene"], c.scene) << c.stored;
  }
}

TEST(StartScene, TamperedSelectedLevelsOpenALevel) {
  // Before and after the one-time renumbering; the number left in the store plays on.
  struct Case { const char* stored; bool renumbered; int selected; const char* scene; } cases[] = {
      {"-5", false, 1, "Level_1"},          {"-5", true, 1, "Level_1"},
      {"0", true, 1, "Level_1"},            {"-2147483648", true, 1, "Level_1"},
      {"2147483647", false, 2147483605, "Level_25"}, {"2147483647", true, 2147483647, "Level_7"},
  };
  for (auto& c : cases) {
    TempDir dir("start_tampered");
    Prefs(dir, std::string("set SelectedLevel ") + c.stored);
    if (c.renumbered) Prefs(dir, "set CurrentUpdate 1");
    auto s = RunStart(dir, 2.1);
    EXPECT_EQ(s.report["scene"], c.scene) << c.stored << " " << c.renumbered;
    EXPECT_EQ(s.report["store"]["SelectedLevel"], c.selected) << c.stored << " " << c.renumbered;
  }
}

TEST(StartScene, ResetSettingBehavesLikeAFreshInstall) {
  TempDir dir("start_reset");
  Prefs(dir, "set SelectedLevel 40");
  Prefs(dir, "set CurrentUpdate 1");
  Prefs(dir, "set AvailableCoins 500");
  // Its own config keeps the probes off the network too.
  auto cfg = dir.Write("reset.json", R"({"firstScene": {"resetPlayerPrefs": true},
    "probes": {"rewardPage": "http://127.0.0.1:9/", "startupPage": "http://127.0.0.1:9/"}})");
  auto s = RunStart(dir, 2.1, "--config " + cfg);
  EXPECT_EQ(s.report["scene"], "Level_1");
  EXPECT_EQ(s.report["store"]["SelectedLevel"], 1);
  EXPECT_FALSE(s.report["store"].contains("AvailableCoins"));
}

TEST(StartScene, ServicesSceneIsLoadedOncePerProcess) {
  TempDir dir("start_once");
  // The level's game manager finds the ad manager already there.
  auto s = RunStart(dir, 3);
  int essential = 0;
  for (auto& l : s.loads) essential += l.rfind("Essential:", 0) == 0;
  EXPECT_EQ(essential, 1);
  // A level opened directly loads the services itself.
  auto direct = RunStart(dir, 0.5, "--scene Level_3");
  EXPECT_EQ(direct.loads, (std::vector<std::string>{"Level_3:name", "Essential:additive"}));
}

}  // namespace
