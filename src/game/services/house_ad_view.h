#pragma once
// What the house ad network puts on screen (prefab HouseAds, kept across
// scene loads, drawn over every other canvas): the banner strip, the
// interstitial panel and the rewarded "video". It runs on real time, so a
// paused game does not stop an ad, and it is the network's clock.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/sprite.h"
#include "game/services/ad_sdk.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {
namespace ads {
class HouseAdNetwork;
}

class HouseAdView : public engine::Component {
 public:
  /// Interstitial creatives, shown in turn.
  std::vector<engine::SpriteRef> interstitialCreatives;
  /// Heroes the video's runner cycles through (character numbers).
  std::vector<int> heroes{1, 4, 7, 2, 9, 5};
  std::vector<std::string> themes{"grass", "desert", "snow"};
  std::vector<std::string> captions;
  /// Seconds each hero, world and caption stays in the video.
  float sceneSeconds = 5;
  /// Canvas units per second the near ground scrolls.
  float runSpeed = 520;

  ads::HouseAdNetwork* network = nullptr;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void ShowBanner(ads::AdPosition position);
  void HideBanner();
  /// Full-screen panel; its close button appears after `closeAfter` real seconds.
  void ShowInterstitial(double closeAfter, std::function<void()> closed);
  void HideInterstitial();
  /// Full-screen video of `seconds`: `rewarded` at its end, `closed` when the player closes it.
  void ShowRewarded(double seconds, std::function<void()> rewarded, std::function<void()> closed);
  void HideRewarded();

  /// Window pixels the shown banner takes from the bottom and the top of the screen (0, 0 without one).
  struct Cover {
    float bottom = 0, top = 0;
  };
  static Cover BannerCover();

  bool interstitialShown() const;
  bool rewardedShown() const;
  /// Real seconds left before the reward (0 once granted).
  double rewardedRemaining() const { return rewardedLeft_; }

 private:
  void CloseInterstitial();
  void CloseRewarded();
  void AnimateInterstitial(double dt);
  void AnimateRewarded(double dt);
  void SetScene(int index);

  engine::Handle<engine::Object> banner_, bannerCreative_, interstitial_, rewarded_, endCard_;
  engine::Handle<engine::Image> creative_, runner_, progress_;
  engine::Handle<engine::Text> closeCountdown_, countdown_, caption_;
  engine::Handle<engine::Button> interstitialClose_, rewardedClose_;
  std::vector<engine::Handle<engine::Image>> far_, mid_;
  engine::Handle<engine::RectTransform> ground_;
  std::vector<engine::Handle<engine::Image>> coins_;

  std::function<void()> interstitialClosed_, rewardedGranted_, rewardedClosed_;
  double closeLeft_ = 0;
  double rewardedLeft_ = 0, rewardedTotal_ = 0, rewardedClock_ = 0;
  bool granted_ = false;
  int nextCreative_ = 0;
  int scene_ = -1;
  static inline HouseAdView* instance_ = nullptr;
};

}  // namespace game
