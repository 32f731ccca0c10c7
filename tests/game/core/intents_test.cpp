// Intents: every device's keys move the character the same way, a pad's jump
// button jumps (it never restarts the level), and the help animation's moves
// show without starting the attempt.
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/events.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/intents.h"
#include "game/frontend/menu_manager.h"
#include "game/player/player_controller.h"
#include "game/services/ad_manager.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Input;

// Feeds key events through Input, or intents straight to Intents, and watches the effect on the
// character's jump flag, the bullet count and the manager's state. Each key goes through Frame,
// which puts the event between the start of the input frame and the world's update. Fresh resets
// those watched values between cases, so one world serves a whole loop.
class IntentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    engine::Application::SetPlatform(engine::Platform::kDesktop);
    world.CreateObject("Ads")->AddComponent<AdManager>();
    player = world.CreateObject("Player")->AddComponent<PlayerController>();
    player->isUsingJetPack = true;  // a bodiless character would count as stuck in the air
    gm = world.CreateObject("GM")->AddComponent<GameManager>();
    world.CreateObject("Menus")->AddComponent<MenuManager>();
    Frame();
  }
  void TearDown() override {
    world.Clear();
    // Input is shared by the whole process, so a key still held here would leak into the next
    // test.
    Input::BeginFrame();
    Input::ReleaseAll();
  }
  // An empty name means no event. A key pressed in one call stays down until a later call names it
  // in up.
  void Frame(const std::string& down = {}, const std::string& up = {}) {
    Input::BeginFrame();
    if (!down.empty()) Input::KeyDown(down);
    if (!up.empty()) Input::KeyUp(up);
    world.Frame(1.0 / 60);
  }
  // The Menu state makes the next real key the one that starts the attempt, and the 100 bullets
  // are the base that Shots counts from.
  void Fresh() {
    gm->state = GameState::Menu;
    gm->bullets = 100;
    player->isJumpHold = false;
  }
  int Shots() const { return 100 - gm->bullets; }

  engine::World world;
  PlayerController* player = nullptr;
  GameManager* gm = nullptr;
};

TEST_F(IntentsTest, KeysAndPadButtonsJumpAndFireAlikeAndTheFirstStartsTheAttempt) {
  struct Case {
    const char* key;
    bool jumps;
  };
  for (Case c : {Case{"Up", true}, Case{"Pad A", true}, Case{"Right", false}, Case{"Pad X", false},
                 Case{"Pad RightTrigger", false}}) {
    SCOPED_TRACE(c.key);
    Fresh();
    // The flag is raised before the key and checked after it, so a restart that cleared it would
    // show.
    GlobalValue::checkpoint = true;
    Frame(c.key);
    EXPECT_EQ(gm->state, GameState::Playing);
    EXPECT_EQ(player->isJumpHold, c.jumps);
    // Each key does exactly one of the two: Up holds the jump and leaves 100 bullets, while Right
    // leaves 99 and no jump.
    EXPECT_EQ(Shots(), c.jumps ? 0 : 1);
    EXPECT_TRUE(GlobalValue::checkpoint) << "no restart: the restart key is the desktop's Space alone";
    Frame({}, c.key);
    EXPECT_FALSE(player->isJumpHold) << "let go";
  }
}

TEST_F(IntentsTest, TheHelpAnimationJumpsAndFiresWithoutStartingTheAttempt) {
  Fresh();
  Intents::Press(Intent::Jump, IntentSource::Demo);
  EXPECT_TRUE(player->isJumpHold);
  Intents::Release(Intent::Jump, IntentSource::Demo);
  EXPECT_FALSE(player->isJumpHold);
  Intents::Press(Intent::Fire, IntentSource::Demo);
  // The demo's shot spends a real bullet, yet the state stays Menu.
  EXPECT_EQ(Shots(), 1);
  EXPECT_EQ(gm->state, GameState::Menu);
  EXPECT_FALSE(player->play());

  // The same intent from a touch does start the attempt, so it is the source that decides and not
  // the move.
  Intents::Press(Intent::Fire, IntentSource::Touch);
  EXPECT_EQ(gm->state, GameState::Playing) << "a real shot starts it";
}

TEST_F(IntentsTest, UnderThePausePanelKeysReachNoCharacterButBackStillResumes) {
  Fresh();
  gm->state = GameState::Playing;
  // Press and release take a frame each, so the next key meets no Escape still held. The assertion
  // stops the test here if the pause did not take, since the checks below would mean nothing.
  Frame("Escape");
  Frame({}, "Escape");
  ASSERT_TRUE(GameManager::IsPaused());
  Frame("Up");
  Frame({}, "Up");
  Frame("Right");
  Frame({}, "Right");
  EXPECT_EQ(Shots(), 0);
  Frame("Pad Start");
  EXPECT_FALSE(GameManager::IsPaused()) << "a pad's start resumes as Escape would";
}

}  // namespace
}  // namespace game
