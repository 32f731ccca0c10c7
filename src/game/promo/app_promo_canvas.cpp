#include "game/promo/app_promo_canvas.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"

namespace game {

void AppPromoCanvas::Awake() {
  // One per process: the first one wins and is kept across loads.
  if (instance && instance != this) {
    object().world().Destroy(gameObject());
    return;
  }
  instance = this;
  object().world().DontDestroyOnLoad(gameObject());
}

CD_REGISTER_COMPONENT(AppPromoCanvas, "AppPromoCanvas") { r.Method("HideAd", &AppPromoCanvas::HideAd); }
CD_REGISTER_COMPONENT(AppPromoTransform, "AppPromoTransform") {}

}  // namespace game
