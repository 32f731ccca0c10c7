#pragma once
// The level's game manager: the attempt's counters, state and control lock,
// the star thresholds, and the ends of an attempt (success, game over).
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/time/coroutine.h"
#include "game/core/attempt_character.h"
#include "game/core/game_state.h"
#include "game/services/notification.h"

namespace game {

class GameManager : public engine::Component {
 public:
  // ---- set in the scene ----
  int LevelNumber = 0;
  bool isFinishWorld = false;
  int bullets = 10;
  int star1 = 100;
  int star2 = 500;
  int star3 = 1000;
  engine::AudioClipRef soundSuccess;
  engine::AudioClipRef soundFail;

  static inline GameManager* instance = nullptr;
  /// 0: all commands; 1: jumps ignored; 2: jumps and shots ignored.
  int stopControl = 0;
  GameState state = GameState::Menu;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Starts the attempt (first jump or shoot command), then raises OnAttemptStarted.
  void Play();
  /// Ends the attempt as won: stores the results, opens the level-complete panel.
  void GameSuccess();
  /// Ends the attempt as lost; ignored unless playing.
  void GameOver();
  /// Reloads the active scene after `time` game seconds (checkpoint kept).
  engine::Co Restartcheckpoint(float time);

  // ---- what the attempt tells the HUD and the menus ----
  // Raised on the main thread where it happens; subscribers react at once, in
  // the order they subscribed, so none of them calls the others.
  /// The attempt started: the character runs, the start overlay gives way to the HUD.
  static inline Notification<> OnAttemptStarted;
  /// The attempt ended; true when it was won.
  static inline Notification<bool> OnAttemptEnded;
  /// The coin counter changed; the count now.
  static inline Notification<int> OnCoinsChanged;
  /// The player's health changed: health now and full health.
  static inline Notification<int, float> OnHealthChanged;
  /// One coin for the attempt: coins and score go up, the HUD hears of it.
  static void AwardCoin();
  /// Tells the HUD the coin count as it stands (a player entering the level).
  static void AnnounceCoins() { OnCoinsChanged.Raise(Stars()); }
  /// Tells the HUD the player's health.
  static void AnnounceHealth(int health, float fullHealth) { OnHealthChanged.Raise(health, fullHealth); }

  // ---- static accessors ----
  static int Score();
  static void SetScore(int v);
  static int Stars();
  static void SetStars(int v);
  static int Hearts();
  /// Stored clamped to 0..7.
  static void SetHearts(int v);
  static int Bullets();
  static void SetBullets(int v);
  static int Best();
  static void SetBest(int v);
  static int BestStars();
  static void SetBestStars(int v);
  static int HighestLevel();
  static void SetHighestLevel(int v);
  static int SelectedLevel();
  static GameState CurrentState();
  static void SetCurrentState(GameState s);
  /// The pause panel is up (state Pause, time frozen): player commands wait.
  static bool IsPaused();

  /// The character of the attempt (the first one active at start-up), or nullptr once it is gone.
  AttemptCharacter* player() const;

 private:
  // What the level (or the checkpoint) handed the attempt, kept once every
  // start-up has run; the start overlay's demonstration spends nothing of it.
  struct StartCounters {
    int score, stars, heart, bullets, health;
  };
  engine::Co KeepStartCounters();
  bool started_ = false;
  bool haveStart_ = false;
  StartCounters start_{};

  int score_ = 0;
  int stars_ = 0;
  int heart_ = 5;
  engine::Handle<engine::Component> player_;  // an AttemptCharacter
};

}  // namespace game
