// The touch controls: locks, the first command starting play, held shots,
// haptic taps, and the prefab's buttons reached through the event system.
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/events.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/frontend/menu_manager.h"
#include "game/player/player_controller.h"
#include "game/player/ui_controller.h"
#include "game/services/ad_manager.h"
#include "game/services/haptics.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Object;
using engine::SpriteRef;
using engine::Time;

// Checks what a press or release on the touch controls does to the player, the game manager, the
// button pictures and the count of light haptic taps. The first fixture builds the controls by
// hand and its tests call the press and release methods directly. The second builds the prefab in
// the same world and sends pointer events, so its presses go through the event system before they
// reach those methods. The lock lives in gm->stopControl, and the held-shot timer only moves when
// frames are run, so tests set the lock before a press and step time themselves.
constexpr const char* kUp = "ui/button_round_up";
constexpr const char* kDown = "ui/button_round_down";
// Neither a press nor a release sets this picture, so seeing it afterwards proves that the call
// left the button alone.
constexpr const char* kNeither = "ui/white";

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    // The comparison adds 1 for a light pattern and 0 for another one. The lambda keeps a pointer
    // to this fixture, which is why TearDown has to take the backend away again.
    Haptics::SetBackend([this](HapticPattern p) { taps += p == HapticPattern::Light; });
    world.CreateObject("Ads")->AddComponent<AdManager>();
    player = world.CreateObject("Player")->AddComponent<PlayerController>();
    player->isUsingJetPack = true;  // a bodiless character would count as stuck in the air
    gm = world.CreateObject("GM")->AddComponent<GameManager>();
    // Shots() counts down from this number, so a test that refills the gun must set exactly 100
    // again.
    gm->bullets = 100;

    Object* menus = world.CreateObject("Menus");
    menus->SetActive(false);  // wire the fields before Awake
    menu = menus->AddComponent<MenuManager>();
    shoot = world.CreateObject("ShootButton", menus)->AddComponent<engine::Image>();
    shoot->sprite = SpriteRef(kNeither);
    menu->shootButton = shoot;
    menu->shootPressed = SpriteRef(kDown);
    menu->shootRelease = SpriteRef(kUp);
    menus->SetActive(true);

    Object* panel = world.CreateObject("Controller");
    panel->SetActive(false);
    ui = panel->AddComponent<UI_Controller>();
    jump = world.CreateObject("JumpButton", panel)->AddComponent<engine::Image>();
    jump->sprite = SpriteRef(kNeither);
    ui->jumpButton = jump;
    ui->jumpReleased = SpriteRef(kUp);
    ui->jumpPressed = SpriteRef(kDown);
    panel->SetActive(true);
    Frame();
  }
  void TearDown() override {
    world.Clear();
    Haptics::SetBackend(nullptr);
  }
  void Frame(double dt = 1.0 / 60) { world.Frame(dt); }
  // Works from the bullets left: 97 left reads as 3 shots.
  int Shots() const { return 100 - gm->bullets; }

  engine::World world;
  // These pointers own nothing. The objects belong to the world, so they must not be used after
  // world.Clear().
  PlayerController* player = nullptr;
  GameManager* gm = nullptr;
  MenuManager* menu = nullptr;
  UI_Controller* ui = nullptr;
  engine::Image* jump = nullptr;
  engine::Image* shoot = nullptr;
  int taps = 0;
};

TEST_F(ControlsTest, ALockedJumpPressChangesNothingButItsReleaseStillCounts) {
  EXPECT_EQ(UI_Controller::instance, ui);
  EXPECT_EQ(ui->player(), player);
  // A value of 1 refuses jump presses but lets shots through; 2 refuses both, as the stopControl
  // test below shows.
  gm->stopControl = 1;
  ui->JumpOn();
  EXPECT_FALSE(player->isJumpHold);
  EXPECT_EQ(jump->sprite.name(), kNeither);
  EXPECT_EQ(gm->state, GameState::Menu);
  EXPECT_EQ(taps, 0);

  // Set by hand, because a press cannot set it while the lock is on.
  player->isJumpHold = true;  // a jump held from before the lock
  ui->JumpOff();
  EXPECT_FALSE(player->isJumpHold) << "the release reaches the player";
  EXPECT_EQ(jump->sprite.name(), kUp);
  // The refused press left the count at 0, so this one tap comes from the release.
  EXPECT_EQ(taps, 1);
}

