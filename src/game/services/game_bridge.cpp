/*
 * Passes requests from game code to subscribers through static notifications; apart from a log
 * line for interstitials, an ad call does nothing beyond raising its notification. Score
 * submissions are just stored in static fields.
 */
#include "game/services/game_bridge.h"

#include "engine/core/log.h"
#include "engine/object/registry.h"

namespace game {

const char* ToString(RewardVideoStatus s) {
  switch (s) {
    case RewardVideoStatus::none: return "none";
    case RewardVideoStatus::completeWatched: return "completeWatched";
    case RewardVideoStatus::inCompleteWatched: return "inCompleteWatched";
    case RewardVideoStatus::giveReward: return "giveReward";
    case RewardVideoStatus::dontGiveReward: return "dontGiveReward";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "none";
}

// The fields are static and outlive the component; rewardvideoAdLaunched and isVideoWatched also
// keep their values here.
void GameBridge::Awake() {
  isCrashed = 0;
  lbNumber = 0;
  lbScore = 0;
  lbLaunch = false;
  achLaunch = false;
  interstitialLaunch = false;
  rewardFlag = 0;
}

void GameBridge::LaunchAdInterstitial() {
  engine::Log("LaunchAdInterstitial ");
  OnLaunchAdInterstitial.Raise();
}

void GameBridge::LaunchRewardVideoAd() { OnLaunchRewardVideoAd.Raise(); }
void GameBridge::ShowBannerAd() { OnShowBannerAd.Raise(); }
void GameBridge::HideBannerAd() { OnHideBannerAd.Raise(); }

// Holds one score: a second call overwrites the first. lbLaunch is left alone.
void GameBridge::SubmitScore(int32_t leaderboard, int32_t score) {
  lbNumber = leaderboard;
  lbScore = score;
}

CD_REGISTER_COMPONENT(GameBridge, "GameBridge") {}

}  // namespace game
