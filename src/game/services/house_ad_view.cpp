/*
 * Runs the ad screens of one prefab: Awake finds its parts by path and hides the three screens,
 * and the show methods set a screen up and switch it on. Update then advances what is up by real
 * time and lets the network's pending loads move on. Both full-screen ads store their callbacks
 * and reset their timers first, then take a step of zero seconds to draw the opening state.
 * Closing by button hides the screen and then calls the closed callback; the hide methods drop
 * callbacks uncalled. Parts are handles tested before use, so a missing one just skips its steps.
 */
#include "game/services/house_ad_view.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/house_ad_network.h"

#include <cmath>

namespace game {
namespace {

using engine::Handle;
using engine::Image;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

// A missing object gives an empty handle instead of failing, so callers must test what they get.
template <class T>
Handle<T> Part(const Object& root, const std::string& path) {
  Object* o = root.Find(path);
  return o ? Handle<T>(o->GetComponent<T>()) : Handle<T>();
}

Handle<Object> PartObject(const Object& root, const std::string& path) { return Handle<Object>(root.Find(path)); }

RectTransform* Rt(const Handle<Image>& i) { return i ? i->rectTransform() : nullptr; }

constexpr float kGroundTop = 220;   // canvas units above the video's bottom edge
// Every 1.7 s cycle starts with a hop of 0.6 s, which peaks at 230 units after 0.3 s; the runner
// is on the ground for the other 1.1 s.
constexpr float kHopSeconds = 0.6f;
constexpr float kHopEvery = 1.7f;
constexpr float kHopHeight = 230;

}  // namespace

void HouseAdView::Awake() {
  // One screen for the process: a second services scene's copy goes.
  if (instance_ && instance_ != this) {
    // Leaves before any part is looked up, so the copy's handles stay empty and it never hides or
    // drives a screen.
    object().world().Destroy(gameObject());
    return;
  }
  instance_ = this;
  const Object& o = object();
  banner_ = PartObject(o, "Banner");
  bannerCreative_ = PartObject(o, "Banner/Creative");
  interstitial_ = PartObject(o, "Interstitial");
  creative_ = Part<Image>(o, "Interstitial/Creative");
  closeCountdown_ = Part<engine::Text>(o, "Interstitial/CloseCountdown");
  interstitialClose_ = Part<engine::Button>(o, "Interstitial/InterstitialCloseButton");
  rewarded_ = PartObject(o, "RewardedVideo");
  // The order A, B matters: AnimateRewarded places each piece by its index.
  for (const char* n : {"RewardedVideo/Far/A", "RewardedVideo/Far/B"}) far_.push_back(Part<Image>(o, n));
  for (const char* n : {"RewardedVideo/Mid/A", "RewardedVideo/Mid/B"}) mid_.push_back(Part<Image>(o, n));
  ground_ = Part<RectTransform>(o, "RewardedVideo/Ground");
  runner_ = Part<Image>(o, "RewardedVideo/Runner");
  for (int i = 0; i < 5; ++i) coins_.push_back(Part<Image>(o, "RewardedVideo/Coins/Coin" + std::to_string(i)));
  caption_ = Part<engine::Text>(o, "RewardedVideo/Caption");
  countdown_ = Part<engine::Text>(o, "RewardedVideo/Countdown");
  progress_ = Part<Image>(o, "RewardedVideo/Progress/Fill");
  endCard_ = PartObject(o, "RewardedVideo/EndCard");
  rewardedClose_ = Part<engine::Button>(o, "RewardedVideo/RewardedCloseButton");
  // Hidden here whatever state the prefab was saved in, because the shown tests read the objects'
  // own active flags.
  for (auto* h : {&banner_, &interstitial_, &rewarded_})
    if (*h) (*h)->SetActive(false);
  if (interstitialClose_) interstitialClose_->AddListener([this] { CloseInterstitial(); });
  if (rewardedClose_) rewardedClose_->AddListener([this] { CloseRewarded(); });
}

void HouseAdView::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the view that stays.
  if (instance_ == this) instance_ = nullptr;
}

void HouseAdView::Update() {
  double dt = engine::Time::unscaledDeltaTime();
  if (interstitialShown()) AnimateInterstitial(dt);
  if (rewardedShown()) AnimateRewarded(dt);
  // Last: an answer may open or close a screen for the next frame.
  if (network) network->Tick(dt);
}

// ------------------------------------------------------------------ banner

