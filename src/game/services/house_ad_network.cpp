/*
 * Plays the part of an ad SDK inside the game, with ads that load on a timer and appear in a
 * shared view. An ad queues its load with the network; Tick counts it down, Fills decides the
 * outcome, and the ad then changes state and raises its notification. Show hands the ad to the
 * view, whose callbacks report the reward and the closing. Queued loads and view callbacks hold
 * weak pointers, so an ad that was dropped gets no answer. Ads keep a plain reference to the
 * network, which must outlive their use, and nothing fills before Initialize.
 */
#include "game/services/house_ad_network.h"

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/config.h"
#include "engine/platform/events.h"
#include "game/services/house_ad_view.h"

#include <cmath>

namespace game::ads {
namespace {

// Does not own the network; null while no SDK exists or a different kind is installed.
HouseAdNetwork* gActive = nullptr;

std::unique_ptr<AdSdk>& Installed() {
  static std::unique_ptr<AdSdk> sdk;
  return sdk;
}

const char* kNoFill = "No fill";

// ------------------------------------------------------------------ the ads

enum class State { kIdle, kLoading, kLoaded, kShowing, kUsed, kDestroyed };

// A full-screen ad's load: after the network's load time it has filled or failed,
// unless it was dropped or its state moved on meanwhile. `kind` names it in the events.
template <class Ad>
void StartLoad(Ad& ad, const std::string& kind) {
  // The state doubles as a ticket for the answer. If an interstitial is asked to load twice, two
  // answers are queued: the first moves the state on and the second is ignored.
  ad.state_ = State::kLoading;
  // Works only for an ad owned by a shared_ptr; otherwise the pointer is empty and the load would
  // be discarded as expired.
  std::weak_ptr<Ad> self = ad.weak_from_this();
  ad.net_.ScheduleLoad(self, [self, kind](bool filled) {
    auto s = self.lock();
    if (!s || s->state_ != State::kLoading) return;
    // Set before the notification is raised, so a handler may call Show at once. A failure goes
    // back to idle, from where the ad can load again.
    s->state_ = filled ? State::kLoaded : State::kIdle;
    HouseAdNetwork::Record(kind + (filled ? ".onAdLoaded" : ".onAdFailedToLoad"), filled ? s->unit_ : kNoFill);
    if (filled) s->OnAdLoaded.Raise();
    else s->OnAdFailedToLoad.Raise(kNoFill);
  });
}

class HouseInterstitial : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
 public:
  HouseInterstitial(HouseAdNetwork& net, std::string unit) : net_(net), unit_(std::move(unit)) {}
  ~HouseInterstitial() override {
    if (state_ == State::kShowing)
      if (HouseAdView* v = net_.View()) v->HideInterstitial();
  }

  // Shown and still on screen counts as loaded: the reload pass leaves it alone until it closes.
  bool IsLoaded() const override { return state_ == State::kLoaded || state_ == State::kShowing; }

  void LoadAd(const AdRequest&) override {
    HouseAdNetwork::Record("interstitial.load", unit_);
    // A used interstitial may load again. One already loaded may too, but it stops counting as
    // loaded until the new answer comes.
    if (state_ == State::kDestroyed || state_ == State::kShowing) return;
    StartLoad(*this, "interstitial");
  }

  void Show() override {
    HouseAdNetwork::Record("interstitial.show", state_ == State::kLoaded ? unit_ : "not loaded");
    if (state_ != State::kLoaded) return;
    HouseAdView* view = net_.View();
    // Without a view the ad stays loaded and can be shown later.
    if (!view) return;
    // Set before the handlers run, so a nested Show finds the ad no longer loaded and returns.
    state_ = State::kShowing;
    HouseAdNetwork::Record("interstitial.onAdOpening", unit_);
    OnAdOpening.Raise();
    std::weak_ptr<HouseInterstitial> self = weak_from_this();
    view->ShowInterstitial(net_.settings.interstitialCloseSeconds, [self] {
      if (auto s = self.lock()) s->Closed();
    });
  }

