/*
 * Runs the menus around one level attempt: start overlay, HUD, pause panel, result panels and the
 * exits to other scenes. Awake puts the panels in their opening state and subscribes to the game
 * manager's events, which then drive the HUD, the coin label, the health bar and the result panels
 * until OnDestroy unsubscribes. Delayed work runs in coroutines or through Invoke, both known by
 * string names that must stay in step with the code. The time scale doubles as the pause flag:
 * exactly 1 means running, and Pause toggles on it.
 */
#include "game/frontend/menu_manager.h"

#include "engine/core/log.h"
#include "engine/object/registry.h"
#include "engine/object/type_info.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/intents.h"
#include "game/core/level_numbers.h"
#include "game/core/power.h"
#include "game/core/sound_manager.h"
#include "game/core/store_keys.h"
#include "game/promo/app_promo_canvas.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics.h"
#include "game/services/game_bridge.h"
#include "game/services/haptics.h"

#include <algorithm>

namespace game {

using engine::Object;
using engine::Prefs;
namespace an = analytics_names;

namespace {
// Skips a handle that is unset or whose object is gone, so callers can pass panels that a scene
// does not have.
void SetActive(const engine::Handle<Object>& h, bool on) {
  if (h) h->SetActive(on);
}
AppPromoCanvas* Promo() { return AppPromoCanvas::instance; }
std::string Num(int n) { return std::to_string(n); }

// The touch controls and the camera are reached by their registered names, so
// the menus do not depend on the player's headers.
engine::Component* FindLive(const std::string& type) {
  // Keeps the first active, enabled match; the walk still visits the rest. Null when there is
  // none, which callers must test.
  engine::Component* out = nullptr;
  engine::World::Current().ForEachComponent([&](engine::Component& c) {
    if (!out && c.type().name == type && c.IsActiveAndEnabled()) out = &c;
  });
  return out;
}
// Does nothing when no live UI_Controller is found, so the help demo and the overlay taps work
// without touch controls in the scene.
void CallControls(const char* method) {
  if (engine::Component* c = FindLive("UI_Controller")) c->Call(method);
}
}  // namespace

// ------------------------------------------------------------------ life

void MenuManager::Awake() {
  // The menu that wakes last becomes the instance. The attempt handlers below compare against it,
  // so a replaced menu that still exists ignores the game's news.
  instance = this;
  SetActive(MainScreen, true);
  SetActive(Controller, true);
  for (auto* h : {&Shop, &UI, &LevelComplete, &GameOver, &GamePause, &Loading}) SetActive(*h, false);
  if (leftHand) leftHand->object().SetActive(false);
  if (rightHand) rightHand->object().SetActive(false);
  StartCoroutine(AnimateHelp(), "AnimateHelp");
  // Handlers are keyed by this. They capture the raw pointer, so each one added here needs its
  // Remove in OnDestroy, or it would run on a destroyed menu.
  AdManager::OnRewardVideoClosed.Add(this, [this] { OnRewardVideoClosed(); });
  // The attempt's news, for the menu that is the instance (the one the game talks to).
  GameManager::OnAttemptStarted.Add(this, [this] {
    if (instance == this) hudDue_ = true;
  });
  GameManager::OnAttemptEnded.Add(this, [this](bool won) {
    if (instance != this) return;
    won ? ShowLevelComplete() : ShowGameOver();
  });
  GameManager::OnCoinsChanged.Add(this, [this](int coins) {
    if (instance == this) SetCoinsLabel(coins);
  });
  GameManager::OnHealthChanged.Add(this, [this](int health, float full) {
    if (instance != this) return;
    // A full health of 0 means there is no usable value: the division is skipped and the bar stays
    // as it is. Otherwise the target is a fraction, for example 30 of 120 gives 0.25.
    healthKnown_ = full != 0;
    if (healthKnown_) healthTarget_ = static_cast<float>(health) / full;
    UpdateHealth();
  });
  levelNum = ShownLevel(object().world(), Prefs::GetInt(keys::kSelectedLevel, 0));
  if (finishScrText) finishScrText->object().SetActive(false);
  // Losing focus mid-level pauses as the pause button would; nothing resumes by itself.
  engine::Application::AddFocusHandler(this, [this](bool hasFocus) {
    // Pause is a toggle, so the test for a time scale of 1 matters: without it, losing focus while
    // already paused could resume the game.
    if (!hasFocus && GameManager::CurrentState() == GameState::Playing && engine::Time::timeScale() == 1.0f) Pause();
  });
}

void MenuManager::OnDestroy() {
  engine::Application::RemoveFocusHandler(this);
  AdManager::OnRewardVideoClosed.Remove(this);
  GameManager::OnAttemptStarted.Remove(this);
  GameManager::OnAttemptEnded.Remove(this);
  GameManager::OnCoinsChanged.Remove(this);
  GameManager::OnHealthChanged.Remove(this);
  // Cleared only if it still points here, because a newer menu may have taken the place already.
  if (instance == this) instance = nullptr;
}

void MenuManager::Start() { StartCoroutine(StartSequence(), "StartSequence"); }

engine::Co MenuManager::StartSequence() {
  int gun = Prefs::GetInt(keys::kSelectedGun, 0);
  // Stored guns 0 and 1 both map to the first power name, and later ones shift down by one: gun 3
  // reads index 2. The range test below drops anything outside the table.
  int index = gun == 0 ? 0 : gun - 1;
  if (powerText && index >= 0 && index < static_cast<int>(Power::powerName.size()))
    powerText->SetText(Power::powerName[static_cast<size_t>(index)]);
  // The level-start events go out a moment after Start, and use the levelNum that Awake worked
  // out.
  co_await engine::WaitForSeconds(0.1);
  Analytics::LogEvent(an::kLevelStart, {{an::kLevelName, "Level-" + Num(levelNum)}});
  if (levelNum > 6) Analytics::LogEvent(an::kTutorialComplete);
  Analytics::Progression(GAProgressionStatus::Start, "Start_Level_" + Num(levelNum));
}

void MenuManager::ShowHud() {
  // Only a hidden HUD starts the blink and removes the hands, so a repeated attempt start while
  // the HUD is up does not run a second blink.
  if (UI && !UI->activeSelf()) {
    StartCoroutine(BlinkevelLabel(), "BlinkevelLabel");
    // The help hands sit on the touch buttons, outside the overlay: they go with it.
    if (leftHand) leftHand->object().SetActive(false);
    if (rightHand) rightHand->object().SetActive(false);
  }
  SetActive(UI, true);
  SetActive(MainScreen, false);
}

void MenuManager::Update() {
  // The overlay changes in this update, not mid-press: the banner's blink keeps its beat.
  if (hudDue_) {
    // Cleared before the call, so one announced attempt opens the HUD once.
    hudDue_ = false;
    ShowHud();
  }
  // The finish banner sits where the level-complete panel's buttons go: it makes way for them.
  if (finishScrText && LevelComplete && LevelComplete->activeSelf() && finishScrText->object().activeSelf())
    finishScrText->object().SetActive(false);
  KeepRewardButtonsInStep();
  // The restart key works on non-mobile platforms only; on mobile, a restart comes through the
  // buttons.
  if (!engine::Application::isMobilePlatform() && Intents::Pressed(Intent::Restart)) Restart();
  // Back and pause work the pause button during play; an open settings pop-up
  // is closed first, so play never resumes behind it.
  if (Intents::Pressed(Intent::Back) || Intents::Pressed(Intent::Pause)) {
    // In any other state, such as before the attempt starts or after it ends, the press does
    // nothing beyond closing the settings pop-up.
    GameState st = GameManager::CurrentState();
    if (settingAlert && settingAlert->activeSelf()) HideSettingMenu();
    else if (st == GameState::Playing || st == GameState::Pause) Pause();
  }
}

void MenuManager::TapToStartDown() {
  if (MainScreen && MainScreen->activeInHierarchy()) CallControls("JumpOn");
}

// Unlike the press, the release is not tied to the overlay: the overlay may close while the finger
// is still down, and the jump must still be let go.
void MenuManager::TapToStartUp() { CallControls("JumpOff"); }

// ------------------------------------------------------------------ sequences

engine::Co MenuManager::BlinkevelLabel() {
  // Language index 0 shows the word with the number, as in "Level 7"; every other language shows
  // the bare number, so no translated word is needed here.
  int lang = Prefs::GetInt(keys::kSelectedLanguage, 0);
  int level = ShownLevel(object().world(), Prefs::GetInt(keys::kSelectedLevel, 1));
  if (levelLabel) levelLabel->SetText(lang == 0 ? "Level " + Num(level) : Num(level));
  // Even steps show the label and odd steps hide it, one every half second: on at 0.5, off at 1.0,
  // and so on until the last step, i = 5, leaves it hidden at 3.0 seconds.
  for (int i = 0; i < 6; ++i) {
    co_await engine::WaitForSeconds(0.5);
    // A pause in this very frame has already cleared the banners; a blink must not
    // bring this one back under the pause panel's title.
    if (levelLabel) levelLabel->object().SetActive(i % 2 == 0 && engine::Time::timeScale() != 0.0f);
  }
}

// Sets the picture in either case, but shows the hand only while the start overlay is active. The
// help sequence may still be running after the overlay closes, and this keeps it from bringing the
// hands back over the play buttons.
void MenuManager::Hand(engine::Image* img, const engine::SpriteRef& s, bool visible) {
  if (!img) return;
  img->SetSprite(s);
  img->object().SetActive(visible && MainScreen && MainScreen->activeSelf());
}

// One round of the demo: a jump press with the left hand, then three shots with the right, about
// 5.75 seconds in all. Inputs are sent with the Demo source, and presses only while the overlay is
// active, so a round that outlives the overlay does not act in the real attempt.
engine::Co MenuManager::AnimateHelp() {
  auto mainActive = [this] { return MainScreen && MainScreen->activeSelf(); };
  co_await engine::WaitForSeconds(2);
  Hand(leftHand.Get(), handRelease, true);
  co_await engine::WaitForSeconds(0.5);
  Hand(leftHand.Get(), handPressed, true);
  CallControls("JumpButtonPressed");
  if (mainActive()) Intents::Press(Intent::Jump, IntentSource::Demo);
  co_await engine::WaitForSeconds(0.5);
  // The overlay is tested again after each wait, since the attempt can start in between.
  if (mainActive()) Intents::Release(Intent::Jump, IntentSource::Demo);
  Hand(leftHand.Get(), handRelease, true);
  CallControls("JumpButtonReleased");
  co_await engine::WaitForSeconds(1);
  Hand(leftHand.Get(), handRelease, false);
  Hand(rightHand.Get(), handRelease, true);
  co_await engine::WaitForSeconds(0.25);
  // Odd steps 5, 7 and 9 press the shoot button, even steps 6, 8 and 10 release it. The last
  // release holds for a full second before the hand goes away.
  for (int step = 5; step <= 10; ++step) {
    if (step % 2 == 1) {
      Hand(rightHand.Get(), handPressed, true);
      if (shootButton) shootButton->SetSprite(shootPressed);
      if (mainActive()) Intents::Press(Intent::Fire, IntentSource::Demo);
      co_await engine::WaitForSeconds(0.1);
    } else {
      Hand(rightHand.Get(), handRelease, true);
      if (shootButton) shootButton->SetSprite(shootRelease);
      co_await engine::WaitForSeconds(step == 10 ? 1.0 : 0.1);
    }
  }
  Hand(rightHand.Get(), handRelease, false);
  // The demo repeats by starting a fresh coroutine under the same name, which ShowMenu uses to
  // stop it. Once the overlay is gone, the chain ends here.
  if (mainActive()) StartCoroutine(AnimateHelp(), "AnimateHelp");
}

engine::Co MenuManager::LerpTheFillAmount(float endTime) {
  co_await engine::WaitForSeconds(0.1);
  double start = engine::Time::time();
  while (engine::Time::time() < start + endTime) {
    if (healthFg && healthKnown_) {
      float t = (endTime + 1.5f) * engine::Time::deltaTime();
      healthFg->SetFillAmount(engine::Lerp(healthFg->fillAmount, healthTarget_, t));
    }
    co_await engine::NextFrame();
  }
}

engine::Co MenuManager::ShowAfter(Object* panel, float seconds) {
  // The panel is held through a handle, not the raw pointer, because it may be destroyed during
  // the wait.
  engine::Handle<Object> h(panel);
  co_await engine::WaitForSeconds(seconds);
  if (h) h->SetActive(true);
}

// ------------------------------------------------------------------ HUD

void MenuManager::SetCoinsLabel(int coins) {
  if (coinsLabel) coinsLabel->SetText(Num(coins));
}

// Two banners share this entry. For a power, num is an index into the power names; for a win, it
// is the multiplier applied to the level's stars.
void MenuManager::SetPowerName(int num, bool isWin) {
  if (!isWin) {
    if (powerText && num >= 0 && num < static_cast<int>(Power::powerName.size())) {
      powerText->SetText(Power::powerName[static_cast<size_t>(num)]);
      powerText->object().SetActive(true);
      powerText->object().SetLocalScale({5, 5});
      engine::Tween::Scale(&powerText->object(), {1, 1}, 1).SetEase(engine::Ease::OutBack);
    }
    if (engine::Component* cam = FindLive("CameraFollow")) {
      if (const engine::FieldInfo* f = cam->type().FindField("effect"))
        if (Object* fx = f->get(*cam).AsObject()) {
          // Switching off and on again makes the effect start over even when it is still active
          // from the previous power.
          fx->SetActive(false);
          fx->SetActive(true);
        }
      engine::Tween::ShakeRotation(cam->gameObject(), 1, 1).SetEase(engine::Ease::Linear);
    }
    return;
  }
  if (finishScrText) {
    finishScrText->object().SetActive(true);
    // Must be written before the stars are multiplied: with 20 stars and num 3 the banner reads
    // "20X3", and the stars then become 60, which is the amount the collect buttons pay from.
    finishScrText->SetText(Num(GameManager::Stars()) + "X" + Num(num));
  }
  GameManager::SetStars(GameManager::Stars() * num);
  if (finishScrText) {
    finishScrText->object().SetLocalScale({5, 5});
    engine::Tween::Scale(&finishScrText->object(), {1, 1}, 1).SetEase(engine::Ease::OutBack);
  }
}

// ------------------------------------------------------------------ results

void MenuManager::ShowLevelComplete() {
  ++levelCompleteShown;
  if (Promo()) Promo()->ShowAd(Promo()->gameWonTransform.Get());
  GameBridge::LaunchAdInterstitial();
  Analytics::Progression(GAProgressionStatus::Complete, "Completed_Level_" + Num(levelNum));
  engine::Log("GA_LC " + Num(levelNum));
  Analytics::LogEvent(an::kLevelEnd, {{an::kLevelName, "Level-" + Num(levelNum)}, {an::kSuccess, int64_t{1}}});
  StartCoroutine(ShowAfter(LevelComplete.Get(), 0.1f), "ShowLevelComplete");
  CheckNetConnection();
  Haptics::Success();
}

void MenuManager::ShowGameOver() {
  ++gameOverShown;
  ++continousDeathCount;
  // The count is static and so lasts across scene reloads until NextLevel clears it. The first
  // failure offers double coins; from the second in a row, the skip button takes its place.
  bool firstFailure = continousDeathCount < 2;
  SetActive(doubleScoreButton, firstFailure);
  SetActive(skipButton, !firstFailure);
  StartCoroutine(ShowAfter(GameOver.Get(), 1.0f), "ShowGameOver");
  // The interstitial is requested 0.1 seconds before the panel opens. Invoke finds the method by
  // this string.
  Invoke("LaunchAd", 0.9);
  if (Promo()) Promo()->ShowAd(Promo()->gameLostTransform.Get());
  Analytics::Progression(GAProgressionStatus::Fail, "Failed_Level_" + Num(levelNum));
  Analytics::LogEvent(an::kLevelUp, {{an::kCharacter, "continousDeathCount=" + Num(continousDeathCount)},
                                      {an::kLevel, int64_t{levelNum}}});
  engine::Log("NewProgressionEvent");
  CheckNetConnection();
  Haptics::Heavy();
}

// ------------------------------------------------------------------ buttons

void MenuManager::Pause() {
  // Any scale other than exactly 1 takes the resume branch, so code that slows time would make
  // this button resume instead of pause.
  if (engine::Time::timeScale() == 1.0f) {
    // The banners would show through the panel's title; they come back on resume.
    hiddenForPause_.clear();
    // Only banners visible right now are remembered, so resuming does not reveal one that was
    // already hidden.
    for (engine::Text* t : {levelLabel.Get(), powerText.Get(), finishScrText.Get()})
      if (t && t->object().activeSelf()) {
        t->object().SetActive(false);
        hiddenForPause_.emplace_back(&t->object());
      }
    SetActive(GamePause, true);
    engine::Time::SetTimeScale(0);
    GameManager::SetCurrentState(GameState::Pause);
    if (SoundManager::instance) SoundManager::instance->PauseGameMusic();
    if (Promo()) Promo()->ShowAd(Promo()->gamePauseTransform.Get());
  } else {
    SetActive(GamePause, false);
    for (auto& h : hiddenForPause_) SetActive(h, true);
    hiddenForPause_.clear();
    engine::Time::SetTimeScale(1);
    if (SoundManager::instance) SoundManager::instance->ResumeGameMusic();
    GameManager::SetCurrentState(GameState::Playing);
    if (Promo()) Promo()->HideAd();
  }
}

void MenuManager::LoadWithOverlay(const std::string& scene) {
  SetActive(Loading, true);
  object().world().LoadScene(scene);
}

void MenuManager::Restart() {
  GlobalValue::checkpoint = false;
  GlobalValue::isUsingJetpack = false;
  if (Promo()) Promo()->HideAd();
  // Reached from the pause panel too, where the scale is 0; it must be back at 1 or the reloaded
  // level would start frozen.
  engine::Time::SetTimeScale(1);
  SetActive(Loading, true);
  auto& w = object().world();
  w.LoadScene(w.ActiveScene().buildIndex);
}

void MenuManager::MainMenu() {
  GlobalValue::checkpoint = false;
  GlobalValue::isUsingJetpack = false;
  engine::Time::SetTimeScale(1);
  LoadWithOverlay("Menu");
}

// The player's way to the map: canSelectLevel is true here, while LoadLevelProgressScene opens the
// same scene with it false.
void MenuManager::MissionManager() {
  HidePromoAd();
  SetActive(Loading, true);
  GlobalValue::canSelectLevel = true;
  object().world().LoadScene("MissionManager_1");
}

// The help demo stops while a menu covers the overlay, and HideMenu starts it again from its first
// wait. The two calls belong in pairs, as they also set and clear MenuButtonsClicked.
void MenuManager::ShowMenu(Object* menu) {
  StopCoroutine("AnimateHelp");
  if (menu) menu->SetActive(true);
  AppPromoCanvas::MenuButtonsClicked = true;
  HidePromoAd();
}

void MenuManager::HideMenu(Object* menu) {
  StartCoroutine(AnimateHelp(), "AnimateHelp");
  if (menu) menu->SetActive(false);
  AppPromoCanvas::MenuButtonsClicked = false;
  if (Promo()) Promo()->ShowAd();
}

// Leaves the help demo running, unlike ShowMenu, so HideSettingMenu has nothing to restart.
void MenuManager::ShowSettingMenu() {
  SetActive(settingAlert, true);
  AppPromoCanvas::MenuButtonsClicked = true;
  HidePromoAd();
}

void MenuManager::HideSettingMenu() {
  AppPromoCanvas::MenuButtonsClicked = false;
  SetActive(settingAlert, false);
  if (Promo()) Promo()->ShowAd();
}

void MenuManager::UpdateHealth() { StartCoroutine(LerpTheFillAmount(1), "LerpTheFillAmount"); }

// Hides the power banner only; the manager stays active.
void MenuManager::DisableSelf() {
  if (powerText) powerText->object().SetActive(false);
}

void MenuManager::HidePromoAd() {
  if (Promo()) Promo()->HideAd();
}

// Kept as a method of its own so that ShowGameOver can delay it by name.
void MenuManager::LaunchAd() { GameBridge::LaunchAdInterstitial(); }

CD_REGISTER_COMPONENT(MenuManager, "MenuManager") {
  r.Field("MainScreen", &MenuManager::MainScreen);
  r.Field("Shop", &MenuManager::Shop);
  r.Field("UI", &MenuManager::UI);
  r.Field("Controller", &MenuManager::Controller);
  r.Field("LevelComplete", &MenuManager::LevelComplete);
  r.Field("GameOver", &MenuManager::GameOver);
  r.Field("GamePause", &MenuManager::GamePause);
  r.Field("Loading", &MenuManager::Loading);
  r.Field("coinsParticleEffect", &MenuManager::coinsParticleEffect);
  r.Field("coinsLabel", &MenuManager::coinsLabel);
  r.Field("levelLabel", &MenuManager::levelLabel);
  r.Field("leftHand", &MenuManager::leftHand);
  r.Field("rightHand", &MenuManager::rightHand);
  r.Field("handRelease", &MenuManager::handRelease);
  r.Field("handPressed", &MenuManager::handPressed);
  r.Field("shootButton", &MenuManager::shootButton);
  r.Field("shootRelease", &MenuManager::shootRelease);
  r.Field("shootPressed", &MenuManager::shootPressed);
  r.Field("healthFg", &MenuManager::healthFg);
  r.Field("doubleScoreButton", &MenuManager::doubleScoreButton);
  r.Field("skipButton", &MenuManager::skipButton);
  r.Field("settingAlert", &MenuManager::settingAlert);
  r.Field("rewardButtons", &MenuManager::rewardButtons);
  r.Field("powerText", &MenuManager::powerText);
  r.Field("finishScrText", &MenuManager::finishScrText);
  r.Method("ShowLevelComplete", &MenuManager::ShowLevelComplete);
  r.Method("ShowGameOver", &MenuManager::ShowGameOver);
  r.Method("LerpTheFillAmount", &MenuManager::LerpTheFillAmount);
  r.Method("Pause", &MenuManager::Pause);
  // The cast picks the overload without arguments; the one taking a collect type is registered
  // with the reward methods.
  r.Method("Restart", static_cast<void (MenuManager::*)()>(&MenuManager::Restart));
  r.Method("MainMenu", &MenuManager::MainMenu);
  r.Method("MissionManager", &MenuManager::MissionManager);
  r.Method("ShowMenu", &MenuManager::ShowMenu);
  r.Method("HideMenu", &MenuManager::HideMenu);
  r.Method("ShowSettingMenu", &MenuManager::ShowSettingMenu);
  r.Method("HideSettingMenu", &MenuManager::HideSettingMenu);
  r.Method("UpdateHealth", &MenuManager::UpdateHealth);
  r.Method("DisableSelf", &MenuManager::DisableSelf);
  r.Method("HidePromoAd", &MenuManager::HidePromoAd);
  r.Method("LaunchAd", &MenuManager::LaunchAd);
  r.Method("TapToStartDown", &MenuManager::TapToStartDown);
  r.Method("TapToStartUp", &MenuManager::TapToStartUp);
  r.Method("AnimateHelp", &MenuManager::AnimateHelp);
  r.Method("BlinkevelLabel", &MenuManager::BlinkevelLabel);
}

}  // namespace game