void HouseAdView::ShowBanner(ads::AdPosition p) {
  if (!banner_) return;
  using P = ads::AdPosition;
  // Any position that is not one of the three top ones puts the strip at the bottom, and any that
  // names no side centres the creative.
  bool top = p == P::Top || p == P::TopLeft || p == P::TopRight;
  float x = (p == P::TopLeft || p == P::BottomLeft) ? 0.0f : (p == P::TopRight || p == P::BottomRight) ? 1.0f : 0.5f;
  if (auto* rt = banner_->GetComponent<RectTransform>()) {
    // A smart banner spans the screen's width; its creative keeps to the chosen side.
    rt->anchorMin = {0, top ? 1.0f : 0.0f};
    rt->anchorMax = {1, top ? 1.0f : 0.0f};
    rt->pivot = {0.5f, top ? 1.0f : 0.0f};
    rt->SetAnchoredPosition({0, 0});
  }
  if (bannerCreative_)
    if (auto* rt = bannerCreative_->GetComponent<RectTransform>()) {
      // Anchor and pivot share x, so the creative lies flush with its side: at x = 1 its right
      // edge sits on the strip's right edge.
      rt->anchorMin = rt->anchorMax = {x, 0.5f};
      rt->pivot = {x, 0.5f};
      rt->SetAnchoredPosition({0, 0});
    }
  banner_->SetActive(true);
}

void HouseAdView::HideBanner() {
  if (banner_) banner_->SetActive(false);
}

HouseAdView::Cover HouseAdView::BannerCover() {
  Cover c;
  HouseAdView* v = instance_;
  if (!v || !v->banner_ || !v->banner_->activeInHierarchy()) return c;
  auto* rt = v->banner_->GetComponent<RectTransform>();
  engine::Canvas* canvas = engine::Canvas::RootOf(*v->banner_);
  if (!rt || !canvas || !canvas->IsActiveAndEnabled()) return c;
  Vec2 corners[4];
  rt->GetWorldCorners(corners);
  const engine::Affine toPixel = canvas->WorldToPixel();
  // The absolute value keeps the height positive whichever way pixel y runs. The side is then read
  // back from the anchor that ShowBanner set: 1 for the top, 0 for the bottom.
  const float height = std::abs(toPixel.Apply(corners[1]).y - toPixel.Apply(corners[0]).y);
  (rt->anchorMin.y >= 0.5f ? c.top : c.bottom) = height;
  return c;
}

// ------------------------------------------------------------------ interstitial

bool HouseAdView::interstitialShown() const { return interstitial_ && interstitial_->activeSelf(); }

void HouseAdView::ShowInterstitial(double closeAfter, std::function<void()> closed) {
  // A callback still stored from an earlier show is replaced without being called.
  interstitialClosed_ = std::move(closed);
  closeLeft_ = closeAfter;
  if (creative_ && !interstitialCreatives.empty()) {
    // The counter runs on across shows and wraps here: three creatives appear as 0, 1, 2, 0. An
    // empty list keeps the sprite already there.
    creative_->SetSprite(interstitialCreatives[static_cast<size_t>(nextCreative_) % interstitialCreatives.size()]);
    ++nextCreative_;
  }
  if (interstitial_) interstitial_->SetActive(true);
  // Without this step the close button left visible by the last interstitial would stay up until
  // the next Update.
  AnimateInterstitial(0);
}

void HouseAdView::AnimateInterstitial(double dt) {
  closeLeft_ = std::max(0.0, closeLeft_ - dt);
  bool canClose = closeLeft_ <= 0;
  if (interstitialClose_) interstitialClose_->object().SetActive(canClose);
  if (closeCountdown_) {
    closeCountdown_->object().SetActive(!canClose);
    // Rounding up keeps the number at 1 or more while the button is hidden: 2.1 s left reads 3,
    // and 0.2 s reads 1.
    closeCountdown_->SetText(std::to_string(static_cast<int>(std::ceil(closeLeft_))));
  }
}

void HouseAdView::CloseInterstitial() {
  if (!interstitialShown()) return;
  // Taken out first because HideInterstitial clears the member. It runs after hiding, so a
  // callback that shows another ad does not have it hidden again by this call.
  auto done = std::move(interstitialClosed_);
  HideInterstitial();
  if (done) done();
}

void HouseAdView::HideInterstitial() {
  if (interstitial_) interstitial_->SetActive(false);
  interstitialClosed_ = nullptr;
}

// ------------------------------------------------------------------ rewarded video

bool HouseAdView::rewardedShown() const { return rewarded_ && rewarded_->activeSelf(); }

