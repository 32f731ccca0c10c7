/*
 * Offers the reward and the effect of a death as separate steps, and DeathRoutine as the full
 * sequence.
 */
#include "game/level/death_routine.h"

#include "engine/object/world.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"

namespace game {

void DeathRewards(engine::Object&, const engine::AudioClipRef& sound, int score) {
  SoundManager::PlaySfx(sound);
  GameManager::SetScore(GameManager::Score() + score);
}

void LeaveEffect(engine::Object& self, const engine::PrefabRef& fx) {
  if (engine::Object* t = fx.Get()) self.world().Instantiate(*t, self.position(), 0);
}

// Destruction comes last because LeaveEffect still needs the object's world and position to place
// the clone.
void DeathRoutine(engine::Object& self, const engine::AudioClipRef& sound, int score, const engine::PrefabRef& fx) {
  DeathRewards(self, sound, score);
  LeaveEffect(self, fx);
  self.world().Destroy(&self);
}

}  // namespace game
