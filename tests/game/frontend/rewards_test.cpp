// The result panels' rewards: what each collect and video path pays into the
// wallet, where it goes next, what it leaves alone, and when the reward
// buttons may be pressed.
#include "engine/net/http.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/config.h"
#include "engine/platform/events.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/frontend/menu_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/game_bridge.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <thread>

namespace game {
namespace {

using engine::Object;
using engine::Prefs;

/// An ad manager whose rewarded video is loaded when the test says so.
class TestAds : public AdManager {
 public:
  // Tests set this directly, and they may change it in the middle of a case; the override reads it
  // on each call.
  bool loaded = false;
  bool IsRewardVideoLoaded() const override { return loaded; }
};

// The tests are tables, so the setup is in Begin, which each row calls for itself, and not in
// SetUp. TearDown only has to clear what the last row left.
class RewardsTest : public ::testing::Test {
 protected:
  /// A level scene whose result panels are up, 12 coins won, level 4 selected.
  void Begin() {
    // From the second row on, the former row's listener, objects and panel pointers are still
    // there and have to go before a new game is built.
    End();
    testsupport::FreshGame();
    GameBridge::rewardVideoStatus = RewardVideoStatus::none;
    // Starts above zero so that a path which clears the count can be told from one that leaves it
    // alone.
    MenuManager::continousDeathCount = 2;
    engine::Application::SetPlatform(engine::Platform::kPhone);
    world.SetBuildScenes({"FirstScene", "Essential", "Level_1", "MissionManager_1", "Menu"});
    // Keeps the way of loading beside the name, so "Level_1/index" (a replay) and
    // "MissionManager_1/name" (moving on) can be told apart.
    world.onSceneLoaded = [this](const std::string& name, const char* how) { loads.push_back(name + "/" + how); };
    world.LoadSceneNow("Level_1");
    // Drops the record of the setup's own load; from here the list holds only what the tested
    // press causes.
    loads.clear();
    ads = world.CreateObject("Ads")->AddComponent<TestAds>();
    gm = world.CreateObject("GM")->AddComponent<GameManager>();
    Object* canvas = world.CreateObject("Canvas");
    // The canvas stays inactive until the menu has its panels and reward buttons, and is switched
    // on only then.
    canvas->SetActive(false);
    for (const char* n : {"LevelComplete", "GameOver", "Loading", "Reward"}) panels[n] = world.CreateObject(n, canvas);
    menu = canvas->AddComponent<MenuManager>();
    menu->LevelComplete = panels["LevelComplete"];
    menu->GameOver = panels["GameOver"];
    menu->Loading = panels["Loading"];
    rewardButton = panels["Reward"]->AddComponent<engine::Button>();
    menu->rewardButtons = {engine::Handle<engine::Button>(rewardButton)};
    canvas->SetActive(true);
    // They outlive the scene loads the rewards start, so what a load left behind can be checked.
    for (Object* o : {ads->gameObject(), gm->gameObject(), canvas}) world.DontDestroyOnLoad(o);
    // The first frame runs before the coins, level and flags below are written, so nothing the
    // components do in it can overwrite the values the tests count from.
    Frame();
    panels["LevelComplete"]->SetActive(true);
    panels["GameOver"]->SetActive(true);
    // With 100 coins in the wallet, collecting once gives 112 and collecting double gives 124.
    GameManager::SetStars(12);
    Prefs::SetInt("AvailableCoins", 100);
    Prefs::SetInt("SelectedLevel", 4);
    GlobalValue::levelPlaying = 4;
    GlobalValue::checkpoint = true;
    GlobalValue::isUsingJetpack = true;
    launches = 0;
    GameBridge::OnLaunchRewardVideoAd.Add(this, [this] { ++launches; });
  }
  // Also runs before the very first Begin. The component pointers keep their old values
  // afterwards, so nothing may use them until Begin has assigned new ones.
  void End() {
    GameBridge::OnLaunchRewardVideoAd.Remove(this);
    world.Clear();
    panels.clear();
    engine::Application::SetPlatform(engine::Platform::kDesktop);
  }
  void TearDown() override { End(); }
  void Frame() { world.Frame(1.0 / 60); }
  // Adding 0.5 rounds to the nearest frame, so a product that lands just below a whole number does
  // not lose one: 1.4 s is 84 frames and 0.2 s is 12.
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) Frame();
  }
  /// The video closes as the ad manager settles it.
  void CloseVideo(RewardVideoStatus status) {
    // The event carries no argument, so the outcome has to be in place before it is raised.
    GameBridge::rewardVideoStatus = status;
    AdManager::OnRewardVideoClosed.Raise();
  }
  int Wallet() { return Prefs::GetInt("AvailableCoins", 0); }
  int Selected() { return Prefs::GetInt("SelectedLevel", 0); }

