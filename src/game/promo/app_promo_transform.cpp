/*
 * Runs the turn-taking of frames that belong to one kept canvas. FrameSetUp clones the canvas
 * template, records the slot's size and, the first time, fills appPromoFramesStatic. After that
 * adReady starts the rotation when artwork arrives, and changeAD keeps it going by queuing its own
 * next step. A step advances ShowAdNumber, parks the buttons, then calls PresentFrame for a
 * decoded frame or asks for the texture and moves on. Most of this state is static, so slots and
 * canvas act on the same turn and the same frames.
 */
#include "game/promo/app_promo_transform.h"

#include "engine/core/log.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/config.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/promo/app_promo_button.h"
#include "game/promo/app_promo_canvas.h"
#include "game/promo/gif_player.h"

namespace game {
namespace {

void SetSize(engine::Object* o, float w, float h) {
  if (!o) return;
  if (auto* rt = o->GetComponent<engine::RectTransform>()) rt->SetSize({w, h});
}

// Gives null for a missing image, which SetSize and the loops over parts skip.
engine::Object* Of(const engine::Handle<engine::RawImage>& img) { return img ? img->gameObject() : nullptr; }

bool PlayerHasFrame(const engine::Handle<engine::RawImage>& img) {
  auto* p = img ? img->gameObject()->GetComponent<GifPlayer>() : nullptr;
  return p && p->HasDecodedFrame();
}

bool ShowsTexture(const engine::Handle<engine::RawImage>& img) {
  return img && (img->dynamicTexture() || !img->textureName().empty());
}

bool CanvasActive() {
  AppPromoCanvas* c = AppPromoCanvas::instance;
  return c && c->object().activeInHierarchy();
}

void HideCanvas() {
  if (AppPromoCanvas::instance) AppPromoCanvas::instance->HideAd();
}

}  // namespace

// ------------------------------------------------------------------ frames

AppPromoButton* AppPromoFrame::button() const { return object().GetComponentInChildren<AppPromoButton>(true); }

bool AppPromoFrame::HasDecodedGif() const {
  AppPromoButton* b = button();
  return b && (PlayerHasFrame(b->RimagePortrait) || PlayerHasFrame(b->RimageLandScape));
}

bool AppPromoFrame::HasTexture() const {
  AppPromoButton* b = button();
  return b && (ShowsTexture(b->RimageLandScape) || ShowsTexture(b->RimagePortrait));
}

// ------------------------------------------------------------------ process-wide helpers

AppPromoFrame* AppPromoTransform::Frame(int i) {
  // Null also comes back before the first set-up and for a frame the canvas lacks, so callers test
  // the result.
  if (!appPromoFramesStatic || i < 0 || i > 2) return nullptr;
  return (*appPromoFramesStatic)[static_cast<size_t>(i)].Get();
}

// Starting from 2, the first call gives (2 + 1) % 3 = 0, then 1, 2 and 0 again.
int AppPromoTransform::Advance() { return ShowAdNumber = (ShowAdNumber + 1) % 3; }

// AppPromoCanvas::HideAd parks the frames, while this parks the buttons inside them. PresentFrame
// undoes both for its frame, so it has to come after this call.
void AppPromoTransform::ParkAllButtons() {
  for (int i = 0; i < 3; ++i)
    if (AppPromoFrame* f = Frame(i))
      if (AppPromoButton* b = f->button()) b->object().SetPosition({AppPromoButton::kParkX, AppPromoButton::kParkY});
}

void AppPromoTransform::PresentFrame(int i, engine::Vec2 p) {
  AppPromoFrame* f = Frame(i);
  AppPromoButton* b = f ? f->button() : nullptr;
  if (!b) return;
  const float W = width, H = height;
  // On a slot of 300 by 150, w2 is 200 and h2 is 100. The portrait picture gets 200 by 150 and its
  // background 240 by 184.5; the landscape picture gets 300 by 100 and its background 330 by 135.
  const float w2 = W - W / 3, h2 = H - H / 3;
  for (engine::Object* part : {Of(b->RimagePortrait), Of(b->RimageLandScape), b->RimageLandScapeBackground.Get(),
                               b->RimagePortraitBackground.Get()})
    if (part) part->SetActive(true);

  SetSize(f->gameObject(), W, H);
  SetSize(b->gameObject(), W, H);
  SetSize(b->portraitButton.Get(), w2, H);
  SetSize(Of(b->RimagePortrait), w2, H);
  SetSize(b->LandScapeButton.Get(), W, h2);
  SetSize(Of(b->RimageLandScape), W, h2);
  SetSize(b->RimageLandScapeBackground.Get(), 1.1f * W, 1.35f * h2);
  SetSize(b->RimagePortraitBackground.Get(), 1.2f * w2, 1.23f * H);

  f->object().SetPosition(p);

  for (engine::Object* part : {b->portraitButton.Get(), b->LandScapeButton.Get(), Of(b->RimagePortrait),
                               Of(b->RimageLandScape)})
    if (part) part->SetLocalPosition({0, 0});
  // With h2 at 100 the landscape background goes to y = -(108 - 100) * 0.25 = -2 and the portrait
  // one to -3.
  if (auto* bg = b->RimageLandScapeBackground.Get()) bg->SetLocalPosition({0, -(h2 * 1.08f - h2) * 0.25f});
  if (auto* bg = b->RimagePortraitBackground.Get()) bg->SetLocalPosition({0, -(h2 * 1.12f - h2) * 0.25f});
  b->object().SetLocalPosition({0, 0});
  b->object().SetLocalZ(0);

  f->object().SetActive(false);
  f->object().SetActive(true);
}

// The slot statics not reset here, such as AppIDStatic and changeAdAfterSecondsStatic, are
// overwritten by the next slot's Awake.
void AppPromoTransform::ResetProcessState() {
  ShowAdNumber = 2;
  appPromoFramesStatic.reset();
  instance = nullptr;
  appPromoCanvas.Reset();
  framePosition.Reset();
  width = height = 0;
  isAdActive = true;
  isAdReadyStatic = false;
  hideAfterAdReady = false;
  DeletePrefsStatic = false;
  AppPromoCanvas::MenuButtonsClicked = false;
  AppPromoButton::splittedAppIDsArray.reset();
}

// ------------------------------------------------------------------ the slot

void AppPromoTransform::Awake() {
  // The newest slot takes over without a check, which is why OnDisable and OnDestroy compare
  // instance with this before touching shared state.
  instance = this;
  isAppAndroid = isAndroid;
  changeAdAfterSecondsStatic = changeAdAfterSeconds;
  AppIDStatic = AppID.empty() ? engine::Config::GetString("/promo/appId") : AppID;
  DeletePrefsStatic = DeletePrefs;
}

// started_ is false until Start has run, so an enable before that only subscribes and leaves the
// first showing to FrameSetUp and adReady.
void AppPromoTransform::OnEnable() {
  AppPromoButton::adReadyEvent.Add(this, [this](int index) { adReady(index); });
  // Back on screen (its panel shown again): the rotation resumes at the next frame.
  if (started_ && instance == this && AppPromoCanvas::instance && appPromoFramesStatic) AppPromoCanvas::instance->ShowAd();
}

void AppPromoTransform::OnDisable() {
  AppPromoButton::adReadyEvent.Remove(this);
  // The frames belong where the slot is: a hidden slot takes its frame away with it.
  if (instance == this && AppPromoCanvas::instance) AppPromoCanvas::instance->HideAd();
}

void AppPromoTransform::OnDestroy() {
  AppPromoButton::adReadyEvent.Remove(this);
  if (instance == this) instance = nullptr;
}

void AppPromoTransform::Start() {
  started_ = true;
  Advance();
  StartCoroutine(FrameSetUp());
}

engine::Co AppPromoTransform::FrameSetUp() {
  co_await engine::WaitForSeconds(0.3);
  engine::Object* tmpl = appPromoCanvasTemplate.Get();
  if (!tmpl || !tmpl->GetComponent<AppPromoCanvas>()) {
    engine::LogError("promotion slot " + object().Path() + " has no canvas template");
    co_return;
  }
  engine::Object* cloneObject = object().world().Instantiate(*tmpl);
  AppPromoCanvas* clone = cloneObject->GetComponent<AppPromoCanvas>();
  appPromoCanvas = clone;
  cloneObject->SetActive(true);  // its Awake keeps it, or drops it for the canvas already kept

  framePosition = gameObject();
  if (auto* rt = GetComponent<engine::RectTransform>()) {
    width = rt->size().x;
    height = rt->size().y;
  }
  // Only the first set-up fills the array. It parks the buttons and leaves, and the rotation then
  // begins with adReady. Entries without a frame stay empty.
  if (!appPromoFramesStatic) {
    appPromoFramesStatic.emplace();
    for (size_t k = 0; k < 3 && clone && k < clone->appPromoFrames.size(); ++k) {
      AppPromoFrame* f = clone->appPromoFrames[k].Get();
      if (!f) continue;
      if (AppPromoButton* b = f->button()) b->object().SetPosition({AppPromoButton::kParkX, AppPromoButton::kParkY});
      (*appPromoFramesStatic)[k] = f;
    }
    co_return;
  }
  // A later slot finds the frames already there. If the due one shows a texture the rotation
  // resumes at once; otherwise it waits for adReady.
  AppPromoFrame* due = Frame(ShowAdNumber);
  if (due && due->HasTexture()) {
    if (clone)
      for (auto& h : clone->appPromoFrames)
        if (AppPromoFrame* f = h.Get())
          if (AppPromoButton* b = f->button()) b->object().SetPosition({0, 0});
    if (AppPromoCanvas::instance) AppPromoCanvas::instance->ShowAd();
    engine::Log("Ad Ready");
  }
}

void AppPromoTransform::adReady(int index) {
  // While isAdReadyStatic is false, this makes HideAd set hideAfterAdReady, so later steps skip
  // the hide and do not switch the canvas off again.
  if (!hideAfterAdReady) HideCanvas();
  engine::Handle<AppPromoTransform> self(this);
  if (!CanvasActive()) {
    StartCoroutine(changeAD(self, index, changeAdAfterSeconds));
    return;
  }
  AppPromoFrame* f = Frame(index);
  AppPromoButton* b = f ? f->button() : nullptr;
  if (!b) return;
  if (index == ShowAdNumber && isAdActive && !showingAds && f->HasDecodedGif()) {
    showingAds = true;
    PresentFrame(index, framePosition ? framePosition->position() : object().position());
    StartCoroutine(b->IncreaseImpressionCount());
    StartCoroutine(changeAD(self, index, changeAdAfterSeconds));
    isAdReadyStatic = true;
  } else if (!showingAds) {
    // Reached when the frame is not due or not decoded, or the rotation is off. Say ShowAdNumber
    // is 0 and index is 1: the step queued without delay advances to 1 and presents that frame if
    // it is decoded by then. showingAds keeps later notifications from starting a second rotation.
    showingAds = true;
    StartCoroutine(b->GetTexture(b->imageURL, b->PromoAppDetailsIndex1));
    StartCoroutine(changeAD(self, index, 0));
  }
}

engine::Co AppPromoTransform::changeAD(engine::Handle<AppPromoTransform> slot, int index, double delay) {
  (void)index;
  co_await engine::WaitForSeconds(delay);
  if (!hideAfterAdReady) HideCanvas();
  AppPromoTransform* s = slot.Get();
  if (!s || !isAdActive) co_return;
  if (!CanvasActive()) {
    // Tries again later without advancing, so no frame loses its turn while the canvas is
    // inactive.
    s->StartCoroutine(changeAD(slot, index, s->changeAdAfterSeconds));
    co_return;
  }
  int i = Advance();
  ParkAllButtons();
  AppPromoFrame* f = Frame(i);
  AppPromoButton* b = f ? f->button() : nullptr;
  if (!b) co_return;
  if (f->HasDecodedGif()) {
    framePosition = s->gameObject();
    PresentFrame(i, s->object().position());
    // The next step is queued on the slot even when the canvas started this one, so the slot's
    // StopAllCoroutines ends it.
    s->StartCoroutine(changeAD(slot, i, s->changeAdAfterSeconds));
    s->StartCoroutine(b->IncreaseImpressionCount());
  } else {
    s->StartCoroutine(b->GetTexture(b->imageURL, b->PromoAppDetailsIndex1));
    // An undecoded frame gives up its turn: if frame 1 is not ready, the step one second later
    // tries frame 2, and the buttons stay parked in between.
    s->StartCoroutine(changeAD(slot, i, 1));
  }
}

CD_REGISTER_COMPONENT(AppPromoFrame, "AppPromoFrame") {}

CD_REGISTER_COMPONENT(AppPromoTransform, "AppPromoTransform") {
  r.Field("appPromoCanvasTemplate", &AppPromoTransform::appPromoCanvasTemplate);
  r.Field("isAndroid", &AppPromoTransform::isAndroid);
  r.Field("changeAdAfterSeconds", &AppPromoTransform::changeAdAfterSeconds);
  r.Field("AppID", &AppPromoTransform::AppID);
  r.Field("DeletePrefs", &AppPromoTransform::DeletePrefs);
  r.Method("showAd", &AppPromoTransform::showAd);
  r.Method("HideAd", &AppPromoTransform::HideAd);
  r.Method("StopMyCoroutine", &AppPromoTransform::StopMyCoroutine);
}

}  // namespace game
