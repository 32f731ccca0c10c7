// The end of a level and the way back into it: the castles' multiplier draw,
// entering a castle and the win three seconds later, the checkpoint snapshot
// across reloads, and the level buttons of the selection screens.
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "game/frontend/hud_counters.h"
#include "game/level/castle.h"
#include "game/level/castle_manager.h"
#include "game/level/check_point.h"
#include "game/level/goal_fixture.h"
#include "game/level/level.h"
#include "support/fresh_game.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace leveltest {
namespace {

using game::Castle;
using game::CastleManager;

// Plays the end of a level and the return to it on a small level built in code, then checks the
// level buttons in a bare world of their own. The castle and checkpoint tests hand their extra
// objects to the base as a scenery function, which has to be set before Load because the scene
// builder calls it on every load. Objects are therefore rebuilt each time, while the snapshot in
// GlobalValue outlives them. Tests set counts and state, teleport the character into a trigger,
// run a frame or more and look at the result.
class GoalTest : public LevelTest {
 protected:
  /// A level with the castle row standing on the ground from x = 20 to 35.
  void LoadWithCastles() {
    scenery = [](engine::World& w) {
      Object* row = w.Instantiate(*engine::Prefabs::Get("CastleRow"), {27.5f, 1.6f}, 0);
      row->SetName("CastleRow");
      Object* hud = w.CreateObject("HUD");
      hud->AddComponent<game::HudCounters>()->coinsLabel = w.CreateObject("Coins", hud)->AddComponent<engine::Text>();
    };
    Load();
  }
  // Looked up on each call, because a load replaces the row and an older pointer would be dead.
  CastleManager* row() { return world.Find("CastleRow")->GetComponent<CastleManager>(); }
  std::vector<Castle*> castles() {
    std::vector<Castle*> out;
    for (auto& h : row()->castles) out.push_back(h.Get());
    return out;
  }
  // The draw decides which castle holds which number, so tests ask by number. Gives null until
  // that number has been drawn, which is why callers run 60 frames first.
  Castle* CastleWith(int multiplier) {
    for (Castle* c : castles())
      if (c->score == multiplier) return c;
    return nullptr;
  }
  /// Puts the character in the castle's doorway.
  void Enter(Castle* c) { MovePlayer(c->object().position() + Vec2{0, 0.4f}); }
};

TEST_F(GoalTest, FiveCastlesHoldOneToFiveOnceEachAndShowThem) {
  for (uint64_t seed : {1, 2, 3, 42, 1234, 99999}) {
    // Seeded before the load, since drawing can begin in the load's own first frame.
    engine::Random::Seed(seed);
    LoadWithCastles();
    // With the frame inside Load this makes four, so at one draw a frame at least one castle must
    // still be without a number.
    Frames(3);
    EXPECT_LT(row()->count(), 5) << "one draw per frame at most";
    Frames(60);
    ASSERT_EQ(row()->count(), 5);
    std::multiset<int> got;
    auto cs = castles();
    for (size_t i = 0; i < cs.size(); ++i) {
      got.insert(cs[i]->score);
      // Signs and castles are matched by index: sign i must show the number held by castle i.
      auto* sign = row()->scoreSpriteRenderer[i].Get();
      ASSERT_NE(sign, nullptr);
      EXPECT_EQ(sign->sprite.name(), "level/sign_" + std::to_string(cs[i]->score)) << "castle " << i;
    }
    EXPECT_EQ(got, (std::multiset<int>{1, 2, 3, 4, 5})) << "seed " << seed;
  }
}

TEST_F(GoalTest, TheRowStandsItsCastlesEvenlyOnItsBottomEdge) {
  LoadWithCastles();
  auto cs = castles();
  ASSERT_EQ(cs.size(), 5u);
  for (size_t i = 0; i < cs.size(); ++i) {
    // Five castles three units wide fill 20 to 35, so their centres run from 21.5 to 33.5.
    EXPECT_NEAR(cs[i]->object().position().x, 20 + 1.5f + 3 * static_cast<float>(i), 1e-4f);
    // The ground's top: its box is centred at -0.65 and is 0.5 high, so -0.65 + 0.25 = -0.4.
    EXPECT_NEAR(cs[i]->object().position().y, -0.4f, 1e-4f);
  }
}

TEST_F(GoalTest, TwelveCoinsIntoCastleThreeReadTwelveXThreeAndMakeThirtySix) {
  LoadWithCastles();
  Frames(60);
  // Standing play keeps the character where Enter puts it; a running one would move on by itself.
  PlayStanding();
  GameManager::SetStars(12);
  GameManager::SetScore(120);
  Enter(CastleWith(3));
  Frames(1);
  ASSERT_NE(finishText(), nullptr);
  EXPECT_EQ(finishText()->GetText(), "12X3");
  EXPECT_TRUE(finishText()->object().activeSelf());
  EXPECT_EQ(GameManager::Stars(), 36);
  EXPECT_EQ(GameManager::Score(), 120) << "the multiplier never touches the score";
  EXPECT_EQ(world.Find("HUD/Coins")->GetComponent<engine::Text>()->GetText(), "36") << "the HUD shows what the player gets";
}

TEST_F(GoalTest, EnteringACastleLocksHidesAndWinsExactlyThreeSecondsLater) {
  LoadWithCastles();
  Frames(60);
  // A real start, unlike the standing play of the other tests, so the lock and the hiding are
  // checked on a running character.
  Play();
  Castle* castle = CastleWith(2);
  Object* light = castle->Light.Get();
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->activeSelf());
  Enter(castle);
  Frames(1);
  EXPECT_EQ(gm()->stopControl, 2);
  EXPECT_FALSE(playerObject().activeSelf());
  EXPECT_TRUE(light->activeSelf());
  EXPECT_TRUE(Castle::isLightActive);
  EXPECT_FALSE(castle->enabled());
  EXPECT_EQ(Count("sfx", "success"), 1) << "the success sound plays at the entry";
  // The animator's state is read one frame after the entry, not in the same frame as the other
  // effects.
  Frames(1);
  EXPECT_EQ(castle->object().GetComponent<engine::Animator>()->CurrentState(), "Closed");

