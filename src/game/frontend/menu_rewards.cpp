// The result panels' rewards: collecting the level's coins into the wallet,
// the rewarded videos for double coins or a skip, and the way on to the map.
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/level_numbers.h"
#include "game/core/sound_manager.h"
#include "game/core/store_keys.h"
#include "game/frontend/menu_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/connectivity.h"
#include "game/services/game_bridge.h"

#include <algorithm>
#include <string>

namespace game {

using engine::Prefs;

namespace {
void Hide(engine::Object* o) {
  if (o) o->SetActive(false);
}
void PauseMusic() {
  if (SoundManager::instance) SoundManager::instance->PauseGameMusic();
}
bool VideoLoaded() { return AdManager::instance && AdManager::instance->IsRewardVideoLoaded(); }
// Adds to the stored balance, with a missing entry counted as 0: 100 stored and 40 collected
// leaves 140.
void AddToWallet(int coins) { Prefs::SetInt(keys::kAvailableCoins, Prefs::GetInt(keys::kAvailableCoins, 0) + coins); }
// On from the level just played: the selection when it opened this scene, else the scene's
// own number (a level opened by name), so the map never walks back to an earlier level.
void MoveOnOneLevel(const engine::World& world) {
  // A selection that was never stored, or is 0, counts as level 1 before ShownLevel decides. This
  // has to run while the played scene is still the current world.
  const int played = ShownLevel(world, std::max(Prefs::GetInt(keys::kSelectedLevel, 0), 1));
  Prefs::SetInt(keys::kSelectedLevel, NextSelectedLevel(played, Prefs::GetInt(keys::kTotalLevels, 0)));
  ++GlobalValue::levelPlaying;
}
}  // namespace

// The first reward button stands for the whole list, because CheckNetConnection and
// KeepRewardButtonsInStep set all of them alike. An empty list means no video is offered.
bool MenuManager::VideoAvailable() const {
  if (!engine::Application::isMobilePlatform() || !VideoLoaded()) return false;
  return !rewardButtons.empty() && rewardButtons.front() && rewardButtons.front()->interactable;
}

void MenuManager::NextLevel(int collectType) {
  GlobalValue::checkpoint = false;
  GlobalValue::isUsingJetpack = false;
  continousDeathCount = 0;
  // Collecting without a video settles at once through OnShowAd. The video choices only note the
  // wanted reward here; payment waits for the closed notification.
  if (collectType == 1) {
    collectTypeOnadsClosed = CollectTypeOnadsClosed::nextLevel;
    OnShowAd();
    return;
  }
  if (!VideoAvailable()) return;
  if (collectType == 2) rewardReqType = RewardReqType::doubleCoinsAndNextLevel;
  else if (collectType == 3) rewardReqType = RewardReqType::skipLevel;
  PauseMusic();
  GameBridge::LaunchRewardVideoAd();
}

void MenuManager::Restart(int collectType) {
  if (collectType == 1) {
    collectTypeOnadsClosed = CollectTypeOnadsClosed::restart;
    OnShowAd();
    return;
  }
  if (!VideoAvailable()) return;
  // Set before the launch, because OnRewardVideoClosed reads this field to know what to grant.
  rewardReqType = RewardReqType::doubleCoinsAndSameLevel;
  GameBridge::LaunchRewardVideoAd();
  PauseMusic();
}

void MenuManager::SkipLevel() {
  if (VideoLoaded()) NextLevel(3);
}

// The banners and both result panels go first, so no collect button is left on screen to be
// pressed again during the delay before the map opens.
void MenuManager::OnShowAd() {
  if (powerText) Hide(&powerText->object());
  if (finishScrText) Hide(&finishScrText->object());
  Hide(GameOver.Get());
  Hide(LevelComplete.Get());
  switch (collectTypeOnadsClosed) {
    case CollectTypeOnadsClosed::nextLevel:
      HidePromoAd();
      MoveOnOneLevel(object().world());
      AddToWallet(GameManager::Stars());
      PlayCoinBurst();
      // The delay leaves the coin burst time to play before the scene changes.
      Invoke("LoadLevelProgressScene", 1.5);
      break;
    case CollectTypeOnadsClosed::restart: {
      // The coins are stored before the reload. The checkpoint flag is left alone, so the level
      // can continue from it.
      AddToWallet(GameManager::Stars());
      auto& w = object().world();
      w.LoadScene(w.ActiveScene().buildIndex);
      break;
    }
    case CollectTypeOnadsClosed::none:
      break;
  }
}

void MenuManager::OnRewardVideoClosed() { ShowRewardAd(rewardReqType); }

void MenuManager::ShowRewardAd(RewardReqType type) {
  // A video closed without earning its reward skips the whole block: the panels stay up and
  // nothing is paid.
  if (GameBridge::rewardVideoStatus == RewardVideoStatus::giveReward) {
    Hide(GameOver.Get());
    Hide(LevelComplete.Get());
    // This is the full payment, not a bonus on top of OnShowAd: 40 stars add 80 coins. A skip pays
    // nothing.
    if (type != RewardReqType::skipLevel) AddToWallet(2 * GameManager::Stars());
    if (type != RewardReqType::doubleCoinsAndNextLevel && type != RewardReqType::skipLevel) {
      auto& w = object().world();
      w.LoadScene(w.ActiveScene().buildIndex);
      // The status is reset on this early exit as well as at the end, so one earned reward cannot
      // be granted again by a later close.
      GameBridge::rewardVideoStatus = RewardVideoStatus::none;
      return;
    }
    HidePromoAd();
    MoveOnOneLevel(object().world());
    PlayCoinBurst();
    Invoke("LoadLevelProgressScene", 1.0);
  }
  GameBridge::rewardVideoStatus = RewardVideoStatus::none;
}

// The burst appears 3 units above the main camera: a camera at (12, 5) gives (12, 8). With no
// camera it is placed at (0, 3), and with no effect set, nothing happens.
void MenuManager::PlayCoinBurst() {
  engine::Object* tmpl = coinsParticleEffect.Get();
  if (!tmpl) return;
  engine::Vec2 at{0, 3};
  if (engine::Camera* cam = engine::Camera::main()) at = at + cam->gameObject()->position();
  object().world().Instantiate(*tmpl, at, tmpl->rotation());
}

void MenuManager::LoadLevelProgressScene() {
  if (Loading) Loading->SetActive(true);
  // False marks the automatic walk to the next level, as opposed to the player opening the map to
  // choose.
  GlobalValue::canSelectLevel = false;
  object().world().LoadScene("MissionManager_1");
}

// Everything is switched off first, so the buttons stay disabled until the probe has answered.
void MenuManager::CheckNetConnection() {
  rewardsOnline_ = false;
  for (auto& b : rewardButtons)
    if (b) b->interactable = false;
  // Nothing to offer without a loaded video; the probe answers in a later frame, never blocking this one.
  if (!VideoLoaded()) return;
  // The answer may come after the scene has changed, so the callback holds a handle and stops if
  // the menu is gone.
  engine::Handle<MenuManager> self(this);
  ConnectivityProbe::Ask([self](bool connected) {
    if (!self) return;
    self->rewardsOnline_ = connected;
    // Asked again, since the video may have been used or lost while the probe was out.
    bool on = connected && VideoLoaded();
    for (auto& b : self->rewardButtons)
      if (b) b->interactable = on;
  });
}

// Runs every update but does nothing until the probe has answered connected and a result panel is
// up. It then writes only to buttons whose state differs.
void MenuManager::KeepRewardButtonsInStep() {
  if (!rewardsOnline_) return;
  const bool panelUp = (GameOver && GameOver->activeSelf()) || (LevelComplete && LevelComplete->activeSelf());
  if (!panelUp) return;
  const bool on = VideoLoaded();
  for (auto& b : rewardButtons)
    if (b && b->interactable != on) b->interactable = on;
}

// The reward operations join the menu manager's registration.
CD_REGISTER_COMPONENT(MenuManager, "MenuManager") {
  // LoadLevelProgressScene is also started by name through Invoke, so its string must match those
  // calls.
  r.Method("NextLevel", &MenuManager::NextLevel);
  r.Method("Restart", static_cast<void (MenuManager::*)(int)>(&MenuManager::Restart));
  r.Method("SkipLevel", &MenuManager::SkipLevel);
  r.Method("OnShowAd", &MenuManager::OnShowAd);
  r.Method("OnRewardVideoClosed", &MenuManager::OnRewardVideoClosed);
  r.Method("ShowRewardAd", &MenuManager::ShowRewardAd);
  r.Method("LoadLevelProgressScene", &MenuManager::LoadLevelProgressScene);
  r.Method("CheckNetConnection", &MenuManager::CheckNetConnection);
}

}  // namespace game