  void Destroy() override {
    HouseAdNetwork::Record("interstitial.destroy", unit_);
    if (state_ == State::kShowing)
      if (HouseAdView* v = net_.View()) v->HideInterstitial();
    // This state fails the checks in StartLoad's answer and in Closed, so a pending load or a late
    // close raises nothing.
    state_ = State::kDestroyed;
  }

  HouseAdNetwork& net_;
  std::string unit_;
  State state_ = State::kIdle;

 private:
  void Closed() {
    if (state_ != State::kShowing) return;
    // Set before OnAdClosed, so a handler sees the ad as not loaded and may request the next load
    // straight away.
    state_ = State::kUsed;
    HouseAdNetwork::Record("interstitial.onAdClosed", unit_);
    OnAdClosed.Raise();
  }
};

class HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner> {
 public:
  HouseBanner(HouseAdNetwork& net, std::string unit, AdPosition pos) : net_(net), unit_(std::move(unit)), pos_(pos) {}
  ~HouseBanner() override {
    if (shown_)
      if (HouseAdView* v = net_.View()) v->HideBanner();
  }

  // Banners keep no load state, so each call gets its own answer while the banner lives.
  void LoadAd(const AdRequest&) override {
    HouseAdNetwork::Record("banner.load", unit_);
    std::weak_ptr<HouseBanner> self = weak_from_this();
    net_.ScheduleLoad(self, [self](bool filled) {
      auto s = self.lock();
      if (!s) return;
      if (!filled) {
        HouseAdNetwork::Record("banner.onAdFailedToLoad", kNoFill);
        s->OnAdFailedToLoad.Raise(kNoFill);
        return;
      }
      HouseAdNetwork::Record("banner.onAdLoaded", s->unit_);
      if (HouseAdView* v = s->net_.View()) {
        v->ShowBanner(s->pos_);
        // Set only once a view has shown the banner, so the destructor hides nothing it did not
        // put up. Without a view, OnAdLoaded is still raised.
        s->shown_ = true;
      }
      s->OnAdLoaded.Raise();
    });
  }

 private:
  HouseAdNetwork& net_;
  std::string unit_;
  AdPosition pos_;
  bool shown_ = false;
};

class HouseRewardedVideo : public RewardBasedVideoAd, public std::enable_shared_from_this<HouseRewardedVideo> {
 public:
  explicit HouseRewardedVideo(HouseAdNetwork& net) : net_(net) {}

  // Unlike an interstitial, a video that is playing does not count as loaded.
  bool IsLoaded() const override { return state_ == State::kLoaded; }

  void LoadAd(const AdRequest&, const std::string& unit) override {
    HouseAdNetwork::Record("rewarded.load", unit);
    // A load while one is under way or while the video plays is ignored, as SDKs do.
    if (state_ == State::kLoading || state_ == State::kShowing || state_ == State::kLoaded) return;
    unit_ = unit;
    StartLoad(*this, "rewarded");
  }

  void Show() override {
    HouseAdNetwork::Record("rewarded.show", state_ == State::kLoaded ? unit_ : "not loaded");
    if (state_ != State::kLoaded) return;
    HouseAdView* view = net_.View();
    if (!view) return;
    state_ = State::kShowing;
    HouseAdNetwork::Record("rewarded.onAdOpening", unit_);
    OnAdOpening.Raise();
    HouseAdNetwork::Record("rewarded.onAdStarted", unit_);
    OnAdStarted.Raise();
    std::weak_ptr<HouseRewardedVideo> self = weak_from_this();
    // The first callback grants the reward and leaves the state at showing, so the close can still
    // follow. The second ends the showing, after which a late reward is ignored.
    view->ShowRewarded(
        net_.settings.videoSeconds,
        [self] {
          auto s = self.lock();
          if (!s || s->state_ != State::kShowing) return;
          Reward r{s->net_.settings.rewardType, s->net_.settings.rewardAmount};
          HouseAdNetwork::Record("rewarded.onAdRewarded", r.type);
          s->OnAdRewarded.Raise(r);
        },
        [self] {
          auto s = self.lock();
          if (!s || s->state_ != State::kShowing) return;
          // Idle before the handlers run, so OnAdClosed may start the next load; LoadAd would
          // ignore it while showing.
          s->state_ = State::kIdle;
          HouseAdNetwork::Record("rewarded.onAdClosed", s->unit_);
          s->OnAdClosed.Raise();
        });
  }