  std::vector<engine::Handle<Object>> fireworks;
  // Starts at 1 for the frame just run after the entry, so the 180 expected below is exactly 3 s
  // at 60 frames a second. The limit of 400 ends the loop if the win never comes.
  int frames = 1;
  while (menus()->levelCompleteShown == 0 && frames < 400) {
    Frames(1);
    ++frames;
    for (Object* r : world.Roots()) {
      if (r->name() != "Fireworks") continue;
      // Each firework is counted once, though it stays a root for many frames. Handles empty when
      // their object goes, so a new firework at a reused address is not mistaken for an old one.
      if (std::any_of(fireworks.begin(), fireworks.end(), [&](auto& h) { return h.Get() == r; })) continue;
      fireworks.emplace_back(r);
      Vec2 off = r->position() - light->position();
      // Across, fireworks appear at whole units from the castle's light, -3 to 8; upwards, only
      // the range 3 to 6 is checked.
      EXPECT_EQ(off.x, std::round(off.x));
      EXPECT_GE(off.x, -3);
      EXPECT_LE(off.x, 8);
      EXPECT_GE(off.y, 3);
      EXPECT_LE(off.y, 6);
    }
  }
  EXPECT_EQ(frames, 180) << "won 3 s after the entry";
  EXPECT_EQ(fireworks.size(), 4u);
  EXPECT_EQ(gm()->state, GameState::Menu);
  // Two more seconds give a second win the time to show up if the entry had started more than one.
  Seconds(2);
  EXPECT_EQ(menus()->levelCompleteShown, 1) << "once";
}

TEST_F(GoalTest, OnlyThePlayerOpensACastle) {
  LoadWithCastles();
  Frames(60);
  Castle* castle = castles()[0];
  Object* enemy = Area("Walker", "Enemy", castle->object().position() + Vec2{0, 0.6f}, {0.5f, 0.5f}, kEnemyLayer);
  // Without gravity the body stays in the doorway for both frames instead of falling away.
  enemy->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
  Frames(2);
  // Entry switches the castle off, so a castle still enabled has not been entered.
  EXPECT_TRUE(castle->enabled());
  EXPECT_EQ(gm()->stopControl, 0);
  EXPECT_FALSE(castle->Light->activeSelf());
}

