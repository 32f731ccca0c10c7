/*
 * Turns a step on the bridge piece into a delayed fall: Work starts a countdown, and Falling makes
 * the drop when it runs out. Countdowns may overlap, with `fallen_` shared between them.
 */
#include "game/level/bridge.h"

#include "engine/anim/animator.h"
#include "engine/object/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/sound_manager.h"

namespace game {

void Bridge::Work() {
  // Messages reach disabled components too: a piece that has dropped stays quiet.
  if (!enabled() || fallen_) return;
  SoundManager::PlaySfx(soundBridge);
  if (auto* a = GetComponent<engine::Animator>()) a->SetTrigger("Shake");
  StartCoroutine(Falling(delayFalling));
}

engine::Co Bridge::Falling(float time) {
  co_await engine::WaitForSeconds(time);
  // A countdown ending after another has dropped the piece stops here, so the fall sound plays
  // once.
  if (fallen_) co_return;
  fallen_ = true;
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::BodyType::kDynamic);
  SoundManager::PlaySfx(soundFall);
  SetEnabled(false);
}

CD_REGISTER_COMPONENT(Bridge, "Bridge") {
  r.Field("delayFalling", &Bridge::delayFalling);
  r.Field("soundBridge", &Bridge::soundBridge);
  r.Field("soundFall", &Bridge::soundFall);
  r.Method("Work", &Bridge::Work);
}

}  // namespace game
