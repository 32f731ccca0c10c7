// The command line as users and scripts see it: exit statuses, messages that
// name file, line and field, the report's keys, and a store left untouched by bad input.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli_support.h"

namespace {

namespace fs = std::filesystem;
using cdtest::Cli;
using cdtest::RunGame;

TEST_F(Cli, HeadlessRunWritesEveryReportKey) {
  auto report = (dir / "r.json").string();
  auto r = RunGame("--headless --seconds 2 --seed 7 --report " + report + " " + DataArg());
  ASSERT_EQ(r.status, 0) << r.output;
  auto j = nlohmann::json::parse(std::ifstream(report));
  for (const char* k : {"time", "scene", "scenes", "game", "player", "ui", "watch", "store", "events"})
    EXPECT_TRUE(j.contains(k)) << k;
  for (const char* k : {"real", "game", "frames", "steps", "timeScale"}) EXPECT_TRUE(j["time"].contains(k)) << k;
  EXPECT_NEAR(j["time"]["real"].get<double>(), 2.0, 1e-6);
  EXPECT_EQ(j["time"]["frames"].get<int>(), 120);
  EXPECT_EQ(j["time"]["steps"].get<int>(), 120);
  ASSERT_FALSE(j["events"].empty());
  EXPECT_EQ(j["events"][0]["kind"], "scene");
  EXPECT_EQ(j["events"][0]["how"], "name");
}

// The perf figures: frame times in order, and the renderer's own count of the pixels it
// painted in the frames it drew (a headless run draws only for its screenshot).
TEST_F(Cli, ReportCarriesTheFrameFiguresAndThePixelsPainted) {
  auto report = (dir / "r.json").string();
  auto script = Write("shot.txt", "1 screenshot " + (dir / "s.png").string() + "\n");
  auto r = RunGame("--headless --scene Level_1 --seconds 2 --seed 7 --script " + script + " --report " + report + " " +
                   DataArg());
  ASSERT_EQ(r.status, 0) << r.output;
  const auto perf = nlohmann::json::parse(std::ifstream(report))["perf"];
  ASSERT_TRUE(perf.is_object()) << r.output;
  EXPECT_EQ(perf["frames"], 120);
  EXPECT_GT(perf["startupToFirstFrameMs"].get<double>(), 0);
  EXPECT_LE(perf["firstFrameMs"].get<double>(), perf["startupToFirstFrameMs"].get<double>());
  for (const char* k : {"framePeriodMs", "gameWorkMs"}) {
    SCOPED_TRACE(k);
    EXPECT_LE(perf[k]["p50"].get<double>(), perf[k]["p99"].get<double>());
    EXPECT_LE(perf[k]["p99"].get<double>(), perf[k]["max"].get<double>());
  }
  const auto& px = perf["pixelsShaded"];
  EXPECT_EQ(px["screen"], 1280 * 720);
  // A level fills the screen. (The software renderer of headless runs paints pictures whole;
  // a window leaves out what cannot show, see the render tests.)
  EXPECT_GE(px["perScreen"].get<double>(), 1.0);
  EXPECT_LE(px["perScreen"].get<double>(), 6.0);
  // The pictures the screenshot drew are still on the GPU at the end.
  const auto& tex = perf["textureMiB"];
  EXPECT_GT(tex["resident"].get<double>(), 0);
  EXPECT_LE(tex["resident"].get<double>(), tex["peak"].get<double>());
}

// Restarts fade the old picture out; a headless run with no screenshot has no picture to keep,
// so it paints nothing at all (no picture decoded, no frame drawn).
TEST_F(Cli, HeadlessRestartsWithoutScreenshotsPaintNothing) {
  auto report = (dir / "r.json").string();
  auto script = Write("restarts.txt", "0.2 key Up down\n0.25 key Up up\n0.7 key Space down\n0.75 key Space up\n"
                                      "1.2 key Up down\n1.25 key Up up\n1.7 key Space down\n1.75 key Space up\n");
  auto r = RunGame("--headless --scene Level_1 --seconds 2.5 --seed 7 --script " + script + " --report " + report +
                   " " + DataArg());
  ASSERT_EQ(r.status, 0) << r.output;
  const auto j = nlohmann::json::parse(std::ifstream(report));
  int restarts = 0;
  for (const auto& e : j["events"]) restarts += e["kind"] == "scene" && e["name"] == "Level_1" && e["how"] == "index";
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(j["perf"]["pixelsShaded"]["max"], 0);
}

TEST_F(Cli, BadInputExitsTwoNamingWhereAndLeavesTheStoreAlone) {
  struct Case {
    std::string args;
    std::string expect;
  } cases[] = {
      {"--no-such-flag", "--no-such-flag"},
      {"--window 12by34", "--window"},
      {"--platform tablet", "--platform"},
      {"--scene NoSuchScene", "NoSuchScene"},
      {"--script " + Write("s1.txt", "0 key Space down\n# fine\n\n1.5 jump\n"), "s1.txt:4: unknown command 'jump'"},
      {"--script " + Write("s2.txt", "x key Space down\n"), "s2.txt:1: expected a time"},
      {"--script " + Write("s3.txt", "1 touch 10 20 sideways\n"), "s3.txt:1: expected down or up"},
      {"--script " + (dir / "missing.txt").string(), "missing.txt: cannot read"},
      {"--config " + Write("c1.json", R"({"app": {"nosuch": 1}})"), "c1.json: unknown setting '/app/nosuch'"},
      {"--config " + Write("c2.json", R"({"app": {"name": 5}})"), "c2.json: setting '/app/name' has the wrong type"},
      {"--config " + Write("c3.json", "{ broken"), "c3.json"},
      {"--config " + Write("c4.json", "{\"app\":\n {\"name\": 1e400}}"), "c4.json:2: a number beyond"},
      {"--config " + dir.string(), dir.string() + ": is a directory"},
      {"--script " + dir.string(), dir.string() + ": is a directory"},
      {"--script " + Write("s4.txt", "0 key Up down\nnan quit\n"), "s4.txt:2: expected a time"},
      {"--script " + Write("s5.txt", "1 tap inf 3\n"), "s5.txt:1: expected a number"},
      {"--seconds nan", "--seconds: expected a number of seconds"},
      {"--seconds -1", "--seconds: expected a number of seconds"},
      {"--seed -1", "--seed: expected an integer"},
      {"--seed 18446744073709551616", "--seed: expected an integer"},
      {"--seed 12abc", "--seed: expected an integer"},
      // Would watch an object named "--headless" and open a window.
      {"--watch --headless", "--watch needs a value"},
      {"--report --watch /Player", "--report needs a value"},
  };
  // A case that sets --seconds itself still ends, should it be wrongly accepted.
  const std::string quit = "--script " + Write("quit.txt", "1 quit\n");
  for (auto& c : cases) {
    const bool ownSeconds = c.args.find("--seconds") != std::string::npos;
    auto r = RunGame("--headless " + (ownSeconds ? quit : "--seconds 1") + " " + c.args + " " + DataArg());
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expect), std::string::npos) << c.args << "\n" << r.output;
    EXPECT_FALSE(StoreExists()) << c.args;
  }
}