// ------------------------------------------------------------------ checkpoint

class CheckpointTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    scenery = [](engine::World& w) {
      // Two checkpoints, so that tests can tell the first one touched from the last one that
      // restores.
      for (float x : {40.0f, 60.0f}) {
        Object* cp = w.Instantiate(*engine::Prefabs::Get("Checkpoint"), {x, 0}, 0);
        cp->SetName("Checkpoint_" + std::to_string(static_cast<int>(x)));
      }
      Object* hud = w.CreateObject("HUD");
      auto* counters = hud->AddComponent<game::HudCounters>();
      counters->coinsLabel = w.CreateObject("Coins", hud)->AddComponent<engine::Text>();
      counters->bulletsLabel = w.CreateObject("Bullets", hud)->AddComponent<engine::Text>();
    };
    Load();
  }
  // Everything in the level is rebuilt, so pointers taken before this call are dead; player() and
  // the like find the new objects.
  void Reload() {
    world.LoadScene("Level_T");
    Frames(2);  // the load at the end of the first, every Start in the second
  }
};

TEST_F(CheckpointTest, AReloadResumesAtTheCheckpointWithItsCoinsBulletsAndScore) {
  PlayStanding();
  // Values that differ from a new attempt's, such as 4 bullets against the level's 10, so a
  // restored count cannot be confused with a reset one.
  GameManager::SetStars(7);
  GameManager::SetBullets(4);
  GameManager::SetScore(70);
  player()->isUsingJetPack = true;
  MovePlayer({40, 0});
  Frames(1);
  EXPECT_TRUE(GlobalValue::checkpoint);
  EXPECT_TRUE(GlobalValue::isUsingJetpack);
  EXPECT_EQ(GlobalValue::checkpointstars, 7);
  EXPECT_EQ(GlobalValue::checkpointbullet, 4);
  EXPECT_EQ(GlobalValue::checkpointscore, 70);
  auto sounds = Events("sfx", "checkpoint");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 0.5f);

  // A later checkpoint of the same attempt changes nothing.
  GameManager::SetStars(9);
  MovePlayer({60, 0});
  Frames(1);
  // The count is 9 by now, but the snapshot still holds the 7 from the checkpoint at 40.
  EXPECT_EQ(GlobalValue::checkpointstars, 7);
  EXPECT_EQ(Count("sfx", "checkpoint"), 1);

  // Set away from 5 so that the check after the reload shows hearts being filled up again, not
  // merely left alone.
  GameManager::SetHearts(2);
  Reload();
  ASSERT_NE(player(), nullptr);
  EXPECT_NEAR(playerObject().position().x, 60, 1e-3f) << "every checkpoint of the level restores; the last one wins";
  EXPECT_EQ(GameManager::Stars(), 7);
  EXPECT_EQ(GameManager::Bullets(), 4);
  EXPECT_EQ(GameManager::Score(), 70);
  EXPECT_EQ(GameManager::Hearts(), 5) << "hearts are not part of the snapshot";
  EXPECT_TRUE(player()->isUsingJetPack);
  // The level builds its camera at (3, 5): the restore moves it along x to the checkpoint and
  // leaves its height.
  EXPECT_NEAR(engine::Camera::main()->object().position().x, 60, 1e-3f);
  EXPECT_NEAR(engine::Camera::main()->object().position().y, 5, 1e-3f);
  // The HUD shows the snapshot's counts from the first frame, and starting play keeps them.
  auto label = [&](const char* name) { return world.Find(name)->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(label("HUD/Coins"), "7");
  EXPECT_EQ(label("HUD/Bullets"), "4");
  Seconds(1);
  // Starting play must not put back the level's own counts, 0 coins and 10 bullets, over the
  // restored ones.
  Play();
  EXPECT_EQ(GameManager::Stars(), 7);
  EXPECT_EQ(GameManager::Bullets(), 4);
}

