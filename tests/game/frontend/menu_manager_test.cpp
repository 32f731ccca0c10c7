// The in-level menus: overlay to HUD, the level banner, pause toggling, the
// result panels' delays and reward buttons, analytics, the desktop restart.
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/events.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/frontend/menu_manager.h"
#include "game/player/player_controller.h"
#include "game/services/ad_manager.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Object;
using engine::Prefs;
using engine::Time;

// Puts together a small level scene by hand, with ads, player, game manager and a canvas of empty
// panels, and checks what MenuManager shows, counts and reports. The canvas wakes last, with its
// panel fields wired and the other objects in place, and one frame runs before each test. Tests
// then drive the menu through GameManager or by direct calls, and read the panels, the time scale
// and the event log. Panel delays run in world time, so they pass only while frames are stepped.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    // The count is static and outlives the world; the game-over tests rely on it starting from 0.
    MenuManager::continousDeathCount = 0;
    engine::Application::SetPlatform(engine::Platform::kDesktop);
    world.SetBuildScenes({"FirstScene", "Essential", "Level_1", "MissionManager_1", "Menu"});
    world.CreateObject("Ads")->AddComponent<AdManager>();
    player = world.CreateObject("Player")->AddComponent<PlayerController>();
    gm = world.CreateObject("GM")->AddComponent<GameManager>();
    Object* canvas = world.CreateObject("Canvas");
    canvas->SetActive(false);  // wire the fields before Awake
    // Also holds the two reward buttons, which the menu switches in the same way as the panels.
    for (const char* n : {"MainScreen", "UI", "Controller", "LevelComplete", "GameOver", "GamePause", "Loading",
                          "Shop", "Double", "Skip"})
      panels[n] = world.CreateObject(n, canvas);
    Object* label = world.CreateObject("LevelLabel", panels["UI"]);
    menu = canvas->AddComponent<MenuManager>();
    menu->MainScreen = panels["MainScreen"];
    menu->UI = panels["UI"];
    menu->Controller = panels["Controller"];
    menu->LevelComplete = panels["LevelComplete"];
    menu->GameOver = panels["GameOver"];
    menu->GamePause = panels["GamePause"];
    menu->Loading = panels["Loading"];
    menu->Shop = panels["Shop"];
    menu->doubleScoreButton = panels["Double"];
    menu->skipButton = panels["Skip"];
    menu->levelLabel = label->AddComponent<engine::Text>();
    canvas->SetActive(true);
    Frame();
  }
  void TearDown() override { world.Clear(); }
  void Frame() { world.Frame(1.0 / 60); }
  void Frames(double seconds) {
    // Rounds to whole frames: 0.05 s is 3 frames and 0.85 s is 51.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Frame();
  }
  // Asks for the object's own switch, whatever its parents' state. The name must be one created in
  // SetUp, because operator[] adds a null entry for any other.
  bool Active(const char* n) { return panels[n]->activeSelf(); }
  // Gives the names in the order they were logged since the last EventLog::Clear, so a test clears
  // the log before a step it wants to see alone.
  std::vector<std::string> Analytics() {
    std::vector<std::string> out;
    for (auto& e : engine::EventLog::All())
      if (e["kind"] == "analytics") out.push_back(e["name"].get<std::string>());
    return out;
  }
  engine::World world;
  std::map<std::string, Object*> panels;
  MenuManager* menu = nullptr;
  GameManager* gm = nullptr;
  PlayerController* player = nullptr;
};

TEST_F(MenuTest, OverlayGivesWayToTheHudAndTheBannerBlinksThreeTimes) {
  EXPECT_TRUE(Active("MainScreen"));
  EXPECT_TRUE(Active("Controller"));
  for (const char* n : {"UI", "LevelComplete", "GameOver", "GamePause", "Loading", "Shop"}) EXPECT_FALSE(Active(n)) << n;
  Prefs::SetInt("SelectedLevel", 4);
  gm->Play();
  Frame();
  EXPECT_TRUE(Active("UI"));
  EXPECT_FALSE(Active("MainScreen"));
  EXPECT_EQ(menu->levelLabel->text, "Level 4");
  int shows = 0;
  bool last = false;
  for (int i = 0; i < 4 * 60; ++i) {
    Frame();
    bool on = menu->levelLabel->object().activeSelf();
    // Counts changes from hidden to shown, so a blink that lasts many frames counts once.
    if (on && !last) ++shows;
    last = on;
  }
  EXPECT_EQ(shows, 3);
  EXPECT_FALSE(last) << "the banner ends hidden";
}

