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

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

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
  engine::Time::Reset();
  engine::Tween::Current();
  engine::Prefs::Install(nullptr);
  engine::Prefs::SetInt("SelectedCharacter", p.character);
  engine::Prefs::SetInt("SelectedGun", p.gun);
  FirstScene::isWaterLevel = p.water;
  FirstScene::isShipLevel = p.ship;
  engine::Object* body = world.CreateObject("rambo");
  body->AddComponent<engine::SpriteRenderer>();
  auto* anim = body->AddComponent<PlayerAnimator>();
  anim->jetpackAnim = {engine::SpriteRef("char/1/run_1")};
  engine::SceneLoader::Build(world, {{"prefab", "PlayerFrames"}}, nullptr, "test");
  world.Frame(1.0 / 60);
  const PlayerFrames* frames = PlayerFrames::agent;
  ASSERT_TRUE(frames);
  EXPECT_EQ(Names(anim->running), p.run);
  EXPECT_EQ(Names(frames->currentFlash), p.flash);
  anim->JetpackAnim();
  ASSERT_TRUE(anim->currentFrames());
  EXPECT_EQ(Names(*anim->currentFrames()), p.jetpack);
}

std::vector<std::string> Set(const std::string& prefix, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Picks, FramesTest,
    ::testing::Values(Pick{4, 7, false, false, Set("char/4/run_", 6), Set("char/4/jetpack_", 2), Set("gun/7/flash_", 3)},
                      Pick{10, 1, false, false, Set("char/10/run_", 6), Set("char/10/jetpack_", 2),
                           Set("gun/1/flash_", 3)},
                      // The swimmer and the ship fly on their second frame.
                      Pick{4, 7, true, false, Set("char/swimmer/swim_", 6), {"char/swimmer/swim_1"},
                           Set("gun/7/flash_", 3)},
                      Pick{4, 2, false, true, Set("char/ship/ship_", 4), {"char/ship/ship_1"}, Set("gun/2/flash_", 3)}));

}  // namespace
}  // namespace game
