// The result panels' rewarded videos on a phone build, played through the
// game binary against a local probe page: double coins watched to the end,
// closed early, the skip after repeated failures, and the network off.
#include <gtest/gtest.h>

#include "support/local_server.h"
#include "support/run_game.h"

namespace {

using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

// The first pit ends a run started at `at`; its interstitial closes 4.4 s later.
std::string Fail(double at) {
  auto t = [&](double d) { return std::to_string(at + d); };
  return t(0) + " key Up down\n" + t(0.1) + " key Up up\n" + t(8) + " click InterstitialCloseButton\n";
}

TEST(RewardedScenario, VideoPathsOfTheResultPanels) {
  testsupport::LocalServer probe;
  probe.http.Get("/", [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
  probe.Start();
  const std::string closed = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/";
  struct Case {
    const char* name;
    std::string page;    // the result panels' probe page
    std::string script;  // after the failures it scripts, the end report is at 60 s
    int wallet;          // "AvailableCoins" at the end
    int selected;        // "SelectedLevel" at the end (1 before)
    const char* scene;   // the scene at the end
    bool reloaded;       // the level loaded again by its index after the video
    bool videoShown;
  };
  // Coins are 5 at the first pit; the video is 15 s long.
  const Case cases[] = {
      {"double coins watched to the end", probe.Url("/"),
       Fail(3) + "11.5 click DoubleScoreButton\n27 click RewardedCloseButton\n", 10, 1, "Level_1", true, true},
      {"double coins closed early", probe.Url("/"),
       Fail(3) + "11.5 click DoubleScoreButton\n14 click RewardedCloseButton\n", 0, 1, "Level_1", false, true},
      {"skip after three failures", probe.Url("/"),
       Fail(3) + "11.3 click RestartButton\n" + Fail(13) + "21.3 click RestartButton\n" + Fail(23) +
           "31.3 click SkipButton\n47 click RewardedCloseButton\n",
       0, 2, "Level_2", false, true},  // the map walks on and opens the next level
      {"network off", closed, Fail(3) + "11.5 click DoubleScoreButton\n14 click RewardedCloseButton\n", 0, 1,
       "Level_1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("rewarded");
    auto cfg = dir.Write("cfg.json", R"({"probes": {"rewardPage": ")" + c.page +
                                         R"(", "startupPage": "http://127.0.0.1:9/"}})");
    ASSERT_EQ(RunGame("prefs set SelectedLevel 1 --data-dir " + (dir / "d")).status, 0);
    const std::string dbl = "/LevelCanvas/GameOver/Panel/DoubleScoreButton";
    auto r = RunGame("--headless --platform phone --seed 1 --scene Level_1 --config " + cfg + " --data-dir " +
                     (dir / "d") + " --seconds 60 --report " + (dir / "end.json") + " --script " +
                     dir.Write("s.txt", c.script + "10 report " + (dir / "over.json") + "\n") + " --watch " + dbl);
    ASSERT_EQ(r.status, 0) << r.output;
    auto over = ReadJson(dir / "over.json"), end = ReadJson(dir / "end.json");
    // The reward buttons are on exactly when the probe answered and a video is loaded; off they look it.
    EXPECT_EQ(over["watch"][dbl]["interactable"], c.videoShown);
    EXPECT_EQ(over["watch"][dbl]["sprite"], c.videoShown ? "ui/button_orange_up" : "ui/button_grey_up");
    EXPECT_EQ(end["store"].value("AvailableCoins", 0), c.wallet);
    EXPECT_EQ(end["store"].value("SelectedLevel", 0), c.selected);
    EXPECT_EQ(end["scene"], c.scene);
    bool reloaded = false, shown = false;
    for (auto& e : end["events"]) {
      reloaded |= e["kind"] == "scene" && e["name"] == "Level_1" && e["how"] == "index" && e["t"] > 26.0;
      shown |= e["kind"] == "ad" && e["call"] == "rewarded.onAdOpening";
    }
    EXPECT_EQ(reloaded, c.reloaded);
    EXPECT_EQ(shown, c.videoShown);
    // Nothing paid: the game-over panel is still up.
    bool panelUp = false;
    for (auto& n : end["ui"]) panelUp |= n == "GameOver";
    EXPECT_EQ(panelUp, !c.reloaded && std::string(c.scene) == "Level_1");
  }
}

}  // namespace