// Escape pressed in the very frame the banner blinks on: the pause panel opens
// with the banner hidden (it showed through the panel's title), and it stays
// hidden for the whole pause.
TEST_F(MenuTest, PauseOnTheFrameTheBannerBlinksOnKeepsItHidden) {
  gm->Play();
  player->object().SetActive(false);  // no ground under it here: it would be stuck and die
  Frame();
  // The loop below stops with about one frame left, so the next Frame lands on the blink. The half
  // frame of margin absorbs rounding in the summed time, as does the 1e-9 in the check.
  const double shownAt = Time::time() + 0.5;  // the first blink
  while (Time::time() + 1.5 / 60 < shownAt) Frame();
  // Opens a new input frame before the key goes down, so the next world frame sees Escape as just
  // pressed.
  engine::Input::BeginFrame();
  engine::Input::KeyDown("Escape");
  Frame();
  engine::Input::BeginFrame();
  engine::Input::KeyUp("Escape");
  ASSERT_EQ(gm->state, GameState::Pause);
  EXPECT_GE(Time::time(), shownAt - 1e-9) << "the blink was due in the pause frame";
  // The time scale is 0 here, so these 60 frames do not bring the banner's next change nearer.
  Frames(1);
  EXPECT_FALSE(menu->levelLabel->object().activeSelf());
  menu->Pause();  // resume: the blink goes on and still ends hidden
  Frames(3);
  EXPECT_FALSE(menu->levelLabel->object().activeSelf());
}

// With a language other than English stored, the banner leaves out the word "Level", which is
// there for level 4 in the first test.
TEST_F(MenuTest, OtherLanguagesShowTheLevelNumberAlone) {
  Prefs::SetInt("selectedLanguage", 1);
  Prefs::SetInt("SelectedLevel", 12);
  gm->Play();
  Frame();
  EXPECT_EQ(menu->levelLabel->text, "12");
}

// Pause decides by the time scale alone and takes effect within the call, so no frame is needed
// between the steps.
TEST_F(MenuTest, PauseTogglesOnTheTimeScale) {
  gm->Play();
  menu->Pause();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(gm->state, GameState::Pause);
  EXPECT_TRUE(Active("GamePause"));
  menu->Pause();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(gm->state, GameState::Playing);
  EXPECT_FALSE(Active("GamePause"));
  // Any scale other than exactly 1 counts as paused, and resuming always means Playing.
  Time::SetTimeScale(0.5f);
  // Shows that resuming does not bring back an earlier state: Menu becomes Playing.
  gm->state = GameState::Menu;
  menu->Pause();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(gm->state, GameState::Playing);
}

TEST_F(MenuTest, ResultPanelsOpenAfterTheirDelays) {
  Object* finish = world.CreateObject("FinishScrText", panels["UI"]);
  menu->finishScrText = finish->AddComponent<engine::Text>();
  menu->SetPowerName(3, true);
  menu->ShowLevelComplete();
  // The two waits make 3 and then 9 frames, which puts the opening between 0.05 and 0.15 s.
  Frames(0.05);
  EXPECT_FALSE(Active("LevelComplete"));
  EXPECT_TRUE(finish->activeSelf()) << "the castle's banner shows until the panel opens";
  Frames(0.1);
  EXPECT_TRUE(Active("LevelComplete"));
  EXPECT_FALSE(finish->activeSelf()) << "and then makes way for its buttons";

  int asked = 0;
  // Counts the exact log line, trailing space included. The sink holds a reference to the local
  // counter and is taken out again before the test ends.
  engine::SetLogSink([&](bool, std::string_view line) { asked += line == "LaunchAdInterstitial "; });
  gm->Play();
  gm->GameOver();
  // The checks fall at 0.85, 0.95 and 1.05 s: before the ad, between ad and panel, and after the
  // panel has opened.
  Frames(0.85);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(Active("GameOver"));
  Frames(0.1);
  EXPECT_EQ(asked, 1) << "the interstitial is asked for at 0.9 s";
  engine::SetLogSink(nullptr);
  EXPECT_FALSE(Active("GameOver"));
  Frames(0.1);
  EXPECT_TRUE(Active("GameOver"));
}

