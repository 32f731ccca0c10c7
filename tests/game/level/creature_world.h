#pragma once
// A level of the game's own prefabs, imported from a fixture map
// (tests/fixtures/levels/enemy_*.tmj) into a world with physics, a game
// manager and a sound manager: enemies and monsters as a level places them,
// the character standing at x 5 until a test moves it or starts play.
#include "level_map_assets.h"

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/events.h"
#include "engine/platform/paths.h"
#include "engine/platform/random.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/sound_manager.h"
#include "game/level/level_map.h"
#include "game/player/player_controller.h"
#include "game/services/ad_manager.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace creaturetest {

using engine::Object;
using engine::Vec2;
using game::GameManager;
using game::GameState;
using game::PlayerController;

class CreatureWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetAssetRoot(assets.root());
    engine::Prefabs::Forget();
    testsupport::FreshGame();
    engine::Random::Seed(7);
    engine::SetLogQuiet(true);
    physics = std::make_unique<engine::PhysicsWorld>(world);
    world.AddSystem(physics.get());
    world.CreateObject("Ads")->AddComponent<game::AdManager>();
    world.CreateObject("Sound")->AddComponent<game::SoundManager>();
    gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
    engine::SceneLoader::Build(world, {{"prefab", "PlayerFrames"}}, nullptr, "test");
  }
  void TearDown() override {
    world.Clear();
    physics.reset();
    engine::Prefabs::Forget();
    engine::SetLogQuiet(false);
    engine::Paths::SetAssetRoot(CD_ASSET_DIR);
    engine::Input::BeginFrame();
    engine::Input::ReleaseAll();
  }

  /// Imports tests/fixtures/levels/enemy_<name>.tmj as Level_1 and runs its first frame.
  void Load(const std::string& name) {
    assets.UseMap("enemy_" + name + ".tmj", "Level_1.tmj");
    game::LevelImport li = game::ImportLevelMap(world, assets.Level("Level_1.tmj"), "Level_1");
    player = li.player->GetComponent<PlayerController>();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::BeginFrame();
      world.Frame(1.0 / 60);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  /// The placed object called `name` (the map object's name).
  Object* Named(const std::string& name) const { return world.FindIncludingInactive("Objects/" + name); }
  template <class T>
  T* Get(const std::string& name) const {
    Object* o = Named(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  /// Live roots and objects under the level's objects called `name` (effects, drops).
  int Count(const std::string& name) const {
    int n = 0;
    for (Object* r : world.Roots())
      if (!r->IsDestroying() && r->name() == name) ++n;
    return n;
  }
  static int Sounds(const std::string& clip) {
    int n = 0;
    for (auto& e : engine::EventLog::All()) n += e["kind"] == "sfx" && e.value("clip", "") == clip;
    return n;
  }

  /// Playing, with the character standing where it is.
  void PlayStanding() { gm->state = GameState::Playing; }
  /// Teleports the character.
  void MovePlayer(Vec2 at) { player->object().GetComponent<engine::Rigidbody2D>()->SetPosition(at); }

  testsupport::LevelAssets assets{"creatures"};
  engine::World world;
  std::unique_ptr<engine::PhysicsWorld> physics;
  GameManager* gm = nullptr;
  PlayerController* player = nullptr;
};

}  // namespace creaturetest
