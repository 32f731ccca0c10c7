/*
 * Insets a rect by the banner's cover, starting from the size and place saved in Awake. The fit is
 * redone every frame, so it follows a banner that comes, goes or changes height.
 */
#include "game/frontend/keep_clear_of_banner.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/services/house_ad_view.h"

#include <cmath>

namespace game {

void KeepClearOfBanner::Awake() {
  if (auto* rt = GetComponent<engine::RectTransform>()) {
    baseSize_ = rt->sizeDelta();
    basePosition_ = rt->anchoredPosition();
    based_ = true;
  }
}

void KeepClearOfBanner::Fit() {
  auto* rt = GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = engine::Canvas::RootOf(object());
  if (!rt || !canvas || !based_) return;
  // The rect's size is in its parent's units, which the canvas scales to the screen.
  engine::Affine toPixel = canvas->WorldToPixel();
  if (const engine::Object* parent = object().parent()) toPixel = toPixel * parent->WorldMatrix();
  // Length in pixels of one vertical unit, after the parent's and the canvas's scaling.
  const float pixelsPerUnit = std::abs(toPixel.ApplyVector({0, 1}).y);
  if (pixelsPerUnit <= 0) return;
  const HouseAdView::Cover cover = HouseAdView::BannerCover();
  const float bottom = cover.bottom / pixelsPerUnit, top = cover.top / pixelsPerUnit;
  // Works from the saved size; subtracting from the current one would shrink the panel further
  // every frame.
  rt->SetSizeDelta({baseSize_.x, baseSize_.y - bottom - top});
  // With a centred pivot, a bottom cover of 50 units takes 50 off the height and lifts the centre
  // by 25, so the top edge stays put.
  rt->SetAnchoredPosition({basePosition_.x, basePosition_.y + (bottom - top) / 2});
}

CD_REGISTER_COMPONENT(KeepClearOfBanner, "KeepClearOfBanner") {}

}  // namespace game
