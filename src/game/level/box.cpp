/*
 * Plays a splash when the player enters, then ignores entries until a coroutine clears the flag.
 */
#include "game/level/box.h"

#include "engine/object/registry.h"
#include "engine/physics/collider.h"
#include "game/core/sound_manager.h"

namespace game {

void Box::OnTriggerEnter(engine::Collider& other) {
  if (delay_ || !other.object().CompareTag("Player")) return;
  SoundManager::PlaySfx(soundWater);
  // Delay waits before it clears the flag, so setting it afterwards holds.
  StartCoroutine(Delay(delayTime_), "Delay");
  delay_ = true;
}

engine::Co Box::Delay(float time) {
  co_await engine::WaitForSeconds(time);
  delay_ = false;
}

CD_REGISTER_COMPONENT(Box, "Box") { r.Field("soundWater", &Box::soundWater); }

}  // namespace game