  std::string ToString() const override { return "HouseAds.RewardBasedVideoAd"; }

  HouseAdNetwork& net_;
  std::string unit_;
  State state_ = State::kIdle;
};

}  // namespace

// ------------------------------------------------------------------ settings

HouseAdSettings HouseAdSettings::FromConfig() {
  using engine::Config;
  // The struct's own initial values serve as the fallback for each setting.
  HouseAdSettings s;
  s.loadSeconds = std::max(0.0, Config::GetDouble("/ads/house/loadSeconds", s.loadSeconds));
  // Kept within 0 to 1 because Fills relies on the share growing by at most one whole number per
  // request.
  s.fillRate = std::clamp(Config::GetDouble("/ads/house/fillRate", s.fillRate), 0.0, 1.0);
  s.phoneOnly = Config::GetBool("/ads/house/phoneOnly", s.phoneOnly);
  s.interstitialCloseSeconds =
      std::max(0.0, Config::GetDouble("/ads/house/interstitialCloseSeconds", s.interstitialCloseSeconds));
  s.videoSeconds = std::max(0.0, Config::GetDouble("/ads/house/videoSeconds", s.videoSeconds));
  s.rewardType = Config::GetString("/ads/house/rewardType", s.rewardType);
  s.rewardAmount = Config::GetDouble("/ads/house/rewardAmount", s.rewardAmount);
  return s;
}

// ------------------------------------------------------------------ the network

HouseAdNetwork::HouseAdNetwork() : settings(HouseAdSettings::FromConfig()) {}

HouseAdNetwork::~HouseAdNetwork() {
  if (gActive == this) gActive = nullptr;
  if (HouseAdView* v = view_.Get()) {
    // Cut first, so the view holds no pointer to a dead network even when no world is left to
    // destroy it in.
    v->network = nullptr;
    if (engine::World::HasCurrent()) engine::World::Current().Destroy(v->gameObject());
  }
}

void HouseAdNetwork::Initialize(const std::string& appId) {
  Record("initialize", appId);
  // Read again here, so settings changed since construction take effect.
  settings = HouseAdSettings::FromConfig();
  initialised_ = true;
  View();  // loads are answered by the view's clock
}

RewardBasedVideoAd& HouseAdNetwork::RewardBasedVideo() {
  // The network owns the video, which keeps it alive for the weak pointers of its loads.
  if (!video_) video_ = std::make_shared<HouseRewardedVideo>(*this);
  return *video_;
}

std::shared_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string& unit) {
  Record("interstitial.create", unit);
  // The caller gets the only owning pointer; dropping it ends the ad and any pending load.
  return std::make_shared<HouseInterstitial>(*this, unit);
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string& unit, AdSize, AdPosition position) {
  // Indexed by the enum's value, so the order must match AdPosition.
  static const char* kNames[] = {"top", "bottom", "topLeft", "topRight", "bottomLeft", "bottomRight"};
  Record("banner.create", unit + " " + kNames[static_cast<int>(position)]);
  return std::make_shared<HouseBanner>(*this, unit, position);
}

