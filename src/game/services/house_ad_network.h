#pragma once
// The house ad network: our own advertising SDK. Its ads promote this game
// (the shop's heroes and guns, the three worlds) with creatives baked at build
// time, and show inside the game: an interstitial as a full-screen panel whose
// close button comes after a short delay, a rewarded "video" as a full-screen
// animated screen with a countdown that grants the reward at its end (closing
// early grants nothing), and a banner strip. Loads take a configurable time
// and fill at a configurable rate, so tests can make them late or fail. Every
// SDK call and notification is an "ad" event of the run. Main thread only.
#include "engine/object/handle.h"
#include "game/services/ad_sdk.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class HouseAdView;

namespace ads {

struct HouseAdSettings {
  /// Real seconds from a load request to its answer.
  double loadSeconds = 1.5;
  /// Share of loads that fill, 0..1; spread evenly (0.5: every second load).
  double fillRate = 1;
  /// Desktop builds get no fill, so ads never cover the desktop game.
  bool phoneOnly = true;
  /// Real seconds before an interstitial's close button appears.
  double interstitialCloseSeconds = 3;
  /// Real seconds of the rewarded video before it grants its reward.
  double videoSeconds = 15;
  std::string rewardType = "coins";
  double rewardAmount = 1;
  /// Reads /ads/house from the settings.
  static HouseAdSettings FromConfig();
};

class HouseAdNetwork : public AdSdk {
 public:
  HouseAdNetwork();
  ~HouseAdNetwork() override;

  void Initialize(const std::string& appId) override;
  RewardBasedVideoAd& RewardBasedVideo() override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;

  /// Advances pending loads by `realSeconds` (the view calls it every frame).
  void Tick(double realSeconds);
  HouseAdSettings settings;

  // ---- for the ads and the view ----
  /// Answers `done(filled)` after the load time; dropped when `alive` expires.
  void ScheduleLoad(std::weak_ptr<void> alive, std::function<void(bool filled)> done);
  /// The view on screen, created in the current world when first needed.
  HouseAdView* View();
  static void Record(const std::string& call, const std::string& detail = {});
  /// The network in use, or nullptr when another SDK is installed.
  static HouseAdNetwork* Active();
  bool initialised() const { return initialised_; }

 private:
  bool Fills();
  struct Load {
    std::weak_ptr<void> alive;
    double remaining;
    std::function<void(bool)> done;
  };
  std::vector<Load> loads_;
  long requests_ = 0;
  bool initialised_ = false;
  std::shared_ptr<RewardBasedVideoAd> video_;
  engine::Handle<HouseAdView> view_;
};

}  // namespace ads
}  // namespace game
