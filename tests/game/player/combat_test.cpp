// What the character's contacts and shots do: coins, fruits, hazards, the
// magnet field, the bullet's reactions by tag and the coins of shot obstacles.
#include "game/core/first_scene.h"
#include "game/core/power.h"
#include "game/level/goal_fixture.h"
#include "game/player/bullet.h"
#include "game/player/star.h"
#include "engine/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

namespace leveltest {
namespace {

using game::Star;

// Builds on the level fixture with a loaded level and the character in it. Touch brings about a
// contact by placing a prefab right on the character, and Named counts what is lying in the world
// afterwards. Sounds and haptics are read back from the event log through Count.
class CombatTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Load();
  }
  /// Puts a pickup or hazard on the character and lets the contact happen.
  engine::Handle<Object> Touch(const std::string& prefab) {
    // A handle and not a plain pointer, because the contact may destroy the object; the handle
    // then turns empty and the test can ask for that.
    engine::Handle<Object> o(Place(prefab, playerObject().position()));
    Frames(1);
    return o;
  }
  int Named(const std::string& name) {
    int n = 0;
    // Looks at top-level objects only. Objects already marked for destruction are left out, but
    // inactive ones count, which matters for pooled coins.
    for (Object* r : world.Roots()) n += r->name() == name && !r->IsDestroying();
    return n;
  }
};

// Needs no world: it compares the controller's contact table with the tags found in the prefab
// files on disk. A misspelt tag in the table would otherwise just never match.
TEST(ContactTable, EveryTagItReactsToIsCarriedBySomePrefab) {
  std::set<std::string> carried;
  // A lambda cannot call itself by name, so it is passed to itself as an argument. It goes through
  // nested objects and arrays, so tags on child objects are found as well.
  auto collect = [&](const nlohmann::json& j, auto& self) -> void {
    if (j.is_object()) {
      if (auto t = j.find("tag"); t != j.end() && t->is_string()) carried.insert(t->get<std::string>());
      for (auto& [k, v] : j.items()) self(v, self);
    } else if (j.is_array()) {
      for (auto& v : j) self(v, self);
    }
  };
  for (auto& f : std::filesystem::directory_iterator(std::filesystem::path(CD_ASSET_DIR) / "prefabs"))
    if (f.path().extension() == ".json") collect(nlohmann::json::parse(std::ifstream(f.path())), collect);
  for (auto& [tag, handler] : game::PlayerController::Contacts()) {
    EXPECT_TRUE(carried.count(std::string(tag))) << "no prefab is tagged '" << tag << "'";
    EXPECT_NE(handler, nullptr) << tag;
  }
}

TEST_F(CombatTest, ACoinCountsOnceThenPopsAway) {
  Object* coin = Touch("Coin").Get();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(GameManager::Stars(), 1);
  EXPECT_EQ(GameManager::Score(), 10);
  // Losing its tag is what keeps the coin from counting twice while the pop is still playing.
  EXPECT_EQ(coin->tag(), "Untagged");
  EXPECT_EQ(Count("sfx", "coin"), 1);
  // Whatever touches it again, an untagged coin is scenery.
  player()->OnTriggerEnter(*coin->GetComponent<engine::CircleCollider2D>());
  Frames(5);
  EXPECT_EQ(GameManager::Stars(), 1);
  EXPECT_EQ(GameManager::Score(), 10);
  EXPECT_TRUE(coin->activeSelf()) << "the pop plays first";
  Seconds(0.3);
  EXPECT_FALSE(coin->activeSelf()) << "the pop ends by hiding the coin";
}

