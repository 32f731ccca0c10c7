#include "game/frontend/localization_manager.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"

namespace game {

void LocalizationManager::Awake() {
  if (instance && instance != this) {
    object().world().Destroy(gameObject());
    return;
  }
  instance = this;
  object().world().DontDestroyOnLoad(gameObject());
}

CD_REGISTER_COMPONENT(LocalizationManager, "LocalizationManager") {}

}  // namespace game
