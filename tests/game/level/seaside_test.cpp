// World 2's two kinds of level as the game's own maps build them: a desert level on land, and a
// seaside level where the swimmer rides the water line, splashes back in after every jump and
// hears the sea when it sinks into a hole in the sea floor.
#include "creature_world.h"

#include "engine/render/sprite_renderer.h"
#include "game/core/first_scene.h"
#include "game/level/destroy_falling.h"
#include "game/player/player_frames.h"

namespace creaturetest {
namespace {

class Seaside : public CreatureWorld {
 protected:
  void LoadLevel(int n) {
    const std::string scene = "Level_" + std::to_string(n);
    game::LevelImport li = game::ImportLevelMap(world, assets.Level(scene + ".tmj"), scene);
    player = li.player->GetComponent<PlayerController>();
    Frames(30);
  }
  void Key(const std::string& key, bool down) {
    engine::Input::BeginFrame();
    down ? engine::Input::KeyDown(key) : engine::Input::KeyUp(key);
    world.Frame(1.0 / 60);
  }
  /// Top of the level's water, or a very low number without one.
  float WaterLine() const {
    Object* sea = Named("sea");
    if (!sea) return -1e9f;
    return sea->position().y + sea->GetComponent<engine::SpriteRenderer>()->size.y / 2;
  }
};

struct Kind {
  int level;
  bool water;
  const char* backdrop;  // the near layer of the background
  const char* sinking;   // what falling below the level sounds like
};

class LevelKind : public Seaside, public ::testing::WithParamInterface<Kind> {};

TEST_P(LevelKind, ComesWithItsLookAndItsSounds) {
  const Kind& c = GetParam();
  LoadLevel(c.level);
  EXPECT_EQ(game::FirstScene::isWaterLevel, c.water);
  Object* near = world.FindIncludingInactive("BackgroundCamera/Layer3");
  ASSERT_NE(near, nullptr);
  EXPECT_EQ(near->GetComponent<engine::SpriteRenderer>()->sprite.name(), c.backdrop);
  auto* zone = Get<game::DestroyFalling>("below");
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->soundWater.name(), c.sinking);
  auto* frames = game::PlayerFrames::agent;
  ASSERT_NE(frames, nullptr);
  ASSERT_FALSE(frames->currentPlayerFrames.empty());
  EXPECT_EQ(frames->currentPlayerFrames[0].name().find("swimmer") != std::string::npos, c.water)
      << frames->currentPlayerFrames[0].name();
  if (c.water) {
    // Afloat: the water line crosses the body between its soles and its middle.
    const float feet = player->object().position().y - 0.58f;
    EXPECT_GT(WaterLine(), feet + 0.2f);
    EXPECT_LT(WaterLine(), player->object().position().y);
  } else {
    EXPECT_EQ(Named("sea"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(WorldTwo, LevelKind,
                         ::testing::Values(Kind{21, false, "bg/desert/layer_3", "fall"},
                                           Kind{22, true, "bg/seaside/layer_3", "water_splash"}),
                         [](const auto& info) { return info.param.water ? std::string("Seaside") : std::string("Desert"); });

TEST_F(Seaside, TheSwimmerSplashesBackInAfterAJump) {
  LoadLevel(22);
  const int before = Sounds("water_splash");
  Key("Up", true);  // starts the run with a jump out of the water
  Seconds(0.15);
  Key("Up", false);
  EXPECT_GT(player->object().position().y - 0.58f, WaterLine()) << "clear of the water";
  Seconds(1.0);
  EXPECT_TRUE(player->isGrounded);
  EXPECT_EQ(Sounds("water_splash"), before + 1) << "one splash on the way back in";
  EXPECT_EQ(gm->state, GameState::Playing);
}

}  // namespace
}  // namespace creaturetest