TEST_F(CombatTest, FruitAtFullHealthRaisesOnlyHearts) {
  ASSERT_EQ(player()->health, 3);
  // Hearts are counted apart from health: health is already full at 3 and stays there, while
  // hearts still go up.
  int hearts = GameManager::Hearts();
  Object* fruit = Touch("Fruit").Get();
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(player()->health, 3);
  EXPECT_EQ(GameManager::Hearts(), hearts + 1);
  EXPECT_EQ(Count("sfx", "fruit"), 1);
  Seconds(0.3);
  EXPECT_FALSE(fruit->activeSelf());
  // Hearts stop at 7.
  for (int i = 0; i < 4; ++i) Touch("Fruit");
  EXPECT_EQ(GameManager::Hearts(), 7);
}

TEST_F(CombatTest, TheThirdHurtfulContactKills) {
  PlayStanding();
  // The two stones come a frame apart and both hurt, from 3 to 1, so a hit gives no grace period
  // against the next one.
  for (int i = 0; i < 2; ++i) {
    engine::Handle<Object> stone = Touch("Stone");
    EXPECT_FALSE(stone) << "a hazard that hurt is gone";
  }
  EXPECT_EQ(player()->health, 1);
  EXPECT_FALSE(player()->die);
  EXPECT_EQ(Named("HitFx"), 2);
  // An enemy counts the same as a stone.
  Area("Enemy", "Enemy", playerObject().position(), {0.5f, 0.5f}, kEnemyLayer);
  Frames(1);
  EXPECT_EQ(player()->health, 0);
  EXPECT_TRUE(player()->die);
  // Exactly one game-over screen, although three contacts hurt.
  EXPECT_EQ(menus()->gameOverShown, 1);
}

TEST_F(CombatTest, AHitSoundsHurtBuzzesAndBlinksTheCharacter) {
  // A body picture under a graphics parent, as the character prefab has.
  Object* graphics = world.CreateObject("Graphics", &playerObject());
  Object* body = world.CreateObject("rambo", graphics);
  auto* picture = body->AddComponent<engine::SpriteRenderer>();
  // The blink works on the picture of this object, so the link has to be set before the hit.
  player()->rambo = body;
  player()->soundHurt = engine::AudioClips::Find("hurt");
  PlayStanding();
  Touch("Stone");
  EXPECT_EQ(player()->health, 2);
  EXPECT_EQ(Count("sfx", "hurt"), 1);
  EXPECT_EQ(Count("haptic", "medium"), 1);
  // The alpha goes up and down during the blink, so the lowest value over 20 frames is kept
  // instead of sampling a single moment.
  float faintest = 1;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    faintest = std::min(faintest, picture->color.a);
  }
  EXPECT_LT(faintest, 0.5f) << "the character blinks";
  Seconds(0.6);
  EXPECT_FLOAT_EQ(picture->color.a, 1) << "and is whole again";
  // The blink changes only the alpha; the graphics parent is not switched off to hide the
  // character.
  EXPECT_TRUE(graphics->activeSelf());
}

TEST_F(CombatTest, AJumpOnAWaterLevelIsASwimStroke) {
  player()->soundJump = engine::AudioClips::Find("jump");
  player()->soundSwim = engine::AudioClips::Find("swim");
  // Stops here if the clip is missing, since the sound counts below would have nothing to find.
  ASSERT_TRUE(player()->soundSwim);
  PlayStanding();
  struct Case { bool water; const char* heard; } cases[] = {{false, "jump"}, {true, "swim"}};
  for (const Case& c : cases) {
    // Waits for the landing from the previous jump, but for no more than 600 frames, so a
    // character that stays in the air fails the test instead of hanging it.
    for (int i = 0; i < 600 && !player()->isGrounded; ++i) Frames(1);  // back on the ground
    ASSERT_TRUE(player()->isGrounded) << c.water;
    // Cleared after the landing, so that only sounds of the coming jump are counted.
    engine::EventLog::Clear();
    // Changed between two jumps of the same character: the sound is chosen at the moment of the
    // jump, not when the level loads.
    game::FirstScene::isWaterLevel = c.water;
    player()->Jump();
    player()->JumpOff();
    EXPECT_EQ(Count("sfx", c.heard), 1) << c.water;
    EXPECT_EQ(Count("sfx", c.water ? "jump" : "swim"), 0) << c.water;
  }
  // The flag is static and would otherwise stay set for later tests.
  game::FirstScene::isWaterLevel = false;
}