TEST_F(MenuTest, RepeatedGameOversOfferDoubleCoinsOnceThenTheSkip) {
  struct Seen { bool dbl, skip; };
  std::vector<Seen> seen;
  for (int i = 0; i < 3; ++i) {
    // Calls the panel step directly, without the delay, so the buttons can be read at once.
    menu->ShowGameOver();
    seen.push_back({Active("Double"), Active("Skip")});
  }
  EXPECT_TRUE(seen[0].dbl && !seen[0].skip);
  EXPECT_TRUE(!seen[1].dbl && seen[1].skip);
  EXPECT_TRUE(!seen[2].dbl && seen[2].skip);
  EXPECT_EQ(MenuManager::continousDeathCount, 3);
}

TEST_F(MenuTest, AnalyticsAtStartCompletionAndFailure) {
  // levelNum is read at creation: 0 here.
  Frames(0.2);
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"level_start", "Start_Level_0"}));
  menu->levelNum = 7;
  engine::EventLog::Clear();
  // Runs the start sequence again by hand, now with level 7: tutorial_complete appears between the
  // two start events, which it did not for level 0.
  menu->StartCoroutine(menu->StartSequence());
  Frames(0.2);
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"level_start", "tutorial_complete", "Start_Level_7"}));
  engine::EventLog::Clear();
  menu->ShowLevelComplete();
  menu->ShowGameOver();
  // Both calls report before they return, so no frame is run.
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"Completed_Level_7", "level_end", "Failed_Level_7", "level_up"}));
  for (auto& e : engine::EventLog::All())
    if (e["kind"] == "analytics" && e["name"] == "level_up") {
      // ShowGameOver raises the count before it reports, so the first failure already reads 1.
      EXPECT_EQ(e["params"][0]["value"], "continousDeathCount=1");
      EXPECT_EQ(e["params"][1]["value"], 7);
    }
}

TEST_F(MenuTest, JumpButtonRestartsOnDesktopOnly) {
  // Loading ends the scene SetUp built, so the fixture's menu pointer is dropped and a new
  // MenuManager is added, with none of its panels wired.
  world.LoadSceneNow("Level_1");  // an active scene to reload; the scene builder is unset
  menu = nullptr;
  Object* o = world.CreateObject("Menus");
  auto* m = o->AddComponent<MenuManager>();
  Frame();
  engine::Application::SetPlatform(engine::Platform::kPhone);
  engine::Input::BeginFrame();
  engine::Input::KeyDown("Space");
  Frame();
  engine::Input::KeyUp("Space");
  EXPECT_NE(MenuManager::instance, nullptr) << "no restart on phones";
  engine::Application::SetPlatform(engine::Platform::kDesktop);
  // The release above and this new input frame make the second Space a fresh press.
  engine::Input::BeginFrame();
  engine::Input::KeyDown("Space");
  // Set just before the press, so finding it false afterwards shows that the restart ran.
  GlobalValue::checkpoint = true;
  Frame();
  engine::Input::KeyUp("Space");
  // Key state is shared by all tests, so the press is released and its frame closed here.
  engine::Input::BeginFrame();
  EXPECT_FALSE(GlobalValue::checkpoint) << "a restart clears the checkpoint";
  EXPECT_EQ(world.ActiveScene().name, "Level_1");
  (void)m;
}

}  // namespace
}  // namespace game
