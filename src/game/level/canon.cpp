#include "game/level/canon.h"

#include "engine/anim/animator.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/core/intents.h"
#include "game/core/sound_manager.h"
#include "game/player/player_animator.h"
#include "game/player/player_controller.h"

namespace game {

void Canon::Start() {
  // Active objects only: the prefab templates (inactive) hold a player too.
  player_ = object().world().FindObjectOfType<PlayerController>();
  anim_ = GetComponent<engine::Animator>();
  if (engine::Object* a = aim.Get(); a && object().localRotation() != 0) {
    a->SetLocalRotation(a->localRotation() + object().localRotation());
    object().SetLocalRotation(0);
  }
}

void Canon::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag("Player") || !player_) return;
  if (anim_) anim_->SetBool("Rotate", true);
  if (engine::Animator* pa = player_->anim()) pa->SetTrigger("Reset");
  // A jump held into the cannon ends here: its release would be ignored inside,
  // and the shot would fly on the jump's low gravity.
  player_->JumpOff();
  player_->isInCannon = true;
  SoundManager::PlaySfx(soundLoad);
  StartCoroutine(DisablePlayer(0.1f), "DisablePlayer");
  if (auto* c = coll1.Get()) c->SetEnabled(false);
}

engine::Co Canon::DisablePlayer(float time) {
  co_await engine::WaitForSeconds(time);
  if (engine::Object* head = penguinHead.Get()) {
    if (auto* sr = head->GetComponent<engine::SpriteRenderer>(); sr && PlayerAnimator::agent)
      if (PlayerAnimator::agent->targetHead) sr->sprite = PlayerAnimator::agent->targetHead;
    head->SetActive(true);
  }
  isRotate = true;
  if (player_) player_->object().SetActive(false);
}

void Canon::Update() {
  // A paused game reads no shot: the touch that pauses or resumes is not one.
  if (!isRotate || engine::Time::timeScale() == 0 || !Intents::AnyPressed()) return;
  Fire();
}

void Canon::Fire() {
  isRotate = false;
  SoundManager::PlaySfx(soundFire);
  if (anim_) anim_->SetBool("Rotate", false);
  if (engine::Object* head = penguinHead.Get()) head->SetActive(false);
  if (!player_) return;
  engine::Object& p = player_->object();
  engine::Object* muzzle = FirePoint.Get();
  engine::Vec2 at = muzzle ? muzzle->position() : object().position();
  p.SetPosition(at);
  p.SetRotation(muzzle ? muzzle->rotation() : 0);
  p.SetActive(true);
  player_->CannonFire();
  if (engine::Rigidbody2D* body = player_->rig()) {
    body->SetVelocity({0, 0});
    // In the body's own axes, which are the muzzle's right now.
    body->AddRelativeForce({force, 0});
  }
  p.SetRotation(0);
  if (engine::Object* fx = SmokeFx.Get()) object().world().Instantiate(*fx, at, 0);
  StartCoroutine(ExitFromCanon(), "ExitFromCanon");
}

engine::Co Canon::ExitFromCanon() {
  // The launch itself (no run) lasts until the character lands: the player's
  // ground test ends it. Jumps stay locked a little longer.
  co_await engine::WaitForSeconds(0.2);
  if (player_) player_->isInCannon = false;
}

CD_REGISTER_COMPONENT(Canon, "Canon") {
  r.Field("coll1", &Canon::coll1);
  r.Field("FirePoint", &Canon::FirePoint);
  r.Field("penguinHead", &Canon::penguinHead);
  r.Field("SmokeFx", &Canon::SmokeFx);
  r.Field("soundFire", &Canon::soundFire);
  r.Field("soundLoad", &Canon::soundLoad);
  r.Field("force", &Canon::force);
  r.Field("aim", &Canon::aim);
}

}  // namespace game
