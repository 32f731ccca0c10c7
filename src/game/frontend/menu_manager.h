#pragma once
// The in-level menus: the start overlay with its help hands, the HUD, the
// pause panel, the result panels, the settings pop-up and the ways out of a level.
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

/// Pending rewarded-video request.
enum class RewardReqType : int32_t { none = 0, doubleCoins = 1, skipLevel = 2 };
/// Pending collect action once the video closes.
enum class CollectTypeOnadsClosed : int32_t { none = 0, nextLevel = 1, restart = 2 };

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
  engine::Handle<engine::Object> coinsParticleEffect;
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
  /// Eases the health bar toward the player's health for `endTime` seconds.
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
  /// Refreshes the reward buttons (rewarded videos come with the ads).
  void CheckNetConnection();

  // ---- timed sequences ----
  engine::Co StartSequence();
  engine::Co BlinkevelLabel();
  engine::Co AnimateHelp();
  engine::Co ShowAfter(engine::Object* panel, float seconds);

  int levelCompleteShown = 0;
  int gameOverShown = 0;

 private:
  void LoadWithOverlay(const std::string& scene);
  void Hand(engine::Image* img, const engine::SpriteRef& s, bool visible);
};

}  // namespace game
