#pragma once
// The service event hub: game code asks for ads here; the ad manager, which
// subscribed, does the work. Every member is static.
#include "engine/object/component.h"
#include "game/services/notification.h"

#include <cstdint>

namespace game {

enum class RewardVideoStatus : int32_t {
  none = 0,
  completeWatched = 1,
  inCompleteWatched = 2,
  giveReward = 3,
  dontGiveReward = 4,
};

/// The status's name as written in the log ("giveReward").
const char* ToString(RewardVideoStatus s);

class GameBridge : public engine::Component {
 public:
  static inline int32_t lbNumber = 0;
  static inline int32_t lbScore = 0;
  static inline bool lbLaunch = false;
  static inline bool achLaunch = false;
  static inline bool interstitialLaunch = false;
  static inline bool rewardvideoAdLaunched = false;
  static inline int32_t isVideoWatched = 0;
  /// Declared for completeness: nothing raises it and it has no default handler.
  static inline Notification<> OnContinueAdRewarded{Notification<>::kEmpty};
  static inline int32_t rewardFlag = 0;
  static inline RewardVideoStatus rewardVideoStatus = RewardVideoStatus::none;
  static inline Notification<> OnLaunchAdInterstitial;
  static inline Notification<> OnLaunchRewardVideoAd;
  static inline Notification<> OnHideBannerAd;
  static inline Notification<> OnShowBannerAd;
  static inline int32_t isCrashed = 0;

  /// Creating a hub component clears the request flags (not the status or notifications).
  void Awake() override;

  static void LaunchAdInterstitial();
  static void LaunchRewardVideoAd();
  static void ShowBannerAd();
  static void HideBannerAd();
  static void SubmitScore(int32_t leaderboard, int32_t score);
  static void LaunchLeaderboards() { lbLaunch = true; }
  static void LaunchAchievements() { achLaunch = true; }
};

}  // namespace game
