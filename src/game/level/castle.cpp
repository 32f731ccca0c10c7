/*
 * Ends the level when the player enters the castle. The trigger locks the controls, hides the
 * character and starts a coroutine, which plays the fireworks and then reports success to the game
 * manager. The win therefore counts only once that coroutine has run to its end.
 */
#include "game/level/castle.h"

#include "engine/anim/animator.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/random.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/frontend/menu_manager.h"

namespace game {

using engine::Object;

void Castle::Awake() { isLightActive = false; }

void Castle::OnTriggerEnter(engine::Collider& other) {
  Object& entering = other.object();
  if (!entering.CompareTag("Player")) return;
  // Higher than the 1 BlockJump sets, and its max() keeps the higher value.
  if (GameManager::instance) GameManager::instance->stopControl = 2;
  if (Light) Light->SetActive(true);
  SoundManager::PlaySfx(soundEnter);
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("Close");
  isLightActive = true;
  // Tested before the character is hidden below: one already inactive starts no second win
  // sequence.
  if (entering.activeInHierarchy()) StartCoroutine(PlayWinEffect(), "PlayWinEffect");
  entering.SetActive(false);
  SetEnabled(false);
  if (MenuManager::instance) MenuManager::instance->SetPowerName(score, true);
}

engine::Co Castle::PlayWinEffect() {
  if (GameManager::instance) SoundManager::PlaySfx(GameManager::instance->soundSuccess);
  for (int i = 0; i < kFireworks; ++i) {
    co_await engine::WaitForSeconds(kFireworkInterval);
    Object* firework = winParticleEffect.Get();
    // Without a template the picture and sound are skipped but the wait is not, so success comes
    // after the same delay.
    if (!firework) continue;
    // Integers -3..8 across and 3..6 up, drawn anew for each firework.
    float dx = static_cast<float>(engine::Random::Range(-3, 9));
    float dy = static_cast<float>(engine::Random::Range(3, 7));
    // Fireworks spread around the light when there is one, otherwise around the castle.
    engine::Vec2 from = Light ? Light->position() : object().position();
    object().world().Instantiate(*firework, from + engine::Vec2{dx, dy}, firework->localRotation());
    SoundManager::PlaySfx(soundFirework, 0.8f);
  }
  if (GameManager::instance) GameManager::instance->GameSuccess();
}

CD_REGISTER_COMPONENT(Castle, "Castle") {
  r.Field("Light", &Castle::Light);
  r.Field("winParticleEffect", &Castle::winParticleEffect);
  r.Field("score", &Castle::score);
  r.Field("soundEnter", &Castle::soundEnter);
  r.Field("soundFirework", &Castle::soundFirework);
  r.Method("PlayWinEffect", &Castle::PlayWinEffect);
}

}  // namespace game
