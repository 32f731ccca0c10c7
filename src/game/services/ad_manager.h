#pragma once
// The ad manager: the one component that talks to the advertising SDK. It
// keeps a banner, an interstitial and the shared rewarded video loaded, shows
// them when the service event hub asks, and turns the video's notifications
// into the hub's rewardVideoStatus and OnRewardVideoClosed. First one wins;
// it is kept across scene loads.
#include "engine/object/component.h"
#include "engine/render/named_enum.h"
#include "game/services/ad_sdk.h"
#include "game/services/game_bridge.h"
#include "game/services/notification.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

enum class BannerPos : int32_t {
  LowerCenter = 0,
  LowerLeft = 1,
  LowerRight = 2,
  UpperCenter = 3,
  UpperLeft = 4,
  UpperRight = 5,
  none = 6,
};

class AdManager : public engine::Component {
 public:
  std::string adId;
  std::string instertialAdId;
  std::string bannerAdId;
  std::string rewardVideoId;
  BannerPos bannerPos = BannerPos::LowerCenter;
  int32_t INVOKE_REWARD_AD_TIME = 5;
  std::shared_ptr<ads::InterstitialAd> interstitial;
  ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  std::shared_ptr<ads::BannerView> bannerView;

  static inline AdManager* instance = nullptr;
  /// Raised after a rewarded video closed and GameBridge::rewardVideoStatus was settled.
  static inline Notification<> OnRewardVideoClosed;
  /// Raised after an interstitial closed, or when one was asked for and none exists.
  static inline Notification<> OnInterstatialAdClosed;

  float _time = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Shows the interstitial, loaded or not (the SDK ignores one that is not).
  void ShowInstertialAd();
  /// Shows the rewarded video when it is loaded; otherwise nothing follows.
  void ShowRewardVideoAd();
  /// Whether the shared rewarded video is ready to show.
  virtual bool IsRewardVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
  /// The SDK position a banner position selects (any unknown value: top centre).
  static ads::AdPosition PositionOf(BannerPos p);

 private:
  void RequestInterstitial();
  void RequestBanner();
  void RequestRewardBasedVideo();
  void HandleInterstitialClosed();
  void HandleRewardBasedVideoClosed();
  bool subscribed_ = false;
};

}  // namespace game

namespace engine {
CD_NAMED_ENUM_CODEC(game::BannerPos, "LowerCenter", "LowerLeft", "LowerRight", "UpperCenter", "UpperLeft",
                    "UpperRight", "none");
}  // namespace engine