void HouseAdView::ShowRewarded(double seconds, std::function<void()> rewarded, std::function<void()> closed) {
  rewardedGranted_ = std::move(rewarded);
  rewardedClosed_ = std::move(closed);
  rewardedTotal_ = rewardedLeft_ = seconds;
  rewardedClock_ = 0;
  granted_ = false;
  // No real scene has index -1, so the first animated frame always calls SetScene, even for scene
  // 0.
  scene_ = -1;
  if (endCard_) endCard_->SetActive(false);
  if (rewarded_) rewarded_->SetActive(true);
  // The last video may have ended with picked-up coins still switched off.
  for (size_t i = 0; i < coins_.size(); ++i)
    if (coins_[i]) coins_[i]->object().SetActive(true);
  // With `seconds` at 0 the reward is granted inside this call, before ShowRewarded returns.
  AnimateRewarded(0);
}

void HouseAdView::SetScene(int index) {
  scene_ = index;
  // Wraps the index by each list's own length, so the lists may differ in size: scene 4 of three
  // themes is theme 1. The list must not be empty, which both callers check first.
  auto at = [](const auto& v, int i) -> const auto& { return v[static_cast<size_t>(i) % v.size()]; };
  const std::string theme = themes.empty() ? "grass" : at(themes, index);
  for (auto& f : far_)
    if (f) f->SetSprite(engine::SpriteRef("bg/" + theme + "/layer_1"));
  for (auto& m : mid_)
    if (m) m->SetSprite(engine::SpriteRef("bg/" + theme + "/layer_2"));
  if (Object* sky = rewarded_ ? rewarded_->Find("Sky") : nullptr)
    if (auto* img = sky->GetComponent<Image>()) img->SetSprite(engine::SpriteRef("bg/" + theme + "/layer_0"));
  if (ground_) {
    if (Object* top = ground_->object().Find("Top"))
      if (auto* img = top->GetComponent<Image>()) img->SetSprite(engine::SpriteRef("tile/" + theme + "/ground_top"));
    if (Object* fill = ground_->object().Find("Fill"))
      if (auto* img = fill->GetComponent<Image>()) img->SetSprite(engine::SpriteRef("tile/" + theme + "/ground_fill"));
  }
  if (caption_ && !captions.empty()) caption_->SetText(at(captions, index));
}

