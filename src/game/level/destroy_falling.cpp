/*
 * Sets the kill zone's height once at the start, then ends the attempt for an object tagged Player
 * that enters it; other objects pass through without effect.
 */
#include "game/level/destroy_falling.h"

#include "engine/object/registry.h"
#include "engine/physics/collider.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"

namespace game {

void DestroyFalling::Start() {
  engine::Vec2 at = object().position();
  // yValue counts only with changeValue set; otherwise the zone goes to -15.
  object().SetLocalPosition({at.x, changeValue ? yValue : kDefaultHeight});
}

void DestroyFalling::OnTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (!o.CompareTag("Player")) return;
  SoundManager::PlaySfx(soundWater);
  // Ignored by the game manager once the attempt has ended.
  if (GameManager::instance) GameManager::instance->GameOver();
  // The character is deactivated, not destroyed, so its object still exists after the attempt.
  o.SetActive(false);
}

CD_REGISTER_COMPONENT(DestroyFalling, "DestroyFalling") {
  r.Field("soundWater", &DestroyFalling::soundWater);
  r.Field("changeValue", &DestroyFalling::changeValue);
  r.Field("yValue", &DestroyFalling::yValue);
}

}  // namespace game