TEST_F(ControlsTest, TheFirstJumpOrShotStartsPlay) {
  struct Case {
    const char* method;
    // Points at the fixture's own pointer, so a row names a button and the picture is looked up
    // when the row runs.
    engine::Image* const* picture;
    int shots;
    bool jumpHeld;
  };
  for (Case c : {Case{"JumpOn", &jump, 0, true}, Case{"Attack", &shoot, 1, false}}) {
    SCOPED_TRACE(c.method);
    // Both rows share one world. Without going back to Menu, the Attack row would find play
    // already started by JumpOn and prove nothing.
    gm->state = GameState::Menu;
    gm->bullets = 100;
    player->isJumpHold = false;
    (*c.picture)->sprite = SpriteRef(kNeither);
    ASSERT_TRUE(ui->Call(c.method)) << "bound by name in the scene";
    EXPECT_EQ(gm->state, GameState::Playing);
    EXPECT_TRUE(player->play());
    EXPECT_EQ((*c.picture)->sprite.name(), kDown);
    EXPECT_EQ(Shots(), c.shots);
    EXPECT_EQ(player->isJumpHold, c.jumpHeld);
  }
  // The count is not reset between rows: 0 from JumpOn plus 1 from Attack.
  EXPECT_EQ(taps, 1) << "a shot taps; a jump press does not";
}

TEST_F(ControlsTest, StopControlTwoBlocksShotsButNotJumpReleases) {
  gm->stopControl = 2;
  ui->Attack();
  EXPECT_EQ(Shots(), 0);
  // The flag marks a held shoot button, so a refused press must not leave it at 1.
  EXPECT_EQ(ui->shootFlag, 0);
  EXPECT_EQ(shoot->sprite.name(), kNeither);
  EXPECT_EQ(gm->state, GameState::Menu);
  ui->JumpOn();
  EXPECT_FALSE(player->isJumpHold);
  EXPECT_EQ(taps, 0);

  player->isJumpHold = true;
  ui->JumpOff();
  EXPECT_FALSE(player->isJumpHold);
  EXPECT_EQ(taps, 1);
  // A release is accepted under the lock and sets the released picture even though no press had
  // changed it.
  ui->ShootOff();
  EXPECT_EQ(shoot->sprite.name(), kUp);

  gm->stopControl = 1;  // jumps only
  ui->Attack();
  EXPECT_EQ(Shots(), 1);
  EXPECT_EQ(gm->state, GameState::Playing);
}

TEST_F(ControlsTest, AHeldShootButtonFiresAtThePressAndAfterEachFurtherQuarterSecond) {
  ui->Attack();
  EXPECT_EQ(Shots(), 1);
  std::vector<int> shots;
  for (int i = 0; i < 7; ++i) {
    Frame(0.1);
    shots.push_back(Shots());
  }
  // 0.1, 0.2, 0.3 > 0.25: fire and start again.
  EXPECT_EQ(shots, (std::vector<int>{1, 1, 2, 2, 2, 3, 3}));
  // One tap for each shot, the two automatic repeats included.
  EXPECT_EQ(taps, 3);
  ui->ShootOff();
  EXPECT_EQ(shoot->sprite.name(), kUp);
  // One more second is long enough for three further repeats if the release had not ended the
  // hold.
  for (int i = 0; i < 10; ++i) Frame(0.1);
  EXPECT_EQ(Shots(), 3);
}

TEST_F(ControlsTest, AtSixtyFramesASecondTheRepeatComesOnceAQuarterSecondHasPassed) {
  ui->Attack();
  for (int i = 0; i < 14; ++i) Frame();
  EXPECT_EQ(Shots(), 1) << "0.233 s held";
  // Frames 15 and 16 are passed without a check: 15/60 is exactly 0.25 s, where rounding could
  // decide whether the limit is passed.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Shots(), 2) << "0.283 s held";
}

TEST_F(ControlsTest, HeldTimeCarriesOverToTheNextPressAndStopsDuringAPause) {
  ui->Attack();
  Frame(0.1);
  Frame(0.1);
  ui->ShootOff();
  // The button is up during this frame, so the held time stays at 0.2 and does not become 0.3.
  Frame(0.1);
  EXPECT_NEAR(ui->heldTime(), 0.2f, 1e-5f) << "kept across the release";
  ui->Attack();
  EXPECT_EQ(Shots(), 2);
  // The carried 0.2 s plus this 0.1 s passes 0.25, so a single frame is enough for the repeat.
  Frame(0.1);
  EXPECT_EQ(Shots(), 3) << "the first repeat after a new press comes early";

  Time::SetTimeScale(0);
  // The button is still held, so only the zero time scale keeps this second of frames from firing.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(Shots(), 3) << "game time stands still";
  // The scale is static and outlives the world, so it is put back by hand.
  Time::SetTimeScale(1);
}