bool HouseAdNetwork::Fills() {
  // Requests refused here or by the phone check do not advance the counter.
  if (!initialised_) return false;
  if (settings.phoneOnly && !engine::Application::isMobilePlatform()) return false;
  // Evenly spread: the n-th request fills when the running share crosses a whole number.
  long n = requests_++;
  // With a rate of 0.5, request 0 compares floor(0.5) with floor(0) and fails, and request 1
  // compares floor(1.0) with floor(0.5) and fills, so every second one fills. The small term stops
  // rounding from leaving a product just under a whole number.
  return std::floor((n + 1) * settings.fillRate + 1e-9) > std::floor(n * settings.fillRate + 1e-9);
}

// The delay is fixed when the load is queued, but whether it fills is decided when it falls due.
void HouseAdNetwork::ScheduleLoad(std::weak_ptr<void> alive, std::function<void(bool)> done) {
  loads_.push_back({std::move(alive), settings.loadSeconds, std::move(done)});
  View();
}

void HouseAdNetwork::Tick(double dt) {
  // Answers may schedule new loads; those wait for the next tick.
  std::vector<Load> due;
  // Due loads are moved out before any answer runs, because an answer may add to loads_ and
  // invalidate the iterator. With a delay of 1 and steps of 0.5, a load falls due on the second
  // tick.
  for (auto it = loads_.begin(); it != loads_.end();) {
    it->remaining -= dt;
    if (it->alive.expired()) {
      it = loads_.erase(it);
    } else if (it->remaining <= 1e-9) {
      due.push_back(std::move(*it));
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  // Checked for life again, since an earlier answer may have dropped a later ad. Fills runs only
  // for living ads, so dropped ones use up no share.
  for (auto& l : due)
    if (!l.alive.expired()) l.done(Fills());
}

// Tries the remembered view, then one already in the world, then makes a new one. Returns null
// only when there is no current world, so callers must check.
HouseAdView* HouseAdNetwork::View() {
  if (HouseAdView* v = view_.Get()) return v;
  if (!engine::World::HasCurrent()) return nullptr;
  engine::World& w = engine::World::Current();
  // The services scene brings one; otherwise it is made where the ads are first needed.
  if (HouseAdView* found = w.FindObjectOfType<HouseAdView>(); found && !found->IsDestroying()) {
    found->network = this;
    view_ = found;
    return found;
  }
  engine::Object* o = nullptr;
  // A prefab that cannot be loaded is logged, and a bare object takes its place below.
  try {
    o = w.Instantiate(*engine::Prefabs::Get("HouseAds"));
  } catch (const std::exception& e) {
    engine::LogError(std::string("house ads: ") + e.what());
  }
  if (!o) o = w.CreateObject("HouseAds");
  w.DontDestroyOnLoad(o);
  HouseAdView* v = o->GetComponent<HouseAdView>();
  // Covers both the bare object and a prefab without the component.
  if (!v) v = o->AddComponent<HouseAdView>();
  v->network = this;
  view_ = v;
  return v;
}

void HouseAdNetwork::Record(const std::string& call, const std::string& detail) {
  engine::EventLog::Record("ad", {{"call", call}, {"detail", detail}});
}

HouseAdNetwork* HouseAdNetwork::Active() { return gActive; }

// ------------------------------------------------------------------ the SDK in use

AdSdk& AdSdk::Current() {
  auto& s = Installed();
  if (!s) {
    auto house = std::make_unique<HouseAdNetwork>();
    // Taken before the move, which leaves `house` empty.
    gActive = house.get();
    s = std::move(house);
  }
  return *s;
}

void AdSdk::Install(std::unique_ptr<AdSdk> sdk) {
  auto& s = Installed();
  // Destroys the old SDK before the new one takes its place, so references obtained from Current()
  // end here.
  s.reset();
  s = std::move(sdk);
  // Null for another kind of SDK and for nullptr; in the latter case the next Current() makes a
  // house network and sets it again.
  gActive = dynamic_cast<HouseAdNetwork*>(s.get());
}

}  // namespace game::ads
