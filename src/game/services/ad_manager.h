#pragma once
// The ad manager. This first form is the process-wide service object the
// start scene and levels look for; the ad calls build on it.
#include "engine/object/component.h"
#include "game/services/notification.h"

#include <string>

namespace game {

class AdManager : public engine::Component {
 public:
  std::string adId;
  std::string instertialAdId;
  std::string bannerAdId;
  std::string rewardVideoId;

  static inline AdManager* instance = nullptr;
  /// Raised after a rewarded video closed, once GameBridge::rewardVideoStatus is settled.
  static inline Notification<> OnRewardVideoClosed;

  /// Whether a rewarded video is loaded and may be shown. Nothing is loaded
  /// until the video network is in.
  virtual bool IsRewardVideoLoaded() const { return false; }

  void Awake() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace game
