#include "game/player/player_controller.h"

#include "engine/object/registry.h"

namespace game {

void PlayerController::Awake() {
  agent = this;
  player = gameObject();
}

void PlayerController::OnDestroy() {
  if (agent == this) {
    agent = nullptr;
    player = nullptr;
  }
}

void PlayerController::Play() {
  // The animation state machine arrives with the player's look.
  play = true;
}

void PlayerController::Dead() {
  isDead = true;
  play = false;
}

CD_REGISTER_COMPONENT(PlayerController, "PlayerController") {
  r.Field("walkTrigger", &PlayerController::walkTrigger);
  r.Method("Play", &PlayerController::Play);
  r.Method("Dead", &PlayerController::Dead);
}

}  // namespace game
