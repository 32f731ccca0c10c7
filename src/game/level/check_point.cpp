/*
 * Keeps a snapshot of the attempt in GlobalValue, which outlives the level's objects:
 * OnTriggerEnter fills it on the first touch, and Start reads it back when a later load finds
 * GlobalValue::checkpoint set. That one flag decides both whether Start restores and whether a
 * touch still records.
 */
#include "game/level/check_point.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/sound_manager.h"
#include "game/player/player_controller.h"

namespace game {

using engine::Vec2;

void CheckPoint::Start() {
  player_ = object().world().FindObjectOfType<PlayerController>();
  if (!GlobalValue::checkpoint) return;
  Vec2 here = object().position();
  if (player_) {
    engine::Object& p = player_->object();
    // Through the body when there is one, so the simulation starts from here too.
    if (auto* rb = p.GetComponent<engine::Rigidbody2D>()) rb->SetPosition({here.x, here.y});
    else p.SetPosition({here.x, here.y});
  }
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Object& c = cam->object();
    // Only x follows the checkpoint; the camera keeps its own height.
    c.SetPosition({here.x, c.position().y});
  }
  GameManager::SetStars(GlobalValue::checkpointstars);
  GameManager::SetBullets(GlobalValue::checkpointbullet);
  GameManager::SetScore(GlobalValue::checkpointscore);
  // A reload brings the checkpoint back with its unreached picture, so the picture is swapped
  // again here.
  ShowReached();
}

void CheckPoint::OnTriggerEnter(engine::Collider& other) {
  auto* pc = other.object().GetComponent<PlayerController>();
  // The first touch wins: passing again, or reaching another checkpoint while the flag is set,
  // leaves the recorded values as they are.
  if (!pc || GlobalValue::checkpoint) return;
  GlobalValue::checkpoint = true;
  GlobalValue::isUsingJetpack = pc->isUsingJetPack;
  GlobalValue::checkpointstars = GameManager::Stars();
  GlobalValue::checkpointbullet = GameManager::Bullets();
  GlobalValue::checkpointscore = GameManager::Score();
  SoundManager::PlaySfx(checkpointSound, 0.5f);
  ShowReached();
}

void CheckPoint::ShowReached() {
  if (!reachedSprite) return;
  if (auto* sr = object().GetComponentInChildren<engine::SpriteRenderer>(true)) sr->sprite = reachedSprite;
}

CD_REGISTER_COMPONENT(CheckPoint, "CheckPoint") {
  r.Field("checkpointSound", &CheckPoint::checkpointSound);
  r.Field("reachedSprite", &CheckPoint::reachedSprite);
}

}  // namespace game