// ------------------------------------------------------------ the prefab

class ControlsPrefabTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    engine::Prefabs::Forget();  // templates cached by an earlier world are gone
    // The window has the size of the scaler's reference resolution, so one canvas unit is one
    // window pixel.
    engine::Input::SetWindowSize({1920, 1080});
    engine::UiSystem::Ensure(world);
    Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    controls = engine::SceneLoader::Build(world, {{"prefab", "TouchControls"}}, canvas, "test");
    // From here ui is the prefab's controller, while jump still points at the hand-built picture.
    // Prefab tests therefore read the picture through ui->jumpButton.
    ui = controls->GetComponent<UI_Controller>();
    Frame();
  }
  void TearDown() override {
    ControlsTest::TearDown();
    engine::Prefabs::Forget();  // the templates died with the world
    engine::Input::SetWindowSize({1280, 720});
  }
  engine::Vec2 Center(const char* button) {
    engine::Vec2 at;
    auto* rt = controls->Find(button)->GetComponent<engine::RectTransform>();
    // ASSERT_TRUE cannot be used in a function that returns a value. The name must exist in the
    // prefab, since Find gives null for an unknown one.
    EXPECT_TRUE(engine::UiSystem::WindowCenter(*rt, at));
    return at;
  }
  // The id tells fingers apart. The event is handled within the call, so results can be read
  // without running a frame.
  void Pointer(int id, engine::Vec2 at, engine::PointerPhase phase) {
    engine::EventSystem::current()->Process({id, at, phase});
  }
  Object* controls = nullptr;
};

TEST_F(ControlsPrefabTest, ButtonsSitUnderTheThumbsWithTheHelpHandsDrawnOverThem) {
  engine::Vec2 j = Center("JumpButton"), s = Center("ShootButton");
  // 480 is a quarter of the width, and y grows downwards, so the buttons lie in the outer quarters
  // of the lower half.
  EXPECT_LT(j.x, 480);
  EXPECT_GT(s.x, 1920 - 480);
  EXPECT_GT(j.y, 1080 / 2);
  EXPECT_GT(s.y, 1080 / 2);
  EXPECT_EQ(controls->Find("SlideButton"), nullptr) << "the slide did nothing: no button";
  for (const char* b : {"JumpButton", "ShootButton"}) {
    SCOPED_TRACE(b);
    Object* button = controls->Find(b);
    Object* hand = button->Find("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(button->children().back(), hand) << "drawn last, over the button";
    EXPECT_FALSE(hand->GetComponent<engine::Image>()->raycastTarget) << "a press on the hand is the button's";
  }
}

TEST_F(ControlsPrefabTest, PressAndReleaseReachTheControlsWithTwoThumbsAtOnce) {
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->jumpButton.Get(), controls->Find("JumpButton")->GetComponent<engine::Image>());
  Pointer(1, Center("JumpButton"), engine::PointerPhase::kDown);
  EXPECT_TRUE(player->isJumpHold);
  EXPECT_EQ(gm->state, GameState::Playing);
  EXPECT_EQ(ui->jumpButton->sprite.name(), kDown);
  Pointer(2, Center("ShootButton"), engine::PointerPhase::kDown);
  EXPECT_EQ(Shots(), 1);
  EXPECT_EQ(ui->shootFlag, 1);
  Pointer(1, Center("JumpButton"), engine::PointerPhase::kUp);
  EXPECT_FALSE(player->isJumpHold);
  EXPECT_EQ(ui->jumpButton->sprite.name(), kUp);
  EXPECT_EQ(ui->shootFlag, 1) << "the other thumb still holds shoot";
  // The release lands 300 pixels to the right of the button; id 2 ties it to the earlier press.
  Pointer(2, Center("ShootButton") + engine::Vec2{300, 0}, engine::PointerPhase::kUp);
  EXPECT_EQ(ui->shootFlag, 0) << "released away from the button still lets go";
  // No frame ran between press and release, so no repeat could come due.
  EXPECT_EQ(Shots(), 1);
}

}  // namespace
}  // namespace game
