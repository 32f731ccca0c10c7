// The game manager's rules: stars and best score, highest level and world,
// game over only while playing, the hearts clamp; what an attempt asks of the
// character and tells the others.
#include "engine/object/world.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/frontend/menu_manager.h"
#include "game/player/player_controller.h"
#include "game/services/ad_manager.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Prefs;

// Runs the manager in a small world with a menu, a character and an ad service, and judges it by
// what is left in Prefs, in the menu's counters and in its own state. Most tests drive an attempt
// through Play, SetScore and GameSuccess or GameOver. The stored results belong to the world and
// level in GlobalValue, so a test picks its keys by setting those first. The last test builds its
// own world around a bare character, to check the interface and the order of the notices.
class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    // A services object, so the manager does not ask for the services scene.
    world.CreateObject("Ads")->AddComponent<AdManager>();
    menus = world.CreateObject("Menus")->AddComponent<MenuManager>();
    player = world.CreateObject("Player")->AddComponent<PlayerController>();
    gm = world.CreateObject("GM")->AddComponent<GameManager>();
    world.Frame(1.0 / 60);  // Start: state Menu, player found
  }
  void TearDown() override { world.Clear(); }
  // Plays one whole attempt that ends in success. It may be called repeatedly on the same manager,
  // and what an earlier win stored then counts against the next one.
  void Win(int score) {
    gm->Play();
    GameManager::SetScore(score);
    gm->GameSuccess();
  }
  engine::World world;
  // These point at components of objects in the world, so they hold only until those objects are
  // destroyed or the world is cleared.
  GameManager* gm = nullptr;
  MenuManager* menus = nullptr;
  PlayerController* player = nullptr;
};

TEST_F(GameManagerTest, FinalScoreEarnsStarsByThreshold) {
  struct Case { int score, stars; } cases[] = {{99, 0}, {100, 1}, {499, 1}, {500, 2}, {999, 2}, {1000, 3}, {5000, 3}};
  for (auto c : cases) {
    // With no best left from the case before, the outcome depends on this score alone.
    Prefs::DeleteAll();
    Win(c.score);
    EXPECT_EQ(GameManager::BestStars(), c.stars) << c.score;
    // The default of -1 tells a missing key from a stored 0: a score of 99 must leave no key at
    // all, while 100 stores 1.
    EXPECT_EQ(Prefs::GetInt("World11stars", -1), c.score >= 100 ? c.stars : -1) << "no stars key below one star";
  }
}

TEST_F(GameManagerTest, BestScoreOnlyRisesAndStarsFollowIt) {
  GlobalValue::worldPlaying = 1;
  GlobalValue::levelPlaying = 12;
  Win(0);
  EXPECT_FALSE(Prefs::HasKey("World112best")) << "0 does not beat the missing best of 0";
  EXPECT_FALSE(Prefs::HasKey("World112stars"));
  EXPECT_EQ(Prefs::GetInt("World1HighestLevel"), 13) << "the highest level is raised anyway";

  // A best of 400 with one star is planted, so 600 beats it and earns the second star. The 550
  // after it falls short of 600 and leaves the best alone.
  Prefs::SetInt("World112best", 400);
  Prefs::SetInt("World112stars", 1);
  Win(600);
  EXPECT_EQ(Prefs::GetInt("World112best"), 600);
  EXPECT_EQ(Prefs::GetInt("World112stars"), 2);
  Win(550);
  EXPECT_EQ(Prefs::GetInt("World112best"), 600);
  Win(600);
  EXPECT_EQ(Prefs::GetInt("World112stars"), 2) << "an equal score changes nothing";
  // Three stars are planted by hand above what the score is worth: 700 is a new best but earns
  // only two, so the stored three must survive.
  Prefs::SetInt("World112stars", 3);
  Win(700);
  EXPECT_EQ(Prefs::GetInt("World112stars"), 3) << "stars are never lowered";
  // The menu is shown for each of the five wins (0, 600, 550, 600 and 700), whether or not a
  // record fell.
  EXPECT_EQ(menus->levelCompleteShown, 5);
}

TEST_F(GameManagerTest, HighestLevelAndWorldReached) {
  GlobalValue::levelPlaying = 5;
  Prefs::SetInt("World1HighestLevel", 5);
  Win(10);
  EXPECT_EQ(GameManager::HighestLevel(), 6);
  // Winning level 3 would open level 4, which is below the 6 already reached, so the stored value
  // stays.
  GlobalValue::levelPlaying = 3;
  Win(10);
  EXPECT_EQ(GameManager::HighestLevel(), 6);

  // Winning a world's last level opens the next world. The second win gives 2 again and not 3, so
  // the value follows the world played and does not count wins.
  gm->isFinishWorld = true;
  Win(10);
  EXPECT_EQ(Prefs::GetInt("WorldReached"), 2);
  Win(10);
  EXPECT_EQ(Prefs::GetInt("WorldReached"), 2) << "replaying an earlier world's last level opens nothing";
}

