#include "game/promo/app_promo_cover.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "game/promo/app_promo_canvas.h"

namespace game {

void AppPromoCover::OnEnable() {
  AppPromoCanvas::MenuButtonsClicked = true;
  if (AppPromoCanvas::instance) AppPromoCanvas::instance->HideAd();
}

void AppPromoCover::OnDisable() {
  AppPromoCanvas::MenuButtonsClicked = false;
  // Leaving the scene disables every cover too: only a panel closing in a live slot resumes.
  AppPromoTransform* slot = AppPromoTransform::instance;
  if (AppPromoCanvas::instance && slot && slot->IsActiveAndEnabled() && !slot->IsDestroying() &&
      !object().IsDestroying())
    AppPromoCanvas::instance->ShowAd();
}

CD_REGISTER_COMPONENT(AppPromoCover, "AppPromoCover") {}

}  // namespace game
