// The house ads in a phone build, played through the game binary: the banner,
// the interstitial asked for at a level's completion and 0.9 s into a game
// over, and its panel closed by its button once the delay has passed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/run_game.h"

namespace {

using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

/// Real time of the first event of `kind` whose `key` is `value`, or -1.
double When(const nlohmann::json& report, const char* kind, const char* key, const std::string& value) {
  for (auto& e : report["events"])
    if (e["kind"] == kind && e.value(key, "") == value) return e["t"].get<double>();
  return -1;
}

bool Has(const nlohmann::json& ui, const char* name) {
  for (auto& n : ui)
    if (n == name) return true;
  return false;
}

TEST(AdsScenario, InterstitialAtGameOverAndLevelCompletionClosedByItsButton) {
  TempDir dir("ads_scenario");
  // The first pit ends the run; the panel's close button shows 3 s after it opened.
  std::string script = "3 key Up down\n3.1 key Up up\n"
                       "9 report " + (dir / "over.json") + "\n"
                       "11 click InterstitialCloseButton\n"
                       "11.2 report " + (dir / "closed.json") + "\n";
  auto r = RunGame("--headless --platform phone --seed 1 --scene Level_1 --seconds 11.3 --script " +
                   dir.Write("over.txt", script) + " --data-dir " + (dir / "d1") +
                   " --watch /HouseAds/Interstitial/InterstitialCloseButton");
  ASSERT_EQ(r.status, 0) << r.output;
  auto over = ReadJson(dir / "over.json"), closed = ReadJson(dir / "closed.json");
  double failed = When(over, "analytics", "name", "Failed_Level_0");
  double shown = When(over, "ad", "call", "interstitial.onAdOpening");
  ASSERT_GT(failed, 0);
  EXPECT_NEAR(shown - failed, 0.9, 1.0 / 60 + 1e-9);
  EXPECT_TRUE(Has(over["ui"], "Interstitial"));
  EXPECT_TRUE(Has(over["ui"], "Banner"));
  EXPECT_TRUE(Has(over["ui"], "GameOver"));
  EXPECT_FALSE(over["watch"]["/HouseAds/Interstitial/InterstitialCloseButton"]["active"]);
  EXPECT_FALSE(Has(closed["ui"], "Interstitial"));
  EXPECT_TRUE(Has(closed["ui"], "GameOver"));
  EXPECT_GT(When(closed, "ad", "call", "interstitial.onAdClosed"), 0);

  // A won level asks at once, in the frame its analytics report the completion.
  std::ifstream in(std::string(CD_TEST_DIR) + "/../assets/levels/solutions/Level_1.txt");
  std::stringstream win;
  win << in.rdbuf() << "45 report " << (dir / "won.json") << "\n";
  r = RunGame("--headless --platform phone --seed 1 --scene Level_1 --seconds 45.5 --script " +
              dir.Write("won.txt", win.str()) + " --data-dir " + (dir / "d2"));
  ASSERT_EQ(r.status, 0) << r.output;
  auto won = ReadJson(dir / "won.json");
  double complete = When(won, "analytics", "name", "Completed_Level_0");
  ASSERT_GT(complete, 0);
  EXPECT_DOUBLE_EQ(When(won, "ad", "call", "interstitial.onAdOpening"), complete);
  EXPECT_TRUE(Has(won["ui"], "Interstitial"));
}

}  // namespace