  engine::World world;
  std::map<std::string, Object*> panels;
  std::vector<std::string> loads;
  TestAds* ads = nullptr;
  GameManager* gm = nullptr;
  MenuManager* menu = nullptr;
  engine::Button* rewardButton = nullptr;
  int launches = 0;
};

TEST_F(RewardsTest, CollectingPaysOnceAndMovesOnOrReplays) {
  struct Case {
    const char* name;
    std::function<void(MenuManager&)> press;
    int wallet, selected, levelPlaying;
    bool checkpointKept;
    std::vector<std::string> loads;
    bool canSelectLevel;
  } cases[] = {
      {"collect and go on", [](MenuManager& m) { m.NextLevel(1); }, 112, 5, 5, false, {"MissionManager_1/name"}, false},
      {"collect and replay", [](MenuManager& m) { m.Restart(1); }, 112, 4, 4, true, {"Level_1/index"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    c.press(*menu);
    EXPECT_FALSE(panels["LevelComplete"]->activeSelf());
    EXPECT_FALSE(panels["GameOver"]->activeSelf());
    EXPECT_EQ(Wallet(), c.wallet);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(GlobalValue::levelPlaying, c.levelPlaying);
    // 1.4 s and then 0.2 s more put one check on each side of the 1.5 s wait: the first sees no
    // load yet when moving on, the second sees exactly one.
    Seconds(1.4);
    // checkpointKept also marks the replay row, the one whose load must already have happened.
    if (c.checkpointKept) EXPECT_EQ(loads, c.loads) << "a replay reloads at once";
    else EXPECT_TRUE(loads.empty()) << "the coin burst plays for 1.5 s first";
    Seconds(0.2);
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(GlobalValue::checkpoint, c.checkpointKept);
    EXPECT_EQ(GlobalValue::isUsingJetpack, c.checkpointKept);
    EXPECT_EQ(GlobalValue::canSelectLevel, c.canSelectLevel);
    EXPECT_EQ(launches, 0);
  }
}

// Each row breaks one of the three conditions for a video (phone, loaded, button on) and keeps the
// other two, so each is shown to be enough to stop it.
TEST_F(RewardsTest, WithoutAVideoTheVideoPathsOnlyClearTheFailureState) {
  struct Case {
    const char* name;
    bool phone, loaded, interactable;
  } cases[] = {{"desktop", false, true, true}, {"no video loaded", true, false, true},
               {"buttons off", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    // Has to follow Begin, which sets the phone platform each time.
    engine::Application::SetPlatform(c.phone ? engine::Platform::kPhone : engine::Platform::kDesktop);
    ads->loaded = c.loaded;
    rewardButton->interactable = c.interactable;
    menu->NextLevel(2);
    EXPECT_FALSE(GlobalValue::checkpoint) << "moving on clears the checkpoint even without a video";
    EXPECT_EQ(MenuManager::continousDeathCount, 0);
    // Set again because NextLevel has just cleared it. The rows with a loaded video must end with
    // it false, the row without one with it still true.
    GlobalValue::checkpoint = true;
    menu->Restart(2);
    menu->SkipLevel();
    EXPECT_EQ(GlobalValue::checkpoint, !c.loaded) << "a skip without a loaded video does nothing at all";
    // A paid video's scene load is expected within 1.1 s in the next test, so 1.2 s is long enough
    // for a wrong one to show.
    Seconds(1.2);
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(menu->rewardReqType, RewardReqType::none);
    EXPECT_EQ(Wallet(), 100);
    EXPECT_EQ(Selected(), 4);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(panels["GameOver"]->activeSelf());
  }
}

// A skip pays no coins but selects level 5. A reward that arrives with no request pending is paid
// as double coins and replays the level, hence 124 and level 4 in the last row.
TEST_F(RewardsTest, AWatchedVideoPaysWhatItPromised) {
  struct Case {
    const char* name;
    std::function<void(MenuManager&)> press;
    RewardVideoStatus closed;
    int wallet, selected;
    std::vector<std::string> loads;
  } cases[] = {
      {"double coins, go on", [](MenuManager& m) { m.NextLevel(2); }, RewardVideoStatus::giveReward, 124, 5,
       {"MissionManager_1/name"}},
      {"double coins, same level", [](MenuManager& m) { m.Restart(2); }, RewardVideoStatus::giveReward, 124, 4,
       {"Level_1/index"}},
      {"skip", [](MenuManager& m) { m.SkipLevel(); }, RewardVideoStatus::giveReward, 100, 5, {"MissionManager_1/name"}},
      {"closed early", [](MenuManager& m) { m.NextLevel(2); }, RewardVideoStatus::dontGiveReward, 100, 4, {}},
      {"nothing awaited", [](MenuManager&) {}, RewardVideoStatus::giveReward, 124, 4, {"Level_1/index"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    // Together with the phone platform from Begin this meets all the conditions, so the press does
    // leave a request waiting.
    ads->loaded = true;
    rewardButton->interactable = true;
    c.press(*menu);
    CloseVideo(c.closed);
    // No frame has run since the event, so the status must be used up and the coins paid inside
    // the handler; only the scene load may come later.
    EXPECT_EQ(GameBridge::rewardVideoStatus, RewardVideoStatus::none);
    EXPECT_EQ(Wallet(), c.wallet);
    EXPECT_EQ(Selected(), c.selected);
    Seconds(1.1);
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(panels["GameOver"]->activeSelf(), c.closed != RewardVideoStatus::giveReward)
        << "an unpaid video leaves the panel up";
  }
}

TEST_F(RewardsTest, RewardButtonsNeedAVideoAndAConnection) {
  httplib::Server server;
  // Only "/" has a handler. The "/missing" address therefore gets a 404 from a server that is
  // running, and that must count as no connection.
  server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  // Bound before the thread starts, because the table needs the port number for its addresses.
  int port = server.bind_to_any_port("127.0.0.1");
  // The call blocks until stop(). Use only EXPECT from here to the join: an ASSERT would return
  // early and destroy a joinable std::thread, which ends the process.
  std::thread serving([&] { server.listen_after_bind(); });
  struct Case {
    const char* name;
    bool loaded;
    std::string url;
    bool on;
  } cases[] = {
      {"video and connection", true, "http://127.0.0.1:" + std::to_string(port) + "/", true},
      {"no video", false, "http://127.0.0.1:" + std::to_string(port) + "/", false},
      {"no connection", true, "http://127.0.0.1:" + std::to_string(port) + "/missing", false},
      {"not a web address", true, "file:///etc/hostname", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    engine::Config::LoadFromJson({{"probes", {{"rewardPage", c.url}}}});
    ads->loaded = c.loaded;
    // Switched on first, so that finding it off below is the work of CheckNetConnection.
    rewardButton->interactable = true;
    menu->CheckNetConnection();
    EXPECT_FALSE(rewardButton->interactable) << "off until the probe answers";
    // 800 rounds of 5 ms limit the wait to about four seconds, so a probe that never answers fails
    // the check instead of hanging the run.
    for (int i = 0; i < 800 && engine::Http::Pending() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      engine::Http::Pump();
      Frame();
    }
    EXPECT_EQ(rewardButton->interactable, c.on);
    // Then the buttons follow the video: one closed early is used up and the buttons go
    // off until the next has loaded (they stayed on and did nothing); without a
    // connection a loaded video never turns them on.
    ads->loaded = false;
    Frame();
    EXPECT_FALSE(rewardButton->interactable);
    ads->loaded = true;
    Frame();
    // The "no video" row expects off here too, although its page answers and a video has now
    // loaded.
    EXPECT_EQ(rewardButton->interactable, c.on);
  }
  // The client side ends before its server. stop() then makes the blocking listen call return,
  // without which join() would wait for ever.
  engine::Http::Shutdown();
  server.stop();
  serving.join();
  // The configuration is shared by the whole process, so the probe address must not stay behind
  // for later tests.
  engine::Config::LoadFromJson(nlohmann::json::object());
}

}  // namespace
}  // namespace game
