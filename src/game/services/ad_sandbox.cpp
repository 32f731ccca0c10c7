// Helper of the ads sandbox scene (--scene sandbox_ads): buttons ask the
// service event hub for an interstitial or a rewarded video as the menus do,
// and a label shows what the ad manager has loaded and how the last video ended.
#include "engine/core/log.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/ui/text.h"
#include "game/services/ad_manager.h"
#include "game/services/game_bridge.h"

namespace game {

class AdSandbox : public engine::Component {
 public:
  engine::Handle<engine::Text> status;

  void Awake() override {
    if (!AdManager::instance) object().world().LoadScene("Essential", engine::LoadMode::kAdditive);
    AdManager::OnRewardVideoClosed.Add(this, [this] {
      last_ = ToString(GameBridge::rewardVideoStatus);
      engine::Log("sandbox_ads: video closed with " + last_);
      GameBridge::rewardVideoStatus = RewardVideoStatus::none;
    });
  }
  void OnDestroy() override { AdManager::OnRewardVideoClosed.Remove(this); }
  void Update() override {
    if (!status) return;
    AdManager* m = AdManager::instance;
    std::string text = "video: ";
    text += m && m->IsRewardVideoLoaded() ? "loaded" : "not loaded";
    text += "   interstitial: ";
    text += m && m->interstitial && m->interstitial->IsLoaded() ? "loaded" : "not loaded";
    if (!last_.empty()) text += "\nlast video: " + last_;
    status->SetText(text);
  }
  void ShowInterstitial() { GameBridge::LaunchAdInterstitial(); }
  void ShowVideo() { GameBridge::LaunchRewardVideoAd(); }

 private:
  std::string last_;
};

CD_REGISTER_COMPONENT(AdSandbox, "AdSandbox") {
  r.Field("status", &AdSandbox::status);
  r.Method("ShowInterstitial", &AdSandbox::ShowInterstitial);
  r.Method("ShowVideo", &AdSandbox::ShowVideo);
}

}  // namespace game
