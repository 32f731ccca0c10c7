/*
 * Runs one attempt at a level. Awake publishes the shared instance, Start finds the character and
 * begins a coroutine that snapshots the counters a frame later, and the first Play puts that
 * snapshot back before the character runs. GameSuccess and GameOver close the attempt and tell
 * subscribers through OnAttemptEnded. Score, coins, hearts and bullets live in the instance, so
 * their static accessors read 0 and ignore writes without one, while bests and unlocked levels
 * live in the preferences.
 */
#include "game/core/game_manager.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/report_hooks.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/global_value.h"
#include "game/core/level_numbers.h"
#include "game/core/sound_manager.h"
#include "game/core/store_keys.h"
#include "game/promo/app_promo_canvas.h"
#include "game/services/ad_manager.h"

#include <algorithm>

namespace game {

using engine::Prefs;

const char* GameStateName(GameState s) {
  switch (s) {
    case GameState::Menu: return "Menu";
    case GameState::Playing: return "Playing";
    case GameState::Pause: return "Pause";
  }
  return "Menu";
}

void GameManager::Awake() {
  instance = this;
  stopControl = 0;
  if (!AdManager::instance) object().world().LoadScene("Essential", engine::LoadMode::kAdditive);
}

void GameManager::Start() {
  state = GameState::Menu;
  // The handle holds a Component, so the interface found here is cast across to it; player() casts
  // back.
  player_ = dynamic_cast<engine::Component*>(object().world().FindObjectOfType<AttemptCharacter>());
  if (SoundManager::instance) SoundManager::instance->ResumeGameMusic();
  StartCoroutine(KeepStartCounters(), "KeepStartCounters");
}

engine::Co GameManager::KeepStartCounters() {
  // A frame on, the checkpoint has restored its snapshot, whatever the order of the starts.
  co_await engine::NextFrame();
  // If Play came first, the counters already belong to the running attempt, so no snapshot is
  // taken and Play has restored nothing.
  if (started_) co_return;
  AttemptCharacter* p = player();
  start_ = {score_, stars_, heart_, bullets, p ? p->Health() : 0};
  haveStart_ = true;
}

void GameManager::OnDestroy() {
  // Clears the pointer only if it is still this manager's, so a newer manager that has already
  // taken over in Awake stays published.
  if (instance == this) instance = nullptr;
}

void GameManager::Play() {
  if (AppPromoCanvas::instance) AppPromoCanvas::instance->HideAd();
  AppPromoTransform::isAdActive = false;
  // Only the first Play restores the counters; a later call must not undo what the attempt has
  // earned or spent.
  if (!started_ && haveStart_) {
    score_ = start_.score;
    stars_ = start_.stars;
    heart_ = start_.heart;
    bullets = start_.bullets;
    // Health is written and announced only when it differs from the snapshot, so an unchanged
    // value raises no event.
    if (AttemptCharacter* p = player(); p && p->Health() != start_.health) {
      p->SetHealth(start_.health);
      AnnounceHealth(p->Health(), p->FullHealth());
    }
  }
  started_ = true;
  state = GameState::Playing;
  if (AttemptCharacter* p = player()) p->Play();
  // Raised last, so subscribers already see the Playing state and the restored counters.
  OnAttemptStarted.Raise();
}

AttemptCharacter* GameManager::player() const { return dynamic_cast<AttemptCharacter*>(player_.Get()); }

void GameManager::GameSuccess() {
  state = GameState::Menu;
  // Winning level 5 with 5 as the highest unlocks 6; replaying level 3 then changes nothing.
  if (GlobalValue::levelPlaying >= HighestLevel()) SetHighestLevel(GlobalValue::levelPlaying + 1);
  // Stars are looked at only on a new best score, and each branch can only raise the stored count.
  // With thresholds 100, 500 and 1000, a new best of 600 turns one stored star into two, but
  // leaves three alone.
  if (score_ > Best()) {
    SetBest(score_);
    if (score_ >= star3 && BestStars() < 3) SetBestStars(3);
    else if (score_ >= star2 && BestStars() < 2) SetBestStars(2);
    else if (score_ >= star1 && BestStars() <= 0) SetBestStars(1);
  }
  // The results are stored before this, so a subscriber that reads the best score or stars gets
  // the new ones.
  OnAttemptEnded.Raise(true);
  if (SoundManager::instance) SoundManager::instance->PauseGameMusic();
  if (isFinishWorld) {
    int reached = Prefs::GetInt(keys::kWorldReached, 1);
    // Moves on only from the furthest world reached, so finishing an earlier world again does not
    // advance it.
    if (reached == GlobalValue::worldPlaying) Prefs::SetInt(keys::kWorldReached, reached + 1);
  }
}

void GameManager::GameOver() {
  // Lets a loss count once: the state leaves Playing on the next line, so a second call, or one
  // after a win, does nothing.
  if (state != GameState::Playing) return;
  state = GameState::Menu;
  OnAttemptEnded.Raise(false);
  if (SoundManager::instance) SoundManager::PlaySfx(soundFail, 0.5f);
  if (AttemptCharacter* p = player()) p->Dead();
  stopControl = 2;
  if (SoundManager::instance) SoundManager::instance->PauseGameMusic();
}

engine::Co GameManager::Restartcheckpoint(float time) {
  co_await engine::WaitForSeconds(time);
  // The world is asked for its active scene after the wait, so the scene reloaded is the one
  // active by then.
  auto& w = object().world();
  w.LoadScene(w.ActiveScene().buildIndex);
}

void GameManager::AwardCoin() {
  SetStars(Stars() + 1);
  SetScore(Score() + 10);
  // Announced after both counters are set, so a subscriber reading the score sees the new value
  // too.
  AnnounceCoins();
}

// ---------------------------------------------------------------- accessors

int GameManager::Score() { return instance ? instance->score_ : 0; }
void GameManager::SetScore(int v) {
  if (instance) instance->score_ = v;
}
int GameManager::Stars() { return instance ? instance->stars_ : 0; }
void GameManager::SetStars(int v) {
  if (instance) instance->stars_ = v;
}
int GameManager::Hearts() { return instance ? instance->heart_ : 0; }
void GameManager::SetHearts(int v) {
  // A gain past the limit is dropped: 9 is stored as 7, and -1 as 0.
  if (instance) instance->heart_ = std::clamp(v, 0, 7);
}
int GameManager::Bullets() { return instance ? instance->bullets : 0; }
void GameManager::SetBullets(int v) {
  if (instance) instance->bullets = v;
}
int GameManager::Best() { return Prefs::GetInt(BestKey(GlobalValue::worldPlaying, GlobalValue::levelPlaying), 0); }
void GameManager::SetBest(int v) { Prefs::SetInt(BestKey(GlobalValue::worldPlaying, GlobalValue::levelPlaying), v); }
int GameManager::BestStars() {
  return Prefs::GetInt(StarsKey(GlobalValue::worldPlaying, GlobalValue::levelPlaying), 0);
}
void GameManager::SetBestStars(int v) {
  Prefs::SetInt(StarsKey(GlobalValue::worldPlaying, GlobalValue::levelPlaying), v);
}
int GameManager::HighestLevel() { return Prefs::GetInt(HighestLevelKey(GlobalValue::worldPlaying), 1); }
void GameManager::SetHighestLevel(int v) { Prefs::SetInt(HighestLevelKey(GlobalValue::worldPlaying), v); }
int GameManager::SelectedLevel() { return Prefs::GetInt(keys::kSelectedLevel, 1); }
GameState GameManager::CurrentState() { return instance ? instance->state : GameState::Menu; }
// A zero time scale counts as paused whatever the state says.
bool GameManager::IsPaused() { return CurrentState() == GameState::Pause || engine::Time::timeScale() == 0; }
void GameManager::SetCurrentState(GameState s) {
  if (instance) instance->state = s;
}

CD_REGISTER_COMPONENT(GameManager, "GameManager") {
  r.Field("LevelNumber", &GameManager::LevelNumber);
  r.Field("isFinishWorld", &GameManager::isFinishWorld);
  r.Field("bullets", &GameManager::bullets);
  r.Field("star1", &GameManager::star1);
  r.Field("star2", &GameManager::star2);
  r.Field("star3", &GameManager::star3);
  r.Field("soundSuccess", &GameManager::soundSuccess);
  r.Field("soundFail", &GameManager::soundFail);
  r.Method("Play", &GameManager::Play);
  r.Method("GameSuccess", &GameManager::GameSuccess);
  r.Method("GameOver", &GameManager::GameOver);
  r.Method("Restartcheckpoint", &GameManager::Restartcheckpoint);
}

namespace {
// The run report's "game" entry.
[[maybe_unused]] const bool reportHook = [] {
  // The lambda looks the manager up at each call, because it is installed during static
  // initialization, before any manager exists; with none, the entry is null.
  engine::ReportHooks::game = []() -> nlohmann::json {
    GameManager* gm = GameManager::instance;
    if (!gm) return nullptr;
    return {{"state", GameStateName(gm->state)}, {"score", GameManager::Score()}, {"stars", GameManager::Stars()},
            {"hearts", GameManager::Hearts()},  {"bullets", GameManager::Bullets()},
            {"stopControl", gm->stopControl}};
  };
  return true;
}();
}  // namespace

}  // namespace game
