#pragma once
// The advertising SDK the ad manager talks to: initialise, a shared rewarded
// video, interstitials and banners, each loading asynchronously and raising
// its notifications on the main thread. The house ad network is the
// implementation that runs here; tests install a double.
#include "game/services/notification.h"

#include <memory>
#include <string>

namespace game::ads {

/// A plain request: no targeting, keywords or test devices.
struct AdRequest {};

struct Reward {
  std::string type;
  double amount = 0;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

/// Banner size in reference pixels; the smart banner is the screen's width and a height the SDK picks.
struct AdSize {
  int width = 0;
  int height = 0;
  bool smart = false;
  static AdSize SmartBanner() { return {0, 0, true}; }
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  Notification<> OnAdLoaded;
  Notification<const std::string&> OnAdFailedToLoad;
  Notification<> OnAdOpening;
  Notification<> OnAdClosed;
  Notification<> OnAdLeavingApplication;
  virtual bool IsLoaded() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  /// Shows it full screen; does nothing unless it has loaded.
  virtual void Show() = 0;
  /// Releases it; afterwards it reports not loaded and raises nothing.
  virtual void Destroy() = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  Notification<> OnAdLoaded;
  Notification<const std::string&> OnAdFailedToLoad;
  Notification<> OnAdOpening;
  Notification<> OnAdClosed;
  Notification<> OnAdLeavingApplication;
  /// Loads it; a loaded banner stays on screen at its position.
  virtual void LoadAd(const AdRequest& request) = 0;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  Notification<> OnAdLoaded;
  Notification<const std::string&> OnAdFailedToLoad;
  Notification<> OnAdOpening;
  Notification<> OnAdStarted;
  Notification<const Reward&> OnAdRewarded;
  Notification<> OnAdClosed;
  Notification<> OnAdLeavingApplication;
  virtual bool IsLoaded() const = 0;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  /// Plays it full screen; does nothing unless it has loaded.
  virtual void Show() = 0;
  /// The object's text form, for the log.
  virtual std::string ToString() const = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual void Initialize(const std::string& appId) = 0;
  /// The one shared rewarded-video object, the same for the whole process.
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;

  /// The SDK in use (the house ad network unless one was installed).
  static AdSdk& Current();
  /// Replaces it (tests); nullptr brings back a fresh house ad network.
  static void Install(std::unique_ptr<AdSdk> sdk);
};

}  // namespace game::ads