TEST_F(GameManagerTest, GameOverActsOnlyWhilePlaying) {
  gm->GameOver();
  EXPECT_EQ(menus->gameOverShown, 0) << "before play";
  gm->Play();
  EXPECT_TRUE(player->play());
  // The state is set directly, so that only the manager's own check of it can stop the game over.
  gm->state = GameState::Pause;
  gm->GameOver();
  EXPECT_EQ(menus->gameOverShown, 0) << "during the pause";
  gm->state = GameState::Playing;
  gm->GameOver();
  // The first call has already moved the state to Menu, so this second one must be ignored and the
  // menu's count stays at 1.
  gm->GameOver();
  EXPECT_EQ(menus->gameOverShown, 1);
  EXPECT_EQ(gm->state, GameState::Menu);
  EXPECT_EQ(gm->stopControl, 2);
  EXPECT_TRUE(player->die);
}

TEST_F(GameManagerTest, HeartsAreClampedOnEveryWrite) {
  EXPECT_EQ(GameManager::Hearts(), 5);
  // From 5, the steps give 6, then 7, then an 8 that is cut back to 7. The later writes try a jump
  // past the top and one below zero.
  for (int i = 0; i < 3; ++i) GameManager::SetHearts(GameManager::Hearts() + 1);
  EXPECT_EQ(GameManager::Hearts(), 7);
  GameManager::SetHearts(9);
  EXPECT_EQ(GameManager::Hearts(), 7);
  GameManager::SetHearts(-2);
  EXPECT_EQ(GameManager::Hearts(), 0);
}

TEST_F(GameManagerTest, StoredAccessorsWorkWithoutAManager) {
  // The accessors are static and read the stored values, so they must answer when no manager
  // exists. World 1 and level 1 are still selected, hence the key World11best below.
  world.Destroy(gm->gameObject());
  world.Frame(1.0 / 60);
  ASSERT_EQ(GameManager::instance, nullptr);
  EXPECT_EQ(GameManager::SelectedLevel(), 1);
  EXPECT_EQ(GameManager::HighestLevel(), 1);
  GameManager::SetBest(77);
  EXPECT_EQ(Prefs::GetInt("World11best"), 77);
  EXPECT_EQ(GameManager::Score(), 0);
}

// A stand-in character: the manager needs nothing of it beyond the interface.
class StandIn : public engine::Component, public AttemptCharacter {
 public:
  int health = 3;
  int played = 0;
  static inline int died = 0;  // read after the stand-in is gone
  int Health() const override { return health; }
  float FullHealth() const override { return 3; }
  // Stores the value unclamped, so the test sees exactly what the manager wrote.
  void SetHealth(int h) override { health = h; }
  void Play() override { ++played; }
  void Dead() override { ++died; }
};

TEST(GameManagerAttempt, StartsAndEndsTheCharacterAndTellsTheOthersInOrder) {
  testsupport::FreshGame();
  // The counter is static and would otherwise carry over from an earlier run in the same process.
  StandIn::died = 0;
  engine::World world;
  world.CreateObject("Ads")->AddComponent<AdManager>();
  engine::Object* body = world.CreateObject("Character");
  auto* character = body->AddComponent<StandIn>();
  auto* gm = world.CreateObject("GM")->AddComponent<GameManager>();
  world.Frame(1.0 / 60);
  world.Frame(1.0 / 60);  // the start counters are kept a frame on
  std::vector<std::string> heard;
  // The address of heard is the key under which both listeners are removed at the end. They
  // capture locals by reference, so they must not outlive this test.
  GameManager::OnHealthChanged.Add(&heard, [&](int h, float) { heard.push_back("health " + std::to_string(h)); });
  bool playingWhenHeard = false;
  GameManager::OnAttemptStarted.Add(&heard, [&] {
    heard.emplace_back("started");
    // The state is sampled inside the callback, which proves it was already Playing when the
    // notice went out and not merely by the time Play returned.
    playingWhenHeard = gm->state == GameState::Playing;
  });

  character->health = 1;  // the start overlay's demonstration ran into something
  gm->Play();
  EXPECT_EQ(character->played, 1);
  EXPECT_EQ(character->health, 3) << "the attempt starts with the health the level handed it";
  EXPECT_EQ(heard, (std::vector<std::string>{"health 3", "started"}));
  EXPECT_TRUE(playingWhenHeard);
  gm->GameOver();
  EXPECT_EQ(StandIn::died, 1);

  // The game over above left the state in Menu. Without this line the last GameOver would be
  // ignored for that reason and would prove nothing about the missing character.
  gm->state = GameState::Playing;
  world.Destroy(body);
  world.Frame(1.0 / 60);
  EXPECT_EQ(gm->player(), nullptr) << "a character that is gone reads as gone";
  gm->GameOver();
  EXPECT_EQ(StandIn::died, 1);
  GameManager::OnHealthChanged.Remove(&heard);
  GameManager::OnAttemptStarted.Remove(&heard);
  world.Clear();
}

}  // namespace
}  // namespace game
