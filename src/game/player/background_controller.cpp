/*
 * Shifts the background layers left to give a parallax effect. Start fills in missing rates and
 * records each layer's height, and Update then moves the layers by a fixed step on frames where
 * the player's x has changed. Awake passes the level's kind to FirstScene for other components to
 * read. Layers, cameras and the player may be missing, so each is tested before use.
 */
#include "game/player/background_controller.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "game/core/first_scene.h"
#include "game/core/game_manager.h"
#include "game/player/camera_follow.h"
#include "game/player/player_controller.h"

namespace game {

namespace {

constexpr float kRateUnit = 0.01f;

// Null when neither a registered controller nor the static object exists, so callers test the
// result.
engine::Object* Player() {
  return PlayerController::agent ? PlayerController::agent->gameObject() : PlayerController::player;
}

void Scroll(const engine::Handle<engine::Object>& layer, float rate, float startY) {
  engine::Object* o = layer.Get();
  if (!o) return;
  // Only x accumulates, so a rate of 2 moves a layer 0.02 left per call while y stays at the
  // recorded height.
  o->SetPosition({o->position().x - rate * kRateUnit, startY});
}

}  // namespace

// CameraFollow::Start chooses its lead from isWaterLevel, so the flags must be set before that
// runs.
void BackGroundController::Awake() {
  FirstScene::isWaterLevel = isWaterLevel;
  FirstScene::isShipLevel = isShipLevel;
}

void BackGroundController::Start() {
  if (CameraFollow::agent) {
    CameraFollow::agent->bgCamera = GetComponent<engine::Camera>();
    target_ = CameraFollow::agent->object().GetComponent<engine::Camera>();
  }
  if (!target_) target_ = engine::Camera::main();
  if (speed1 == 0) speed1 = 1;
  // Relies on speed1 having its default already: all zeros become 1, 2, 3 and 3.
  if (speed2 == 0) speed2 = 2 * speed1;
  if (speed3 == 0) speed3 = 3 * speed1;
  if (speed4 == 0) speed4 = 3 * speed1;
  if (Background1) startY1_ = Background1->position().y;
  if (Background2) startY2_ = Background2->position().y;
  if (Background3) startY3_ = Background3->position().y;
  if (Foreground) startY4_ = Foreground->position().y;
  if (engine::Object* p = Player()) playerX_ = p->position().x;
}

void BackGroundController::Update() {
  GameManager* gm = GameManager::instance;
  engine::Object* p = Player();
  if (!gm || gm->state != GameState::Playing || !p) return;
  float x = p->position().x;
  // Any change of x, forward or back, scrolls the same step; the distance covered does not matter.
  if (x == playerX_) return;
  Scroll(Background1, speed1, startY1_);
  Scroll(Background2, speed2, startY2_);
  Scroll(Background3, speed3, startY3_);
  Scroll(Foreground, speed4, startY4_);
  playerX_ = x;
}

CD_REGISTER_COMPONENT(BackGroundController, "BackGroundController") {
  r.Field("Background1", &BackGroundController::Background1);
  r.Field("Background2", &BackGroundController::Background2);
  r.Field("Background3", &BackGroundController::Background3);
  r.Field("Foreground", &BackGroundController::Foreground);
  r.Field("speed1", &BackGroundController::speed1);
  r.Field("speed2", &BackGroundController::speed2);
  r.Field("speed3", &BackGroundController::speed3);
  r.Field("speed4", &BackGroundController::speed4);
  r.Field("isWaterLevel", &BackGroundController::isWaterLevel);
  r.Field("isShipLevel", &BackGroundController::isShipLevel);
}

}  // namespace game
