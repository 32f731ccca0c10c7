#pragma once
// The in-level menus: the start overlay with its help hands, the HUD, the
// pause panel, the result panels, the settings pop-up and the ways out of a level.
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/sprite.h"
#include "engine/time/coroutine.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

/// The reward awaited from a rewarded video.
enum class RewardReqType : int32_t { none = 0, doubleCoinsAndNextLevel = 1, doubleCoinsAndSameLevel = 2, skipLevel = 3 };
/// The collect action chosen without a video.
enum class CollectTypeOnadsClosed : int32_t { none = 0, restart = 1, nextLevel = 2 };

class MenuManager : public engine::Component {
 public:
  static inline MenuManager* instance = nullptr;
  engine::Handle<engine::Object> MainScreen;
  engine::Handle<engine::Object> Shop;
  engine::Handle<engine::Object> UI;
  engine::Handle<engine::Object> Controller;
  engine::Handle<engine::Object> LevelComplete;
  engine::Handle<engine::Object> GameOver;
  engine::Handle<engine::Object> GamePause;
  engine::Handle<engine::Object> Loading;
  engine::PrefabRef coinsParticleEffect;
  engine::Handle<engine::Text> coinsLabel;
  engine::Handle<engine::Text> levelLabel;
  engine::Handle<engine::Image> leftHand, rightHand;
  engine::SpriteRef handRelease, handPressed;
  engine::Handle<engine::Image> shootButton;
  engine::SpriteRef shootRelease, shootPressed;
  engine::Handle<engine::Image> healthFg;
  engine::Handle<engine::Object> doubleScoreButton, skipButton;
  static inline int32_t continousDeathCount = 0;
  RewardReqType rewardReqType = RewardReqType::none;
  int32_t levelNum = 0;
  CollectTypeOnadsClosed collectTypeOnadsClosed = CollectTypeOnadsClosed::none;
  engine::Handle<engine::Object> settingAlert;
  std::vector<engine::Handle<engine::Button>> rewardButtons;
  engine::Handle<engine::Text> powerText;
  engine::Handle<engine::Text> finishScrText;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- called by other components ----
  void ShowLevelComplete();
  void ShowGameOver();
  /// Eases the health bar toward the last health the game manager announced, for `endTime` seconds.
  engine::Co LerpTheFillAmount(float endTime);
  /// Power banner (isWin false) or finish banner with the multiplier (isWin true).
  void SetPowerName(int num, bool isWin);
  /// Writes the level's coin count into the coin label.
  void SetCoinsLabel(int coins);

  // ---- bound to buttons ----
  void Pause();
  void Restart();
  void MainMenu();
  void MissionManager();
  void ShowMenu(engine::Object* menu);
  void HideMenu(engine::Object* menu);
  void ShowSettingMenu();
  void HideSettingMenu();
  void UpdateHealth();
  void DisableSelf();
  void HidePromoAd();
  void LaunchAd();
  /// A press and release on the start overlay outside the buttons: the jump button's.
  void TapToStartDown();
  void TapToStartUp();

  // ---- result panels' rewards (menu_rewards.cpp) ----
  /// 1: collect and go on; 2: double coins by video, then go on; 3: skip by video.
  void NextLevel(int collectType);
  /// 1: collect and play the level again (checkpoint kept); else double coins by video, same level.
  void Restart(int collectType);
  /// NextLevel(3) when a rewarded video is loaded.
  void SkipLevel();
  /// The collect step: pays the wallet and moves on as collectTypeOnadsClosed says.
  void OnShowAd();
  /// The ad manager's reward-closed notification.
  void OnRewardVideoClosed();
  /// Grants what a fully watched video earned and changes scene.
  void ShowRewardAd(RewardReqType type);
  /// Opens the level map, which walks on to the next level by itself.
  void LoadLevelProgressScene();
  /// Reward buttons interactable exactly when connected and a video is loaded.
  void CheckNetConnection();

  // ---- timed sequences ----
  engine::Co StartSequence();
  engine::Co BlinkevelLabel();
  engine::Co AnimateHelp();
  engine::Co ShowAfter(engine::Object* panel, float seconds);

  int levelCompleteShown = 0;
  int gameOverShown = 0;

 private:
  // The player's health as last announced (health / full health); the bar eases toward it.
  float healthTarget_ = 1;
  bool healthKnown_ = false;
  bool hudDue_ = false;  // the attempt started; the HUD shows at the next update
  /// The attempt started: the start overlay gives way to the HUD, whose level banner blinks.
  void ShowHud();
  void LoadWithOverlay(const std::string& scene);
  bool VideoAvailable() const;
  /// While a result panel is up, after the probe answered connected, the reward buttons
  /// follow whether a video is loaded (one closed early leaves none until the next load).
  void KeepRewardButtonsInStep();
  bool rewardsOnline_ = false;
  void PlayCoinBurst();
  void Hand(engine::Image* img, const engine::SpriteRef& s, bool visible);
  std::vector<engine::Handle<engine::Object>> hiddenForPause_;
};

}  // namespace game
