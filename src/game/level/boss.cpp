/*
 * Runs the boss on three clocks: the eyes turn each frame, the body moves each physics step, and
 * drops come from a coroutine that starts its own successor. Start looks the player up once, and
 * both movement methods do nothing without it. The drop chain does not need the player, only the
 * Playing state when a wait ends.
 */
#include "game/level/boss.h"

#include "engine/anim/animator.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/random.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/player/player_controller.h"

#include <cmath>

namespace game {

using engine::Object;

float Boss::NextWait() const { return engine::Random::Range(minAttackTime, maxAttackTime); }

void Boss::Start() {
  player_ = object().world().FindObjectOfType<PlayerController>();
  StartCoroutine(Attack(NextWait()), "Attack");
}

void Boss::Update() {
  if (!player_ || !eyes) return;
  engine::Vec2 d = player_->object().position() - eyes->position();
  // atan2 gives radians; the factor 180/pi turns them into degrees.
  eyes->SetRotation(std::atan2(d.y, d.x) * 57.29578f);
}

void Boss::FixedUpdate() {
  if (!player_) return;
  engine::Vec2 p = object().position();
  // With the player at x 10 and an offset of 6 the goal is 16: from 6 the boss moves to 9, then to
  // 11.1. Height is left alone.
  p.x += kFollow * (player_->object().position().x + offsetPlayer - p.x);
  object().SetPosition(p);
}

engine::Co Boss::Attack(float time) {
  co_await engine::WaitForSeconds(time);
  // Outside play the chain simply ends: a level won, lost or not yet begun gets no more drops.
  if (GameManager::CurrentState() != GameState::Playing) co_return;
  SoundManager::PlaySfx(soundDrop);
  if (!Monsters.empty()) {
    // The integer upper bound is exclusive, so the index stays below size().
    const engine::PrefabRef& pick = Monsters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Monsters.size())))];
    Object* at = dropMonsterPoint ? dropMonsterPoint.Get() : gameObject();
    if (Object* t = pick.Get()) object().world().Instantiate(*t, at->position(), 0);
  }
  // Reached with an empty list too: the drop still counts and animates.
  ++drops_;
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger(dropTrigger);
  StartCoroutine(Attack(NextWait()), "Attack");
}

void MatchRotation::Update() {
  if (source) object().SetRotation(source->rotation());
}

CD_REGISTER_COMPONENT(Boss, "Boss") {
  r.Field("eyes", &Boss::eyes);
  r.Field("dropMonsterPoint", &Boss::dropMonsterPoint);
  r.Field("Monsters", &Boss::Monsters);
  r.Field("soundDrop", &Boss::soundDrop);
  r.Field("minAttackTime", &Boss::minAttackTime);
  r.Field("maxAttackTime", &Boss::maxAttackTime);
  r.Field("offsetPlayer", &Boss::offsetPlayer);
  r.Field("dropTrigger", &Boss::dropTrigger);
  r.Method("Attack", &Boss::Attack);
}

CD_REGISTER_COMPONENT(MatchRotation, "MatchRotation") { r.Field("source", &MatchRotation::source); }

}  // namespace game
