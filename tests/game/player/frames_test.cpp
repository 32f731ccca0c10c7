// The frame sets the chosen character and gun give the body animator and the
// shots: run, jetpack and muzzle flash frames, with the swimmer and the ship.
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/first_scene.h"
#include "game/player/player_animator.h"
#include "game/player/player_frames.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Compares the sprite names that reach the body animator and the muzzle flash with those expected
// for a chosen character, gun and kind of level. The choice is stored in the preferences and the
// level flags are set before the PlayerFrames prefab is built and frames run, because the frame
// sets are picked from them. The flags are static and outlive the world, so they go back to false
// after use. A second test goes on through a jump and a landing, to see when the body rolls and
// when the gun and hand are visible.
struct Pick {
  int character, gun;
  bool water, ship;
  std::vector<std::string> run, jetpack, flash;
};

std::vector<std::string> Names(const std::vector<engine::SpriteRef>& v) {
  std::vector<std::string> out;
  for (auto& s : v) out.push_back(s.name());
  return out;
}

class FramesTest : public ::testing::TestWithParam<Pick> {
 protected:
  void TearDown() override {
    FirstScene::isWaterLevel = FirstScene::isShipLevel = false;
    world.Clear();
  }
  engine::World world;
};

TEST_P(FramesTest, TheChosenCharacterAndGunGiveTheirOwnFrames) {
  const Pick p = GetParam();
  testsupport::FreshGame();
  engine::Tween::Current();
  engine::Prefs::SetInt("SelectedCharacter", p.character);
  engine::Prefs::SetInt("SelectedGun", p.gun);
  FirstScene::isWaterLevel = p.water;
  FirstScene::isShipLevel = p.ship;
  engine::Object* body = world.CreateObject("rambo");
  body->AddComponent<engine::SpriteRenderer>();
  auto* anim = body->AddComponent<PlayerAnimator>();
  // A run picture of character 1 stands in the jetpack list at first, so the check at the end
  // passes only if the list was replaced.
  anim->jetpackAnim = {engine::SpriteRef("char/1/run_1")};
  engine::SceneLoader::Build(world, {{"prefab", "PlayerFrames"}}, nullptr, "test");
  world.Frame(1.0 / 60);
  const PlayerFrames* frames = PlayerFrames::agent;
  ASSERT_TRUE(frames);
  EXPECT_EQ(Names(anim->running), p.run);
  EXPECT_EQ(Names(frames->currentFlash), p.flash);
  // currentFrames() follows the animation being played, so the jetpack has to be started before
  // its frames can be read.
  anim->JetpackAnim();
  ASSERT_TRUE(anim->currentFrames());
  EXPECT_EQ(Names(*anim->currentFrames()), p.jetpack);
}

// Numbering starts at 0: Set("gun/7/flash_", 3) gives flash_0, flash_1 and flash_2. That makes
// swim_1 and ship_1 the second frames.
std::vector<std::string> Set(const std::string& prefix, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// The water and ship rows keep character 4, yet the body frames are not that character's. The
// flash still follows the gun, 7 in one row and 2 in the other.
INSTANTIATE_TEST_SUITE_P(
    Picks, FramesTest,
    ::testing::Values(Pick{4, 7, false, false, Set("char/4/run_", 6), Set("char/4/jetpack_", 2), Set("gun/7/flash_", 3)},
                      Pick{10, 1, false, false, Set("char/10/run_", 6), Set("char/10/jetpack_", 2),
                           Set("gun/1/flash_", 3)},
                      // The swimmer and the ship fly on their second frame.
                      Pick{4, 7, true, false, Set("char/swimmer/swim_", 6), {"char/swimmer/swim_1"},
                           Set("gun/7/flash_", 3)},
                      Pick{4, 2, false, true, Set("char/ship/ship_", 4), {"char/ship/ship_1"}, Set("gun/2/flash_", 3)}));

// The jump on land rolls and puts the gun away; characters that keep their gun up and the
// ship never roll, and the ship carries no gun or hand at all.
TEST(BodyLook, TheShipNeverRollsAndCarriesNoGunOrHand) {
  struct Case {
    int character;
    bool ship;
    // Two separate answers: character 9 does not roll on land but still shows its gun, while the
    // ship turns off both for either character.
    bool rolls, gunShown;
    std::string firstFrame;
  } cases[] = {{1, false, true, true, "char/1/run_0"},
               {9, false, false, true, "char/9/run_0"},
               {1, true, false, false, "char/ship/ship_0"},
               {9, true, false, false, "char/ship/ship_0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.character) + (c.ship ? " on a ship level" : " on land"));
    engine::World world;
    testsupport::FreshGame();
    engine::Tween::Current();
    engine::Prefs::SetInt("SelectedCharacter", c.character);
    FirstScene::isShipLevel = c.ship;
    engine::Object* graphics = world.CreateObject("Graphics");
    engine::Object* body = world.CreateObject("rambo");
    body->SetParent(graphics);
    body->AddComponent<engine::SpriteRenderer>();
    engine::Object* gun = world.CreateObject("Gun");
    engine::Object* hand = world.CreateObject("Hand");
    auto* gunPicture = gun->AddComponent<engine::SpriteRenderer>();
    auto* handPicture = hand->AddComponent<engine::SpriteRenderer>();
    auto* anim = body->AddComponent<PlayerAnimator>();
    anim->gun = gun;
    anim->hand = hand;
    engine::SceneLoader::Build(world, {{"prefab", "PlayerFrames"}}, nullptr, "test");
    // Twelve frames are 0.2 s, well past that moment.
    for (int i = 0; i < 12; ++i) world.Frame(1.0 / 60);  // the character is applied 0.1 s in
    ASSERT_FALSE(anim->running.empty());
    EXPECT_EQ(anim->running[0].name(), c.firstFrame);
    EXPECT_EQ(gunPicture->enabled(), c.gunShown);
    EXPECT_EQ(handPicture->enabled(), c.gunShown);

    anim->Jump();
    // The roll turns the body over time, so a few frames must pass before its rotation differs
    // from 0.
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(anim->rollFlag() == 1, c.rolls);
    EXPECT_EQ(body->localRotation() != 0, c.rolls) << "the body spins only in a rolling jump";
    // Putting the gun away deactivates its object, while the ship only disables the renderer. On
    // the ship the object therefore stays active although no gun is drawn.
    EXPECT_EQ(gun->activeSelf(), !c.rolls) << "a rolling jump puts the gun away";
    // Landing must undo the roll completely: the rotation returns to exactly 0, and the renderer
    // is as it was before the jump.
    anim->Run();
    world.Frame(1.0 / 60);
    EXPECT_EQ(body->localRotation(), 0);
    EXPECT_EQ(gunPicture->enabled(), c.gunShown) << "landing brings back no gun on the ship";
    FirstScene::isShipLevel = false;
  }
}

}  // namespace
}  // namespace game
