/*
 * Moves the promotion frames between a parking point and the screen, either in the slot's rotation
 * or at an anchor object. Both ShowAd overloads go through HideAd first, which stops the running
 * sequences, and then set isAdActive to pick the mode: true lets AppPromoTransform::changeAD
 * rotate, false lets this class's own changeAD reveal a frame. The two modes share ShowAdNumber,
 * so a presentation takes the next turn of the rotation.
 */
#include "game/promo/app_promo_canvas.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "game/core/static_coroutine.h"
#include "game/promo/app_promo_button.h"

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

void AppPromoCanvas::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AppPromoCanvas::HideAd() {
  if (MenuButtonsClicked) AppPromoTransform::isAdActive = false;
  // A rotation step may have been started on the canvas or on the slot, so both have to be
  // stopped.
  StopAllCoroutines();
  if (AppPromoTransform::instance) AppPromoTransform::instance->StopAllCoroutines();
  for (int i = 0; i < 3; ++i)
    if (AppPromoFrame* f = AppPromoTransform::Frame(i))
      f->object().SetLocalPosition({AppPromoButton::kParkX, AppPromoButton::kParkY});
  // While isAdReadyStatic is false the canvas stays active and the hide is only recorded; a canvas
  // switched off here is switched on again by ShowAd.
  if (AppPromoTransform::isAdReadyStatic) object().SetActive(false);
  else AppPromoTransform::hideAfterAdReady = true;
}

void AppPromoCanvas::ShowAd() {
  HideAd();
  AppPromoTransform::isAdActive = true;
  object().SetActive(true);
  // The buttons come home; their frames stay parked until a reveal.
  for (int i = 0; i < 3; ++i)
    if (AppPromoFrame* f = AppPromoTransform::Frame(i))
      if (AppPromoButton* b = f->button()) b->object().SetLocalPosition({0, 0});
  if (AppPromoTransform* slot = AppPromoTransform::instance) {
    slot->StopAllCoroutines();
    StartCoroutine(AppPromoTransform::changeAD(slot, AppPromoTransform::ShowAdNumber, 0));
  }
}

void AppPromoCanvas::ShowAd(engine::Object* anchor) {
  HideAd();
  AppPromoTransform::isAdActive = false;
  object().SetActive(true);
  isAdShowing = false;
  StartCoroutine(changeAD(AppPromoTransform::ShowAdNumber, 0, anchor));
}

engine::Co AppPromoCanvas::changeAD(int index, double delay, engine::Handle<engine::Object> anchor) {
  (void)index;
  co_await StaticCoroutine::WaitForRealTime(static_cast<float>(delay));
  // Only ShowAd(anchor) clears isAdShowing: a presentation reveals at most one frame.
  if (AppPromoTransform::isAdActive || isAdShowing) co_return;
  // Set before the frame is known to be ready, so the follow-up pass queued in either branch below
  // ends at the check above.
  isAdShowing = true;
  // The turn is used up even if the canvas turns out to be inactive.
  int i = AppPromoTransform::Advance();
  // Sequences stop with the canvas, so an inactive canvas never gets here.
  if (!object().activeInHierarchy()) co_return;
  AppPromoTransform::ParkAllButtons();
  AppPromoFrame* f = AppPromoTransform::Frame(i);
  AppPromoButton* b = f ? f->button() : nullptr;
  // The anchor is tested after the wait, since it may have been destroyed meanwhile.
  if (!b || !anchor) co_return;
  if (f->HasDecodedGif()) {
    AppPromoTransform::PresentFrame(i, anchor->position());
    StartCoroutine(changeAD(i, AppPromoTransform::changeAdAfterSecondsStatic, anchor));
    StartCoroutine(b->IncreaseImpressionCount());
  } else {
    StartCoroutine(b->GetTexture(b->imageURL, b->PromoAppDetailsIndex1));
    StartCoroutine(changeAD(i, 1, anchor));
  }
}

CD_REGISTER_COMPONENT(AppPromoCanvas, "AppPromoCanvas") {
  r.Field("gameLostTransform", &AppPromoCanvas::gameLostTransform);
  r.Field("gameWonTransform", &AppPromoCanvas::gameWonTransform);
  r.Field("gamePauseTransform", &AppPromoCanvas::gamePauseTransform);
  r.Field("gameCrashTransform", &AppPromoCanvas::gameCrashTransform);
  r.Field("appPromoFrames", &AppPromoCanvas::appPromoFrames);
  r.Method("HideAd", &AppPromoCanvas::HideAd);
  // The casts pick one overload each; both are registered under the same name.
  r.Method("ShowAd", static_cast<void (AppPromoCanvas::*)()>(&AppPromoCanvas::ShowAd));
  r.Method("ShowAd", static_cast<void (AppPromoCanvas::*)(engine::Object*)>(&AppPromoCanvas::ShowAd));
}

}  // namespace game
