// The analytics the menus send at a level's start, completion and game over:
// names, parameters, order and log lines, the JSON lines in the data
// directory, and the start-up component that switches collection on.
#include "game/services/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/events.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/frontend/menu_manager.h"
#include "game/services/connectivity.h"
#include "support/fresh_game.h"
#include "support/run_game.h"

namespace game {
namespace {

// Each test gets its own temporary data directory and world, with log lines sent into the event
// log so that analytics calls and log lines form one ordered list. The log sink, the quiet flag
// and the data directory are set through static calls and outlive a test, so TearDown puts them
// back.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    // The count is static and survives a MenuManager; a leftover value would shift the numbers
    // expected in the game over events.
    MenuManager::continousDeathCount = 0;
    engine::Application::SetDataDir(dir.path().string());
    engine::SetLogQuiet(true);
    // As the run loop does: log lines go into the events beside the analytics.
    engine::SetLogSink([](bool isError, std::string_view line) {
      engine::EventLog::Record(isError ? "error" : "log", {{"line", std::string(line)}});
    });
  }
  void TearDown() override {
    world.Clear();
    engine::SetLogSink(nullptr);
    engine::SetLogQuiet(false);
    engine::Application::SetDataDir("");
  }
  /// Analytics calls and log lines since the last call, one text each.
  std::vector<std::string> Sent() {
    // Events read like `event level_end level_name="Level-0" success=1`: dump() keeps the quotes
    // on strings and leaves numbers bare, so a parameter of the wrong type shows up as a different
    // text.
    std::vector<std::string> out;
    for (auto& e : engine::EventLog::All()) {
      // The interstitial request of the same moments is not analytics.
      if (e["kind"] == "log" && e["line"] != "LaunchAdInterstitial ") out.push_back("log " + e["line"].get<std::string>());
      if (e["kind"] != "analytics") continue;
      std::string s = e["sdk"].get<std::string>() + " " + e["name"].get<std::string>();
      // Progression parameters are an object with a `status` field, while event parameters are an
      // array of name and value pairs that keeps their order, so the two need separate reading.
      if (e["sdk"] == "progression") s += " " + e["params"]["status"].get<std::string>();
      else
        for (auto& p : e["params"]) s += " " + p["name"].get<std::string>() + "=" + p["value"].dump();
      out.push_back(s);
    }
    // Emptying the log here is what limits the next call to newer entries; the skipped
    // interstitial lines go with it.
    engine::EventLog::Clear();
    return out;
  }
  MenuManager* Menus(int levelNum) {
    MenuManager* m = world.CreateObject("Menus")->AddComponent<MenuManager>();
    // The level is set after AddComponent but before a frame runs, so the start sequence finds it
    // when it names the level. The 12 frames below come to 0.2 s.
    m->levelNum = levelNum;
    for (int i = 0; i < 12; ++i) world.Frame(1.0 / 60);  // past the start sequence's 0.1 s
    return m;
  }

  // Declared before the world, so it is destroyed after it: the directory outlasts the objects.
  testsupport::TempDir dir{"analytics"};
  engine::World world;
};

TEST_F(AnalyticsTest, LevelStartCompletionAndGameOverSendTheTableInOrder) {
  struct Case {
    int level;
    std::vector<std::string> start;
  };
  // Level 7 sends tutorial_complete between its two start calls; level 6 is there to show that the
  // level just before it does not.
  const Case cases[] = {
      {0, {"event level_start level_name=\"Level-0\"", "progression Start_Level_0 Start"}},
      {6, {"event level_start level_name=\"Level-6\"", "progression Start_Level_6 Start"}},
      {7,
       {"event level_start level_name=\"Level-7\"", "event tutorial_complete", "progression Start_Level_7 Start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Removes the previous case's menus and events and restarts the death count, so each level is
    // compared on its own and counts from 1.
    world.Clear();
    engine::EventLog::Clear();
    MenuManager::continousDeathCount = 0;
    MenuManager* m = Menus(c.level);
    EXPECT_EQ(Sent(), c.start);
    const std::string n = std::to_string(c.level);
    m->ShowLevelComplete();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"progression Completed_Level_" + n + " Complete",
                                                "log GA_LC " + n,
                                                "event level_end level_name=\"Level-" + n + "\" success=1"}));
    // The count goes up before it is sent: from 0 the first game over reports 1 and the second, on
    // the same manager, reports 2.
    for (int count : {1, 2}) {
      m->ShowGameOver();
      EXPECT_EQ(Sent(), (std::vector<std::string>{"progression Failed_Level_" + n + " Fail",
                                                  "event level_up character=\"continousDeathCount=" +
                                                      std::to_string(count) + "\" level=" + n,
                                                  "log NewProgressionEvent"}));
    }
  }
}

TEST_F(AnalyticsTest, EachCallIsAJsonLineInTheDataDirectory) {
  Analytics::LogEvent("level_end", {{"level_name", "Level-3"}, {"success", int64_t{1}}});
  Analytics::Progression(GAProgressionStatus::Fail, "Failed_Level_3");
  std::ifstream in(dir.path() / "analytics.jsonl");
  std::string a, b, rest;
  ASSERT_TRUE(std::getline(in, a) && std::getline(in, b));
  // A third read has to fail, which proves that two calls wrote exactly two lines.
  EXPECT_FALSE(std::getline(in, rest));
  auto ja = nlohmann::json::parse(a), jb = nlohmann::json::parse(b);
  EXPECT_EQ(ja["sdk"], "event");
  // The integer parameter must stay a JSON number, 1 and not "1", and the parameters must keep the
  // order in which they were passed.
  EXPECT_EQ(ja["params"], nlohmann::json::parse(R"([{"name":"level_name","value":"Level-3"},{"name":"success","value":1}])"));
  EXPECT_EQ(jb["sdk"], "progression");
  EXPECT_EQ(jb["name"], "Failed_Level_3");
  EXPECT_EQ(jb["params"]["status"], "Fail");
}

TEST_F(AnalyticsTest, StartupSwitchesCollectionOnOnceItsCheckEnds) {
  std::filesystem::remove_all(dir.path());  // the check makes what the sink needs
  // With collection off the next event is dropped. The final comparison relies on this: two
  // level_start calls are made and one is expected.
  Analytics::SetCollectionEnabled(false);
  Analytics::LogEvent("level_start");
  world.CreateObject("Analytics")->AddComponent<AnalyticsStartup>();
  world.Frame(1.0 / 60);
  // The flag and the file are checked after this wait, because the single frame above is not
  // relied on to finish the check.
  Analytics::WaitForDependencyCheck();
  EXPECT_TRUE(Analytics::collectionEnabled());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "analytics.jsonl"));
  Analytics::LogEvent("level_start");
  EXPECT_EQ(Sent(), (std::vector<std::string>{"event level_start"}));
}

}  // namespace
}  // namespace game
