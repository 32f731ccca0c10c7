#include "game/level/block_jump.h"

#include "engine/object/registry.h"
#include "engine/physics/collider.h"
#include "game/core/game_manager.h"

#include <algorithm>

namespace game {

void BlockJump::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag("Player") || !GameManager::instance) return;
  // Never loosens a stronger lock: after a game over shots stay locked too.
  int& lock = GameManager::instance->stopControl;
  lock = std::max(lock, 1);
}

CD_REGISTER_COMPONENT(BlockJump, "BlockJump") {}

}  // namespace game