TEST_F(CombatTest, SpikesBeforePlayDoNothing) {
  Touch("Spikes");
  EXPECT_EQ(player()->health, 3);
  EXPECT_FALSE(player()->die);
  PlayStanding();
  // Moves well away from the first spikes, which still lie at the old place, so the next contact
  // comes from the new ones alone. That one contact takes the health from 3 to 0.
  MovePlayer({20, 0});
  Frames(1);
  Touch("Spikes");
  EXPECT_EQ(player()->health, 0);
  EXPECT_TRUE(player()->die);
  EXPECT_EQ(menus()->gameOverShown, 1);
}

TEST_F(CombatTest, ShootingWithNoBulletsStillFiresButClicks) {
  player()->soundEmptyGun = engine::AudioClips::Find("gun_empty");
  GameManager::SetBullets(0);
  player()->Attack();
  // The count stays at 0 and does not go negative, even though a bullet was fired.
  EXPECT_EQ(GameManager::Bullets(), 0);
  EXPECT_EQ(Named("Bullet_1"), 1);
  EXPECT_EQ(Count("sfx", "gun_empty"), 1);
  EXPECT_EQ(Count("sfx", "shoot"), 0);
  GameManager::SetBullets(2);
  player()->Attack();
  EXPECT_EQ(GameManager::Bullets(), 1);
  EXPECT_EQ(Count("sfx", "shoot"), 1);
}

TEST_F(CombatTest, TheDemonstrationShotIsSilentAndItsBulletToo) {
  player()->DemoAttack();
  EXPECT_EQ(Named("Bullet_1"), 1);
  Area("Wall", "Ground", playerObject().position() + Vec2{2, 0}, {0.5f, 2}, kGroundLayer);
  // Shorter than the 0.35 s a shot lives, so the bullet is gone because of the wall and not
  // because of its age.
  Seconds(0.3);
  EXPECT_EQ(Named("Bullet_1"), 0) << "it met the wall";
  // Without a name, Count covers any sound, so neither the shot nor the impact may be heard.
  EXPECT_EQ(Count("sfx"), 0);
  EXPECT_EQ(Count("haptic"), 0);
}

TEST_F(CombatTest, TheEarliestMagnetTimerSwitchesTheFieldOff) {
  Object* field = player()->Magnet.Get();
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(field->activeSelf());
  Touch("Magnet");
  EXPECT_TRUE(field->activeSelf());
  Seconds(5);
  Touch("Magnet");  // does not extend the first one
  // About 9.9 s after the first magnet the field is still on, and 0.2 s later it is off, which
  // fits a 10 s timer from the first pickup. A timer restarted by the second would have run to
  // about 15 s.
  Seconds(4.9);
  EXPECT_TRUE(field->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(field->activeSelf());
}

TEST_F(CombatTest, CoinsTheFieldDrawsAreCountedWhenTheyReachTheCharacter) {
  // Ten coins in a ring around the character, out of reach of its pickup area.
  std::vector<Object*> coins;
  Vec2 at = playerObject().position();
  for (int i = 0; i < 10; ++i) {
    // Steps of 0.6 radians put the last coin at 5.4, short of a full turn of 6.28, so no two coins
    // share a place.
    float a = static_cast<float>(i) * 0.6f;
    coins.push_back(Place("Coin", at + Vec2{2.5f * std::cos(a), 2.5f * std::sin(a)}));
  }
  Object* fruit = Place("Fruit", at + Vec2{3.5f, 0.5f});
  Frames(2);
  EXPECT_FALSE(coins[0]->GetComponent<Star>()->enabled()) << "level coins wait for the magnet";
  Touch("Magnet");
  Frames(1);
  EXPECT_TRUE(coins[0]->GetComponent<Star>()->enabled());
  EXPECT_FALSE(fruit->GetComponent<Star>()->enabled()) << "the field takes coins only";
  // The first coin starts at angle 0, directly to the right of the character, so moving toward it
  // means a falling x.
  Vec2 from = coins[0]->position();
  Frames(3);
  Vec2 d = coins[0]->position() - from;
  EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 10.0f * 3 / 60, 1e-3f) << "10 units per second";
  EXPECT_LT(d.x, 0) << "toward the character";
  // At 10 units a second the 2.5 units take about a quarter of a second, so this is roughly twice
  // the time needed.
  Seconds(0.5);
  EXPECT_EQ(GameManager::Stars(), 10);
  EXPECT_EQ(GameManager::Score(), 100);
  for (Object* c : coins) EXPECT_EQ(c->tag(), "Untagged");
}

