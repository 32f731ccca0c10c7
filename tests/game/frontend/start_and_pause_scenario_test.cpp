// The first minute of a level through the game binary, as a newcomer plays it:
// half a minute watching the start overlay's demonstration, a tap on the empty
// screen to start, shots counted on the HUD, then the pause, under which no key
// reaches the character, and Escape closing the settings pop-up before the pause.
#include "support/run_game.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

// Sound events of `clip` between `from` and `to` seconds (real time).
int Sounds(const json& report, const std::string& clip, double from, double to) {
  int n = 0;
  for (const auto& e : report["events"])
    if (e["kind"] == "sfx" && e["clip"] == clip && e["t"].get<double>() >= from && e["t"].get<double>() < to) ++n;
  return n;
}

TEST(StartAndPauseScenario, TheOverlayCostsNothingATapStartsAndThePauseHoldsEverything) {
  TempDir dir("start_pause");
  auto at = [&](const char* name) { return dir / name; };
  const std::string bullets = "/LevelCanvas/UI/AmmoPanel/BulletsLabel";
  const std::string settings = "/LevelCanvas/SettingAlert";
  std::string script =
      "1 report " + at("start.json") + "\n" +
      "30 report " + at("overlay.json") + "\n" +
      // The middle of the sky: no button, no hint.
      "30.5 tap 640 250\n"
      "30.8 report " + at("started.json") + "\n" +
      "31.0 key Right down\n31.05 key Right up\n"
      "31.3 key Right down\n31.35 key Right up\n"
      "31.6 report " + at("shot.json") + "\n" +
      "32 key Escape down\n32.05 key Escape up\n"
      "32.3 key Right down\n32.35 key Right up\n"
      "32.5 key Up down\n32.55 key Up up\n"
      "33 report " + at("paused.json") + "\n" +
      "33.2 click SettingsButton\n"
      "33.5 report " + at("settings.json") + "\n" +
      "33.7 key Escape down\n33.75 key Escape up\n"
      "34 report " + at("closed.json") + "\n" +
      "34.2 key Escape down\n34.25 key Escape up\n"
      "34.5 report " + at("resumed.json") + "\n";
  auto s = dir.Write("s.txt", script);
  auto r = RunGame("--headless --seed 3 --scene Level_1 --seconds 35 --script " + s + " --data-dir " +
                   (dir / "data") + " --watch " + bullets + " --watch " + settings);
  ASSERT_EQ(r.status, 0) << r.output;
  json start = ReadJson(at("start.json")), overlay = ReadJson(at("overlay.json")),
       started = ReadJson(at("started.json")), shot = ReadJson(at("shot.json")), paused = ReadJson(at("paused.json")),
       inSettings = ReadJson(at("settings.json")), closed = ReadJson(at("closed.json")),
       resumed = ReadJson(at("resumed.json"));
  const int given = start["game"]["bullets"];
  ASSERT_GT(given, 2);

  // Thirty seconds of demonstration: the help jumps and shoots, silently, and nothing starts.
  EXPECT_EQ(overlay["game"]["state"], "Menu");
  EXPECT_EQ(Sounds(overlay, "shoot", 0, 30), 0) << "the demonstration's shots make no sound";
  EXPECT_GT(Sounds(overlay, "jump", 0, 30), 3) << "the help does jump the character";

  // The tap starts the run with every bullet the level gave.
  EXPECT_EQ(started["game"]["state"], "Playing");
  EXPECT_EQ(started["game"]["bullets"], given);
  EXPECT_EQ(started["watch"][bullets]["text"], std::to_string(given));

  // Two shots, counted on the HUD.
  EXPECT_EQ(shot["game"]["bullets"], given - 2);
  EXPECT_EQ(shot["watch"][bullets]["text"], std::to_string(given - 2));
  EXPECT_EQ(Sounds(shot, "shoot", 30.5, 31.6), 2);

  // Under the pause no key reaches the character and nothing flips the state.
  EXPECT_EQ(paused["game"]["state"], "Pause");
  EXPECT_EQ(paused["time"]["timeScale"], 0.0);
  EXPECT_EQ(paused["game"]["bullets"], given - 2);
  EXPECT_EQ(Sounds(paused, "shoot", 32, 33) + Sounds(paused, "jump", 32, 33), 0);

  // Escape closes the settings pop-up first; the next one resumes.
  EXPECT_TRUE(inSettings["watch"][settings]["active"]);
  EXPECT_FALSE(closed["watch"][settings]["active"]);
  EXPECT_EQ(closed["game"]["state"], "Pause");
  EXPECT_EQ(closed["time"]["timeScale"], 0.0);
  EXPECT_EQ(resumed["game"]["state"], "Playing");
  EXPECT_EQ(resumed["time"]["timeScale"], 1.0);
}

}  // namespace