TEST_F(Cli, ScriptCanWriteReportsAndQuitEarly) {
  auto mid = (dir / "mid.json").string();
  auto script = Write("s.txt", "0.5 key Space down\n0.5 report " + mid + "\n1.0 quit\n");
  auto end = (dir / "end.json").string();
  auto r = RunGame("--headless --seconds 5 --script " + script + " --report " + end + " " + DataArg());
  ASSERT_EQ(r.status, 0) << r.output;
  auto jm = nlohmann::json::parse(std::ifstream(mid));
  auto je = nlohmann::json::parse(std::ifstream(end));
  EXPECT_NEAR(jm["time"]["real"].get<double>(), 0.5, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(je["time"]["real"].get<double>(), 1.0, 1.0 / 60 + 1e-9);
}

// A scripted click goes to a shown element only: one that is hidden or missing is an error
// in the report and presses nothing (not whatever lies where it would be); one drawn under
// another element is an error too, and the pointer reaches what a finger would.
TEST_F(Cli, ScriptedClicksOnHiddenMissingOrCoveredElementsAreErrors) {
  auto script = Write("s.txt",
                      "0.5 click /LevelCanvas/GamePause/Panel/HomeButton\n"
                      "0.6 click NoSuchButton\n"
                      "1.0 click /LevelCanvas/MainScreen/ShopButton\n"
                      "1.5 click /LevelCanvas/MainScreen/ShopButton\n");
  auto report = (dir / "r.json").string();
  auto r = RunGame("--headless --scene Level_1 --seconds 2 --script " + script + " --report " + report + " " +
                   DataArg());
  ASSERT_EQ(r.status, 0) << r.output;
  auto j = nlohmann::json::parse(std::ifstream(report));
  std::vector<std::string> errors;
  for (auto& e : j["events"])
    if (e["kind"] == "error") errors.push_back(e["line"]);
  ASSERT_EQ(errors.size(), 3u) << r.output;
  EXPECT_EQ(errors[0], "script line 1: click /LevelCanvas/GamePause/Panel/HomeButton: not shown");
  EXPECT_EQ(errors[1], "script line 2: click NoSuchButton: no UI element of that path or name");
  // The open shop lies over its own button.
  EXPECT_EQ(errors[2].rfind("script line 4: click /LevelCanvas/MainScreen/ShopButton: covered by '", 0), 0u) << errors[2];
  EXPECT_EQ(j["scene"], "Level_1");
  EXPECT_EQ(j["game"]["state"], "Menu") << "a click through a hidden button started the run";
}

TEST_F(Cli, PrefsCommandSharesTheGamesStore) {
  EXPECT_EQ(RunGame("prefs set AvailableCoins 12 " + DataArg()).status, 0);
  EXPECT_EQ(RunGame("prefs set Name Castle " + DataArg()).status, 0);
  auto list = RunGame("prefs list " + DataArg());
  EXPECT_EQ(list.output, "AvailableCoins\t12\nName\tCastle\n");
  auto report = (dir / "r.json").string();
  ASSERT_EQ(RunGame("--headless --seconds 0.1 --report " + report + " " + DataArg()).status, 0);
  auto j = nlohmann::json::parse(std::ifstream(report));
  EXPECT_EQ(j["store"]["AvailableCoins"], 12);
  EXPECT_EQ(j["store"]["Name"], "Castle");
  EXPECT_EQ(RunGame("prefs get Missing " + DataArg()).status, 1);
}

}  // namespace
