/*
 * Fills the labels of the two result panels and plays the level-complete reveal. Awake hides the
 * buttons and stars, then Start writes the texts, shows Next and launches the Reveal coroutine.
 * Reveal turns on the earned stars one at a time, counts the coins up, and shows Menu and Restart
 * last, so those two stay hidden until the whole sequence has run. Score, star thresholds and the
 * coin total come from GameManager, and Reveal reads them before its first wait.
 */
#include "game/frontend/result_panels.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/level_numbers.h"
#include "game/core/sound_manager.h"
#include "game/core/store_keys.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
void Show(const engine::Handle<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}
std::string Coins(int n) { return std::to_string(n) + "$"; }
}  // namespace

// Tests the highest threshold first, so the three must rise from star1 to star3. Reaching one
// exactly counts: with 100, 200 and 300, a score of 200 earns 2 stars.
int Menu_Complete::StarsFor(int score, int star1, int star2, int star3) {
  if (score >= star3) return 3;
  if (score >= star2) return 2;
  if (score >= star1) return 1;
  return 0;
}

void Menu_Complete::Awake() {
  for (auto* o : {&Menu, &Restart, &Next, &Star1, &Star2, &Star3}) Show(*o, false);
}

void Menu_Complete::Start() {
  if (LevelLabel)
    LevelLabel->SetText("Level " +
                        std::to_string(ShownLevel(object().world(), engine::Prefs::GetInt(keys::kSelectedLevel, 1))) +
                        "\nCompleted");
  if (CoinsLabel) CoinsLabel->SetText(Coins(GameManager::Stars()));
  Show(Next, true);
  StartCoroutine(Reveal(), "Reveal");
}

engine::Co Menu_Complete::Reveal() {
  const int coins = GameManager::Stars();
  int earned = 0;
  // Without a GameManager instance earned stays 0 and the star loop is skipped.
  if (GameManager* gm = GameManager::instance)
    earned = StarsFor(GameManager::Score(), gm->star1, gm->star2, gm->star3);
  if (CoinsLabel) CoinsLabel->SetText(Coins(0));
  co_await engine::WaitForSeconds(0.3);
  engine::Handle<engine::Object>* stars[] = {&Star1, &Star2, &Star3};
  for (int i = 0; i < earned; ++i) {
    if (engine::Object* s = stars[i]->Get()) {
      s->SetActive(true);
      s->SetLocalScale({2.2f, 2.2f});
      engine::Tween::Scale(s, {1, 1}, 0.35f).SetEase(engine::Ease::OutBack);
    }
    // The sound and the pause also run when a star's handle is empty, so the rhythm does not
    // change.
    SoundManager::PlaySfx(starSound);
    co_await engine::WaitForSeconds(starDelay);
  }
  // The count-up ticks about twelve times a second, whatever the total.
  const double start = engine::Time::time();
  int shown = 0, ticks = 0;
  while (shown < coins) {
    co_await engine::NextFrame();
    double t = std::min(1.0, (engine::Time::time() - start) / countSeconds);
    // Halfway values round down: a quarter of the way through, 50 coins show as 12. Once t reaches
    // 1 the exact total is used, which is what ends the loop. A total of 0 never enters it.
    shown = t >= 1 ? coins : static_cast<int>(std::floor(coins * t));
    if (CoinsLabel) CoinsLabel->SetText(Coins(shown));
    int tick = static_cast<int>((engine::Time::time() - start) * 12);
    // A sound plays when a new twelfth of a second has begun, and also on the last step, even if
    // that falls within the same twelfth.
    if (tick > ticks || shown == coins) {
      ticks = tick;
      SoundManager::PlaySfx(coinSound, 0.6f);
    }
  }
  if (CoinsLabel) CoinsLabel->SetText(Coins(coins));
  Show(Menu, true);
  Show(Restart, true);
}

void Menu_GameOver::Start() {
  if (CoinsLabel) CoinsLabel->SetText(Coins(GameManager::Stars()));
}

CD_REGISTER_COMPONENT(Menu_Complete, "Menu_Complete") {
  r.Field("Menu", &Menu_Complete::Menu);
  r.Field("Restart", &Menu_Complete::Restart);
  r.Field("Next", &Menu_Complete::Next);
  r.Field("Star1", &Menu_Complete::Star1);
  r.Field("Star2", &Menu_Complete::Star2);
  r.Field("Star3", &Menu_Complete::Star3);
  r.Field("LevelLabel", &Menu_Complete::LevelLabel);
  r.Field("CoinsLabel", &Menu_Complete::CoinsLabel);
  r.Field("starSound", &Menu_Complete::starSound);
  r.Field("coinSound", &Menu_Complete::coinSound);
  r.Field("starDelay", &Menu_Complete::starDelay);
  r.Field("countSeconds", &Menu_Complete::countSeconds);
  r.Method("Reveal", &Menu_Complete::Reveal);
}

CD_REGISTER_COMPONENT(Menu_GameOver, "Menu_GameOver") { r.Field("CoinsLabel", &Menu_GameOver::CoinsLabel); }

}  // namespace game