TEST_F(CheckpointTest, RestartingFromTheMenuStartsAfresh) {
  PlayStanding();
  GameManager::SetStars(3);
  MovePlayer({40, 0});
  Frames(1);
  ASSERT_TRUE(GlobalValue::checkpoint);
  // Unlike Reload, this drops the snapshot: the character is back at x 0 with the level's 10
  // bullets.
  menus()->Restart();
  Frames(2);
  EXPECT_FALSE(GlobalValue::checkpoint);
  EXPECT_NEAR(playerObject().position().x, 0, 1e-3f);
  EXPECT_EQ(GameManager::Stars(), 0);
  EXPECT_EQ(GameManager::Bullets(), 10);
}

TEST_F(CheckpointTest, OnlyTheCharacterRecords) {
  // Tagged like the character but with no controller on it, and placed right on the first
  // checkpoint.
  Object* walker = Area("Walker", "Player", {40, 0}, {0.5f, 0.5f}, kEnemyLayer);
  walker->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
  Frames(2);
  EXPECT_FALSE(GlobalValue::checkpoint) << "a tag is not enough: it takes the player controller";
}

// ------------------------------------------------------------------ level buttons

class LevelButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
  }
  // The members are filled in before any frame runs, as the tests expect the look to be settled
  // after the first one. The object's name matters: it is the scene a click opens.
  game::Level* Button(int level) {
    Object* b = world.CreateObject("Level_" + std::to_string(level));
    b->AddComponent<engine::Button>();
    auto* l = b->AddComponent<game::Level>();
    l->level = level;
    l->Locked = world.CreateObject("Locked", b);
    l->Star1 = world.CreateObject("Star1", b);
    l->Star2 = world.CreateObject("Star2", b);
    l->Star3 = world.CreateObject("Star3", b);
    return l;
  }
  static bool On(const engine::Handle<engine::Object>& o) { return o->activeSelf(); }
  engine::World world;
};

TEST_F(LevelButtonTest, ShowsTheStoredStars) {
  GlobalValue::worldPlaying = 2;
  // High enough to unlock all four buttons, so only the stars differ between them.
  engine::Prefs::SetInt("World2HighestLevel", 9);
  struct Case { int stars; bool s1, s2, s3; } cases[] = {
      {0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true}};
  std::vector<game::Level*> buttons;
  for (int i = 0; i < 4; ++i) {
    // The key joins world, level and a word: level 3 of world 2 is World23stars.
    engine::Prefs::SetInt("World2" + std::to_string(i + 1) + "stars", cases[i].stars);
    buttons.push_back(Button(i + 1));
  }
  world.Frame(1.0 / 60);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(On(buttons[static_cast<size_t>(i)]->Star1), cases[i].s1) << cases[i].stars;
    EXPECT_EQ(On(buttons[static_cast<size_t>(i)]->Star2), cases[i].s2) << cases[i].stars;
    EXPECT_EQ(On(buttons[static_cast<size_t>(i)]->Star3), cases[i].s3) << cases[i].stars;
    EXPECT_FALSE(On(buttons[static_cast<size_t>(i)]->Locked));
  }
}

TEST_F(LevelButtonTest, LevelsAboveTheHighestReachedAreLocked) {
  game::Level* first = Button(1);
  game::Level* second = Button(2);
  world.Frame(1.0 / 60);
  EXPECT_FALSE(On(first->Locked));
  EXPECT_TRUE(first->object().GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(On(second->Locked)) << "with nothing stored only level 1 is open";
  EXPECT_FALSE(second->object().GetComponent<engine::Button>()->interactable);
}

TEST_F(LevelButtonTest, ClickingOpensTheSceneNamedLikeTheButton) {
  world.SetBuildScenes({"FirstScene", "Level_3"});
  std::string built;
  // Builds nothing and only notes the scene's name. It holds a reference to a local, so no load
  // may run after this test's body ends.
  world.SetSceneBuilder([&](engine::World&, const engine::SceneInfo& s) { built = s.name; });
  engine::Prefs::SetInt("World1HighestLevel", 3);
  game::Level* b = Button(3);
  world.Frame(1.0 / 60);
  // Calls the handler directly in place of a click. The level number is set at once, but the scene
  // is built only in the next frame.
  b->LoadLevel();
  EXPECT_EQ(GlobalValue::levelPlaying, 3);
  world.Frame(1.0 / 60);
  EXPECT_EQ(built, "Level_3");
}

}  // namespace
}  // namespace leveltest
