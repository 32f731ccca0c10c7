/*
 * Runs an ambush in two steps: the detector's trigger calls Attack on the fish it points to, which
 * turns at once and leaves the leap to a coroutine. After the delay that coroutine frees the body,
 * pushes it and sets isAttack_, the flag that lets a later player contact reach Dead.
 */
#include "game/level/monster_fish.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/sound_manager.h"
#include "game/level/death_routine.h"

namespace game {

void MonsterFish::Attack() {
  // From rotation 0 with rotate 60 the fish ends at -60 degrees, where its own -x axis points to
  // about (-0.5, 0.87), so the leap goes up and left.
  object().SetLocalRotation(object().localRotation() - rotate);
  StartCoroutine(WaitAndAttack(delayAttack), "WaitAndAttack");
}

engine::Co MonsterFish::WaitAndAttack(float delay) {
  co_await engine::WaitForSeconds(delay);
  SoundManager::PlaySfx(soundAttack);
  // Set only after the delay, so a player entering during the tilt does not kill the fish; nothing
  // clears it afterwards.
  isAttack_ = true;
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
    rb->SetKinematic(false);
    rb->AddRelativeForce({-jumpForce, 0});
  }
  for (auto& h : totalSpriteRenderers)
    if (engine::SpriteRenderer* sr = h.Get()) sr->sortingLayer = engine::SortingLayer::Named(kLeapLayer);
}

void MonsterFish::OnTriggerEnter(engine::Collider& other) {
  if (isAttack_ && other.object().CompareTag("Player")) Dead();
}

void MonsterFish::Dead() {
  // Repeated contacts must not run the death routine, and its reward, twice.
  if (dead_) return;
  dead_ = true;
  DeathRoutine(object(), soundDead, scoreRewarded, deadFx);
}

void MonsterFishDetect::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  if (MonsterFish* fish = monster.Get()) fish->Attack();
  object().world().Destroy(gameObject());
}

CD_REGISTER_COMPONENT(MonsterFish, "MonsterFish") {
  r.Field("jumpForce", &MonsterFish::jumpForce);
  r.Field("rotate", &MonsterFish::rotate);
  r.Field("delayAttack", &MonsterFish::delayAttack);
  r.Field("soundAttack", &MonsterFish::soundAttack);
  r.Field("soundDead", &MonsterFish::soundDead);
  r.Field("deadFx", &MonsterFish::deadFx);
  r.Field("scoreRewarded", &MonsterFish::scoreRewarded);
  r.Field("totalSpriteRenderers", &MonsterFish::totalSpriteRenderers);
  r.Method("Attack", &MonsterFish::Attack);
  r.Method("WaitAndAttack", &MonsterFish::WaitAndAttack);
  r.Method("Dead", &MonsterFish::Dead);
}

CD_REGISTER_COMPONENT(MonsterFishDetect, "MonsterFishDetect") { r.Field("monster", &MonsterFishDetect::monster); }

}  // namespace game
