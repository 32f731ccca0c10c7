#pragma once
// A small level built in code and loaded as a scene, so it can be reloaded:
// game manager, menus, sound, camera, a long flat ground and a character
// standing on it (not running unless a test starts play). Level objects a
// test adds through `scenery` are rebuilt on every load, like a scene file's.
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_clips.h"
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/events.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/sound_manager.h"
#include "game/frontend/menu_manager.h"
#include "game/player/magnet.h"
#include "game/player/player_controller.h"
#include "game/player/player_frames.h"
#include "game/services/ad_manager.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace leveltest {

using engine::Object;
using engine::Vec2;
using game::GameManager;
using game::GameState;
using game::GlobalValue;
using game::MenuManager;
using game::PlayerController;

inline constexpr int kGroundLayer = 8, kPickupLayer = 9, kPlayerLayer = 11, kEnemyLayer = 12, kBulletLayer = 14;

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    engine::Random::Seed(1);
    world.AddSystem(&physics);
    // Made up front: a system added from inside a frame's loop over systems is not safe.
    engine::Tween::Current();
    engine::AnimatorSystem::For(world);
    // Shots never meet the shooter or each other.
    physics.IgnoreLayerCollision(kBulletLayer, kPlayerLayer);
    physics.IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    world.SetBuildScenes({"FirstScene", "Level_T"});
    world.SetSceneBuilder([this](engine::World& w, const engine::SceneInfo&) {
      BuildLevel(w);
      if (scenery) scenery(w);
    });
  }
  void TearDown() override { world.Clear(); }

  /// Loads the level now and runs its first frame (every Start).
  void Load() {
    world.LoadSceneNow("Level_T");
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  static GameManager* gm() { return GameManager::instance; }
  static MenuManager* menus() { return MenuManager::instance; }
  static PlayerController* player() { return PlayerController::agent; }
  static Object& playerObject() { return player()->object(); }
  engine::Text* finishText() const {
    return menus() && menus()->finishScrText ? menus()->finishScrText.Get() : nullptr;
  }

  /// Starts the attempt as the first command would (the character then runs).
  void Play() { gm()->Play(); }
  /// Playing, with the character standing still.
  void PlayStanding() { gm()->state = GameState::Playing; }

  /// Teleports the character (body and object) to `at`.
  void MovePlayer(Vec2 at) { playerObject().GetComponent<engine::Rigidbody2D>()->SetPosition(at); }

  /// A clone of assets/prefabs/<name>.json at `at`.
  Object* Place(const std::string& prefab, Vec2 at) {
    return world.Instantiate(*engine::Prefabs::Get(prefab), at, engine::Prefabs::Get(prefab)->localRotation());
  }
  /// A plain trigger box with a tag, on a layer.
  Object* Area(const std::string& name, const std::string& tag, Vec2 at, Vec2 size, int layer) {
    Object* o = world.CreateObject(name);
    o->SetTag(tag);
    o->SetLayer(layer);
    o->SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = size;
    return o;
  }

  /// Events of one kind ("sfx", "haptic", ...), optionally with one clip or pattern.
  static std::vector<nlohmann::json> Events(const std::string& kind, const std::string& what = "") {
    std::vector<nlohmann::json> out;
    for (auto& e : engine::EventLog::All()) {
      if (e["kind"] != kind) continue;
      if (!what.empty() && e.value("clip", e.value("pattern", std::string())) != what) continue;
      out.push_back(e);
    }
    return out;
  }
  static int Count(const std::string& kind, const std::string& what = "") {
    return static_cast<int>(Events(kind, what).size());
  }

  std::function<void(engine::World&)> scenery;
  engine::World world;
  engine::PhysicsWorld physics{world};

 private:
  static void BuildLevel(engine::World& w) {
    w.CreateObject("Ads")->AddComponent<game::AdManager>();
    w.CreateObject("Sound")->AddComponent<game::SoundManager>();

    Object* canvas = w.CreateObject("Menus");
    auto* mm = canvas->AddComponent<MenuManager>();
    mm->finishScrText = w.CreateObject("Finish", canvas)->AddComponent<engine::Text>();

    auto* g = w.CreateObject("GameManager")->AddComponent<GameManager>();
    g->soundSuccess = engine::AudioClips::Find("success");
    g->bullets = 10;

    Object* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({3, 5});
    cam->AddComponent<engine::Camera>();

    Object* ground = w.CreateObject("Ground");
    ground->SetTag("Ground");
    ground->SetLayer(kGroundLayer);
    ground->SetPosition({150, -0.65f});
    ground->AddComponent<engine::BoxCollider2D>()->size = {400, 0.5f};

    Object* p = w.CreateObject("Player");
    p->SetTag("Player");
    p->SetLayer(kPlayerLayer);
    auto* rb = p->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->fixedRotation = true;
    auto* area = p->AddComponent<engine::BoxCollider2D>();
    area->isTrigger = true;
    area->size = {0.8f, 1.2f};
    Object* magnet = w.CreateObject("Magnet", p);
    magnet->SetLayer(kPlayerLayer);
    auto* field = magnet->AddComponent<engine::CircleCollider2D>();
    field->isTrigger = true;
    field->radius = 4;
    magnet->AddComponent<game::Magnet>();
    Object* muzzle = w.CreateObject("throwPoint", p);
    muzzle->SetLocalPosition({0.6f, 0.1f});
    auto* pc = p->AddComponent<PlayerController>();
    pc->LayerGround = 1 << kGroundLayer;
    pc->Magnet = magnet;
    pc->throwPoint = muzzle;
    pc->starsPrefab.name = "ObstacleCoin";
    pc->hitFx.name = "HitFx";
    pc->soundCollectBullet = engine::AudioClips::Find("coin");
    pc->soundEatFruit = engine::AudioClips::Find("fruit");
    pc->soundThrow = engine::AudioClips::Find("shoot");

    auto* frames = w.CreateObject("Frames")->AddComponent<game::PlayerFrames>();
    for (int i = 1; i <= 10; ++i) {
      frames->Bullet.push_back({"Bullet_" + std::to_string(i)});
      frames->splBullets.push_back({"BulletSpecial_" + std::to_string(i)});
    }
  }
};

}  // namespace leveltest