void HouseAdView::AnimateRewarded(double dt) {
  rewardedClock_ += dt;
  const float t = static_cast<float>(rewardedClock_);
  if (!granted_) {
    rewardedLeft_ = std::max(0.0, rewardedLeft_ - dt);
    // Subtracting frame times can leave a tiny remainder instead of exact zero; the tolerance
    // stops that from costing one more frame.
    if (rewardedLeft_ <= 1e-9) {
      // Set before the callback runs, so the reward is given once per show however many frames
      // follow.
      granted_ = true;
      rewardedLeft_ = 0;
      if (endCard_) endCard_->SetActive(true);
      if (auto granted = std::move(rewardedGranted_)) granted();
    }
  }
  bool ended = granted_;
  if (countdown_) {
    countdown_->object().SetActive(!ended);
    countdown_->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(rewardedLeft_))));
  }
  // Filled share of the bar: 6 s left of 15 gives 0.6. A total of 0 would divide by zero, so it
  // counts as full.
  if (progress_) progress_->SetFillAmount(rewardedTotal_ > 0 ? static_cast<float>(1 - rewardedLeft_ / rewardedTotal_) : 1);
  if (ended) return;  // the end card holds still

  // At 5 s a scene, t = 12 is scene 2. A setting of 0 or less keeps scene 0 throughout.
  int scene = sceneSeconds > 0 ? static_cast<int>(t / sceneSeconds) : 0;
  if (scene != scene_) SetScene(scene);
  RectTransform* stage = rewarded_ ? rewarded_->GetComponent<RectTransform>() : nullptr;
  const float width = stage ? std::max(1.0f, stage->size().x) : 1920.0f;

  // Parallax: each layer is two pieces side by side that wrap around.
  auto scroll = [&](std::vector<Handle<Image>>& pieces, float speed) {
    // The pieces sit at -off and pieceW - off. When off wraps to 0, A jumps to where B had just
    // arrived, and as both carry the same sprite the jump does not show.
    float pieceW = width + 2;
    float off = std::fmod(t * speed, pieceW);
    for (size_t i = 0; i < pieces.size(); ++i)
      if (RectTransform* rt = Rt(pieces[i])) {
        rt->SetSizeDelta({pieceW, rt->sizeDelta().y});
        rt->SetAnchoredPosition({static_cast<float>(i) * pieceW - off, rt->anchoredPosition().y});
      }
  };
  scroll(far_, runSpeed * 0.12f);
  scroll(mid_, runSpeed * 0.35f);
  if (ground_) {
    // The strip slides left by up to 100 units and snaps back, so the extra 200 keep its right end
    // out of view. The snap is invisible only with art that repeats over 100 units.
    ground_->SetSizeDelta({width + 200, ground_->sizeDelta().y});
    ground_->SetAnchoredPosition({-std::fmod(t * runSpeed, 100.0f), ground_->anchoredPosition().y});
  }

  // The runner hops now and then; its frames come from the shop's heroes.
  float phase = std::fmod(t, kHopEvery);
  bool airborne = phase < kHopSeconds;
  // A parabola over the hop: a quarter of the way through it gives 4 * 230 * 0.25 * 0.75 = 172.5,
  // halfway the full 230, and 0 at both ends.
  float lift = airborne ? 4 * kHopHeight * (phase / kHopSeconds) * (1 - phase / kHopSeconds) : 0;
  const float runnerX = width * 0.3f;
  // SetScene has run by now, so scene_ is no longer -1 and the cast is sound.
  int hero = heroes.empty() ? 1 : heroes[static_cast<size_t>(scene_) % heroes.size()];
  if (runner_) {
    std::string base = "char/" + std::to_string(hero) + "/";
    // Twelve frames a second over six run frames, so the cycle repeats every half second.
    runner_->SetSprite(engine::SpriteRef(airborne ? base + "jump" : base + "run_" + std::to_string(static_cast<int>(t * 12) % 6)));
    if (RectTransform* rt = Rt(runner_)) rt->SetAnchoredPosition({runnerX, kGroundTop + lift});
  }

  // Coins stream past at running speed; the runner picks up those it meets.
  for (size_t i = 0; i < coins_.size(); ++i) {
    RectTransform* rt = Rt(coins_[i]);
    if (!rt) continue;
    const float spacing = 380;
    float travel = width + spacing * static_cast<float>(coins_.size());
    // With five coins on a 1920 stage, travel is 3820: a coin goes from x = 2020 down to -1800 and
    // wraps. Coin i runs i * 380 units ahead of coin 0.
    float x = width + 100 - std::fmod(t * runSpeed + static_cast<float>(i) * spacing, travel);
    float y = kGroundTop + 70 + ((i % 2) ? 190.0f : 40.0f);
    rt->SetAnchoredPosition({x, y});
    // Even coins hang 20 units above the runner's reference height and odd ones 170. So an even
    // coin is taken while lift is under 170, and an odd one only once lift exceeds 20.
    bool met = std::abs(x - runnerX) < 70 && std::abs(y - (kGroundTop + 90 + lift)) < 150;
    // A taken coin stays off while it passes to the left, and comes back once it has wrapped to
    // the right of the runner.
    if (met) coins_[i]->object().SetActive(false);
    else if (x > runnerX + 200) coins_[i]->object().SetActive(true);
    // Adding the index puts neighbouring coins one spin frame apart.
    coins_[i]->SetSprite(engine::SpriteRef("pickup/coin_" + std::to_string(static_cast<int>(t * 10 + static_cast<float>(i)) % 6)));
  }
}

void HouseAdView::CloseRewarded() {
  if (!rewardedShown()) return;
  // Only the closed callback is saved; on an early close HideRewarded drops the reward callback,
  // so nothing is granted.
  auto done = std::move(rewardedClosed_);
  HideRewarded();
  if (done) done();
}

void HouseAdView::HideRewarded() {
  if (rewarded_) rewarded_->SetActive(false);
  rewardedGranted_ = nullptr;
  rewardedClosed_ = nullptr;
}

CD_REGISTER_COMPONENT(HouseAdView, "HouseAdView") {
  // Only the tuning values are registered; handles come from Awake, and timers from the show
  // methods.
  r.Field("interstitialCreatives", &HouseAdView::interstitialCreatives);
  r.Field("heroes", &HouseAdView::heroes);
  r.Field("themes", &HouseAdView::themes);
  r.Field("captions", &HouseAdView::captions);
  r.Field("sceneSeconds", &HouseAdView::sceneSeconds);
  r.Field("runSpeed", &HouseAdView::runSpeed);
}

}  // namespace game
