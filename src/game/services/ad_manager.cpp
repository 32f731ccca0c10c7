/*
 * Keeps an interstitial, a banner and a rewarded video requested, shows the full-screen ones on
 * demand and settles the reward. Awake fills in the ids; Start initialises the SDK, makes the
 * first requests and subscribes to the SDK and to GameBridge; Update repeats the requests at an
 * interval. The request methods return early when their ad needs nothing, so they can be called
 * again and again. A video's outcome travels through GameBridge::rewardVideoStatus, which the
 * opening, rewarded and closed handlers change in turn.
 */
#include "game/services/ad_manager.h"

#include "engine/core/log.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/config.h"
#include "engine/time/time.h"

#include <sstream>

namespace game {
namespace {

// A value set in the scene wins; when it is empty, the key bannerId is looked up as /ads/bannerId.
std::string Setting(const std::string& scene, const char* key) {
  return scene.empty() ? engine::Config::GetString(std::string("/ads/") + key) : scene;
}

// Plain decimal as the SDK reports it: 1, 2.5.
std::string Amount(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

ads::AdPosition AdManager::PositionOf(BannerPos p) {
  switch (p) {
    case BannerPos::LowerCenter: return ads::AdPosition::Bottom;
    case BannerPos::LowerLeft: return ads::AdPosition::BottomLeft;
    case BannerPos::LowerRight: return ads::AdPosition::BottomRight;
    case BannerPos::UpperCenter: return ads::AdPosition::Top;
    case BannerPos::UpperLeft: return ads::AdPosition::TopLeft;
    case BannerPos::UpperRight: return ads::AdPosition::TopRight;
    // BannerPos::none would land here too, but RequestBanner returns before asking for its
    // position.
    default: return ads::AdPosition::Top;
  }
}

void AdManager::Awake() {
  if (instance && instance != this) {
    object().world().Destroy(gameObject());
    return;
  }
  instance = this;
  object().world().DontDestroyOnLoad(gameObject());
  // Ids left empty in the scene come from the build's settings.
  adId = Setting(adId, "appId");
  instertialAdId = Setting(instertialAdId, "interstitialId");
  bannerAdId = Setting(bannerAdId, "bannerId");
  rewardVideoId = Setting(rewardVideoId, "rewardedVideoId");
}

void AdManager::Start() {
  // A duplicate left Awake before its ids were filled in, so it must not reach the SDK.
  if (instance != this) return;
  ads::AdSdk& sdk = ads::AdSdk::Current();
  sdk.Initialize(adId);
  rewardBasedVideo = &sdk.RewardBasedVideo();
  engine::Log("rewardBasedVideo " + rewardBasedVideo->ToString());
  RequestInterstitial();
  RequestBanner();
  // There is no banner when bannerPos is none.
  if (bannerView) {
    for (auto* n : {&bannerView->OnAdLoaded, &bannerView->OnAdOpening, &bannerView->OnAdClosed,
                    &bannerView->OnAdLeavingApplication})
      n->Add(this, [] {});
    bannerView->OnAdFailedToLoad.Add(this, [](const std::string&) {});
  }
  RequestRewardBasedVideo();

  ads::RewardBasedVideoAd& v = *rewardBasedVideo;
  v.OnAdLoaded.Add(this, [] { engine::Log("HandleRewardBasedVideoLoaded event received"); });
  v.OnAdFailedToLoad.Add(this, [](const std::string& message) {
    engine::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  });
  v.OnAdOpening.Add(this, [] {
    // Clears the outcome of an earlier video, so a leftover completeWatched cannot earn a reward
    // for this one.
    GameBridge::rewardVideoStatus = RewardVideoStatus::none;
    engine::Log("HandleRewardBasedVideoOpened event received");
  });
  v.OnAdStarted.Add(this, [] { engine::Log("HandleRewardBasedVideoStarted event received"); });
  v.OnAdRewarded.Add(this, [](const ads::Reward& r) {
    engine::Log("HandleRewardBasedVideoRewarded event received for " + Amount(r.amount) + " " + r.type);
    GameBridge::rewardVideoStatus = RewardVideoStatus::completeWatched;
  });
  v.OnAdClosed.Add(this, [this] { HandleRewardBasedVideoClosed(); });
  v.OnAdLeavingApplication.Add(this, [] {});

  GameBridge::OnLaunchAdInterstitial.Add(this, [this] { ShowInstertialAd(); });
  GameBridge::OnLaunchRewardVideoAd.Add(this, [this] { ShowRewardVideoAd(); });
  // Tells OnDestroy that there are subscriptions to take back; a duplicate does not get this far.
  subscribed_ = true;
}

void AdManager::Update() {
  if (instance != this) return;
  // Game time: the pass waits while the game is paused.
  _time += engine::Time::deltaTime();
  if (_time > static_cast<float>(INVOKE_REWARD_AD_TIME)) {
    // Counting restarts from zero: with an interval of 5 and _time at 5.02, the extra 0.02 is
    // dropped, so passes lie slightly more than the interval apart.
    _time = 0;
    RequestRewardBasedVideo();
    RequestInterstitial();
    RequestBanner();
  }
}

void AdManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  // The ads stay with the SDK, but nothing may call back into a destroyed manager.
  if (!subscribed_) return;
  GameBridge::OnLaunchAdInterstitial.Remove(this);
  GameBridge::OnLaunchRewardVideoAd.Remove(this);
  if (rewardBasedVideo) {
    ads::RewardBasedVideoAd& v = *rewardBasedVideo;
    v.OnAdLoaded.Remove(this);
    v.OnAdFailedToLoad.Remove(this);
    v.OnAdOpening.Remove(this);
    v.OnAdStarted.Remove(this);
    v.OnAdRewarded.Remove(this);
    v.OnAdClosed.Remove(this);
    v.OnAdLeavingApplication.Remove(this);
  }
  // Of the interstitial's handlers only this one captures the manager, so it is the one that has
  // to go.
  if (interstitial) interstitial->OnAdClosed.Remove(this);
}

void AdManager::RequestInterstitial() {
  // A loaded interstitial is kept. Otherwise a new object takes its place, and since handlers
  // belong to the object they are attached again, before LoadAd so that no notification is missed.
  if (interstitial && interstitial->IsLoaded()) return;
  interstitial = ads::AdSdk::Current().CreateInterstitial(instertialAdId);
  interstitial->OnAdLoaded.Add(this, [] {});
  interstitial->OnAdFailedToLoad.Add(this, [](const std::string&) {});
  interstitial->OnAdOpening.Add(this, [] {});
  interstitial->OnAdClosed.Add(this, [this] { HandleInterstitialClosed(); });
  interstitial->OnAdLeavingApplication.Add(this, [] {});
  interstitial->LoadAd(ads::AdRequest{});
}

void AdManager::RequestBanner() {
  // An existing banner is left as it is, so later passes do nothing here.
  if (bannerView || bannerPos == BannerPos::none) return;
  bannerView = ads::AdSdk::Current().CreateBanner(bannerAdId, ads::AdSize::SmartBanner(), PositionOf(bannerPos));
  bannerView->LoadAd(ads::AdRequest{});
}

void AdManager::RequestRewardBasedVideo() {
  // Unlike the interstitial, this object comes from the SDK and is reused, so its handlers are
  // attached once, in Start, and only its content is loaded again. The pointer is null until Start
  // has set it.
  if (!rewardBasedVideo || rewardBasedVideo->IsLoaded()) return;
  rewardBasedVideo->LoadAd(ads::AdRequest{}, rewardVideoId);
}

void AdManager::ShowInstertialAd() {
  if (interstitial) interstitial->Show();
  else OnInterstatialAdClosed.Raise();
}

void AdManager::ShowRewardVideoAd() {
  if (IsRewardVideoLoaded()) rewardBasedVideo->Show();
}

// This runs inside the interstitial's own OnAdClosed, so the pointer is kept rather than reset,
// which could free the ad while it is still notifying.
void AdManager::HandleInterstitialClosed() {
  OnInterstatialAdClosed.Raise();
  // Kept, destroyed: it reports not loaded, so the next pass makes a fresh one.
  if (interstitial) interstitial->Destroy();
}

void AdManager::HandleRewardBasedVideoClosed() {
  // A video watched to its reward goes from none to completeWatched and becomes giveReward here.
  // One closed early is still none and becomes dontGiveReward.
  GameBridge::rewardVideoStatus = GameBridge::rewardVideoStatus == RewardVideoStatus::completeWatched
                                      ? RewardVideoStatus::giveReward
                                      : RewardVideoStatus::dontGiveReward;
  OnRewardVideoClosed.Raise();
  engine::Log(std::string("HandleRewardBasedVideoClosed event received ") + ToString(GameBridge::rewardVideoStatus));
}

CD_REGISTER_COMPONENT(AdManager, "AdManager") {
  r.Field("adId", &AdManager::adId);
  r.Field("instertialAdId", &AdManager::instertialAdId);
  r.Field("bannerAdId", &AdManager::bannerAdId);
  r.Field("rewardVideoId", &AdManager::rewardVideoId);
  r.Field("bannerPos", &AdManager::bannerPos);
  r.Field("INVOKE_REWARD_AD_TIME", &AdManager::INVOKE_REWARD_AD_TIME);
  r.Method("ShowInstertialAd", &AdManager::ShowInstertialAd);
  r.Method("ShowRewardVideoAd", &AdManager::ShowRewardVideoAd);
}

}  // namespace game