TEST_F(CombatTest, ACoinFromAShotObstacleRisesAndLeaves) {
  player()->SpawnStar(3, 1, 0);
  ASSERT_EQ(GameManager::Stars(), 1) << "counted as it appears";
  Object* coin = nullptr;
  for (Object* r : world.Roots())
    if (r->name() == "ObstacleCoin") coin = r;
  ASSERT_NE(coin, nullptr);
  Vec2 from = coin->position();
  Frames(6);
  Vec2 d = coin->position() - from;
  EXPECT_LT(d.x, 0) << "toward (player x - 1, player y + 10)";
  EXPECT_GT(d.y, 0);
  Seconds(1.5);
  EXPECT_FALSE(coin->activeSelf()) << "gone 10 units above the player";
  // The star was added when the coin appeared, so its leaving must not add another.
  EXPECT_EQ(GameManager::Stars(), 1);
}

// ------------------------------------------------------------------ bullets

struct TagCase {
  // One row of the reaction table: what becomes of the bullet and of a target with this tag, and
  // what is heard and felt. An empty haptic means that there is none.
  const char* tag;
  bool bulletStops;
  bool targetGoes;
  const char* sound;  // hit, miss or none
  const char* haptic;
};

// Found by the test framework through its name; it makes a failure show the tag instead of the raw
// bytes of the struct.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.tag; }

class BulletTagTest : public CombatTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(BulletTagTest, ReactsByTheTargetsTag) {
  const TagCase& c = GetParam();
  // Apart from hitable, the targets share the enemy layer, even the one tagged Ground, so
  // differences between those rows come from the tag and not from the layer.
  Object* target = Area("Target", c.tag, {3, 4}, {0.4f, 2}, std::string(c.tag) == "hitable" ? kGroundLayer : kEnemyLayer);
  // This target needs a gun to give away, which the plain area does not carry.
  if (std::string(c.tag) == "power") target->AddComponent<game::Power>()->_power = game::power::power_L;
  engine::Handle<Object> t(target);
  Object* bullet = Place("Bullet_1", {0, 4});
  engine::Handle<Object> b(bullet);
  bullet->GetComponent<engine::Rigidbody2D>()->AddForce({300, 0});
  // Nine frames are 0.15 s, or 3.75 units at this speed, and the far side of the target is at 3.2.
  Frames(9);  // 25 m/s: through the target, well within the shot's life
  EXPECT_EQ(!b, c.bulletStops) << c.tag;
  EXPECT_EQ(!t, c.targetGoes) << c.tag;
  EXPECT_EQ(Count("sfx", "hit"), std::string(c.sound) == "hit" ? 1 : 0) << c.tag;
  EXPECT_EQ(Count("sfx", "miss"), std::string(c.sound) == "miss" ? 1 : 0) << c.tag;
  // Counts haptics of any kind first, so a second one of another strength would be noticed too.
  EXPECT_EQ(Count("haptic"), std::string(c.haptic).empty() ? 0 : 1) << c.tag;
  if (*c.haptic) {
    EXPECT_EQ(Count("haptic", c.haptic), 1) << c.tag;
  }
  // An impact effect comes with a sound: tags that the bullet passes through give neither.
  bool fx = std::string(c.sound) != "none";
  EXPECT_EQ(Named("HitFx") + Named("MissFx"), fx ? 1 : 0) << c.tag;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, BulletTagTest,
    ::testing::Values(TagCase{"Monster", true, true, "hit", "medium"}, TagCase{"Enemy", true, true, "hit", "medium"},
                      TagCase{"hitable", true, true, "hit", "medium"}, TagCase{"power", true, true, "hit", "medium"},
                      TagCase{"DublicatePlayer", true, false, "hit", ""}, TagCase{"Star", false, false, "none", ""},
                      TagCase{"Untagged", false, false, "none", ""}, TagCase{"Ground", true, false, "miss", "light"},
                      TagCase{"Stone", true, false, "miss", "light"}, TagCase{"Fruit", true, false, "miss", "light"}),
    [](const auto& info) { return std::string(info.param.tag); });

