/*
 * Launches the player on entering the trigger, gated by two flags that must both permit it.
 * isJump_ blocks until the player leaves the area, and allowPush_ blocks while a Wait coroutine
 * runs.
 */
#include "game/level/springs.h"

#include "engine/anim/animator.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/sound_manager.h"
#include "game/player/player_controller.h"

namespace game {

void Springs::Start() {
  player_ = object().world().FindObjectOfType<PlayerController>();
  anim_ = GetComponent<engine::Animator>();
  allowPush_ = true;
}

void Springs::OnTriggerEnter(engine::Collider& other) {
  if (!allowPush_ || isJump_ || !other.object().CompareTag("Player")) return;
  if (anim_) anim_->SetTrigger("Push");
  SoundManager::PlaySfx(sound);
  engine::Rigidbody2D* body = player_ ? player_->rig() : other.object().GetComponent<engine::Rigidbody2D>();
  if (body) {
    // Clearing the velocity first makes the launch equally strong however fast the player was
    // falling.
    body->SetVelocity({0, 0});
    body->AddForce({0, force});
  }
  isJump_ = true;
  if (isGiraffe) {
    StartCoroutine(Wait(0.1f), "Wait");
  } else if (isWaterspout) {
    // With the flag cleared, the next entry takes the plain spring's branch and its cool-down.
    isWaterspout = false;
  } else {
    StartCoroutine(Wait(rate_), "Wait");
  }
}

void Springs::OnTriggerExit(engine::Collider& other) {
  // Leaving does not shorten the cool-down: coming back before Wait ends gives no push, and
  // staying inside gives none later, since only an entry is tested.
  if (other.object().CompareTag("Player")) isJump_ = false;
}

engine::Co Springs::Wait(float time) {
  allowPush_ = false;
  co_await engine::WaitForSeconds(time);
  allowPush_ = true;
}

CD_REGISTER_COMPONENT(Springs, "Springs") {
  r.Field("sound", &Springs::sound);
  r.Field("force", &Springs::force);
  r.Field("isGiraffe", &Springs::isGiraffe);
  r.Field("isWaterspout", &Springs::isWaterspout);
}

}  // namespace game
