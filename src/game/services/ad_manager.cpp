#include "game/services/ad_manager.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"

namespace game {

void AdManager::Awake() {
  if (instance && instance != this) {
    object().world().Destroy(gameObject());
    return;
  }
  instance = this;
  object().world().DontDestroyOnLoad(gameObject());
}

CD_REGISTER_COMPONENT(AdManager, "AdManager") {
  r.Field("adId", &AdManager::adId);
  r.Field("instertialAdId", &AdManager::instertialAdId);
  r.Field("bannerAdId", &AdManager::bannerAdId);
  r.Field("rewardVideoId", &AdManager::rewardVideoId);
}

}  // namespace game