TEST_F(CombatTest, AShotLivesItsTimeWhateverItMeets) {
  // No force is applied and nothing is placed in its way, so only its age can end this shot.
  Object* bullet = Place("Bullet_1", {0, 4});
  engine::Handle<Object> h(bullet);
  Seconds(0.3);
  EXPECT_TRUE(h) << "still flying";
  Seconds(0.1);
  EXPECT_FALSE(h) << "gone 0.35 s after it was fired";
}

TEST_F(CombatTest, APowerBoxGivesItsGun) {
  Object* box = Place("PowerBox", {3, 4});
  engine::Handle<Object> h(box);
  // The gun is chosen before the shot, so the test does not depend on what the prefab holds.
  box->GetComponent<game::Power>()->_power = game::power::power_F;
  Object* bullet = Place("Bullet_1", {0, 4});
  bullet->GetComponent<engine::Rigidbody2D>()->AddForce({300, 0});
  Frames(9);
  EXPECT_EQ(game::PlayerFrames::SelectedGun(), 3);
  // The new gun is also stored in the preferences, not just held in memory.
  EXPECT_EQ(engine::Prefs::GetInt("SelectedGun"), 3);
  EXPECT_FALSE(h);
}

TEST_F(CombatTest, ShotObstaclesPayAtOnceAndReuseTheirCoin) {
  auto shoot = [&](float x) {
    Object* obstacle = Area("Obstacle", "hitable", {x, 4}, {0.9f, 2}, kGroundLayer);
    // Fired from 3 units to the left at the same height, the same distance and time as in the tag
    // tests.
    Object* bullet = Place("Bullet_1", {x - 3, 4});
    bullet->GetComponent<engine::Rigidbody2D>()->AddForce({300, 0});
    Frames(9);
    return obstacle;
  };
  shoot(3);
  EXPECT_EQ(GameManager::Stars(), 1) << "counted when it appears";
  EXPECT_EQ(GameManager::Score(), 10);
  EXPECT_EQ(Named("ObstacleCoin"), 1);
  Seconds(1.5);  // it flies 10 units above the player and is put away
  int inactive = 0;
  // The coin is put away by switching it off, so it stays among the world's objects for reuse.
  for (Object* r : world.Roots()) inactive += r->name() == "ObstacleCoin" && !r->activeSelf();
  EXPECT_EQ(inactive, 1);
  shoot(8);
  EXPECT_EQ(GameManager::Stars(), 2);
  EXPECT_EQ(GameManager::Score(), 20);
  // Inactive coins are counted as well, so a total of one means that no second coin was created.
  EXPECT_EQ(Named("ObstacleCoin"), 1) << "the pooled coin came back";
}

}  // namespace
}  // namespace leveltest
