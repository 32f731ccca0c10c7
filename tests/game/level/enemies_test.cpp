// Enemies as the fixture maps place them (real prefabs, real physics): the
// patrols and their mirroring, waiting out of range, the pause, the drop of a
// falling enemy, the burst and its hopping pieces, the turret's bullets, an
// enemy bullet reaching the player, and the boss's chain of drops.
#include "creature_world.h"

#include "engine/physics/collider.h"
#include "engine/render/fracture.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/boss.h"
#include "game/level/bullet_launcher.h"
#include "game/level/enemy.h"
#include "game/level/enemy_bullet.h"
#include "game/level/jump.h"

#include <algorithm>
#include <cmath>

namespace creaturetest {
namespace {

using game::Enemy;

// Runs enemies, a turret and a boss from two fixture maps through a real world, one sixtieth of a
// second at a time, and reads back their positions, components, object counts and logged sounds.
// EnemyMotion works on the patrol map and EnemyBurst on the burst map, and both get their world
// from the shared base. Load has already run one frame when a test body begins, so step counts
// start from there. Tests steer by teleporting the character to change distances and by writing
// the game manager's state directly, which starts or stops play without making the character run.
class EnemyMotion : public CreatureWorld {
 protected:
  void SetUp() override {
    // The base comes first: Load imports into the world and needs the asset root, physics and
    // managers set up there.
    CreatureWorld::SetUp();
    Load("patrol");
  }
};

// Horizontal: starting at x 10 with a positive scale it walks left to about 8,
// mirrors, walks back to about 10, mirrors, and so on; under noFlip the same
// path without mirroring. Vertical mirrors at both ends whatever noFlip says;
// a lift never does.
TEST_F(EnemyMotion, PatrolsTurnAtTheEndsOfTheirRangeMirroringAsTheirKindSays) {
  // One mover's expected path beside what the run saw of it. lo and hi start at opposite extremes
  // so that the first sample replaces both.
  struct Track {
    const char* name;
    bool vertical;
    float from, range, speed;
    bool mirrors;
    Object* o = nullptr;
    float lo = 1e9f, hi = -1e9f;
    bool turnedBack = false;
    // Between the start and the start plus range when it sets off up, minus range when left.
    float low() const { return vertical ? from : from - range; }
    float high() const { return vertical ? from + range : from; }
  };
  // These numbers must match the map. The first pair works between 8 and 10, the second between 8
  // and 9; each leg is 20 steps (2 / 0.1 and 1 / 0.05), so at a step a frame 200 frames hold
  // several turns. The order matters too: entries 0 and 1 are compared with each other below.
  std::vector<Track> tracks = {{"patrol", false, 10, 2, 0.1f, true},
                               {"noflip", false, 10, 2, 0.1f, false},
                               {"vertical", true, 8, 1, 0.05f, true},
                               {"lift", true, 8, 1, 0.05f, false}};
  for (Track& t : tracks) {
    t.o = Named(t.name);
    ASSERT_NE(t.o, nullptr) << t.name;
  }
  EXPECT_EQ(Get<Enemy>("patrol")->direction(), Enemy::Direction::left) << "a positive scale sets off left";
  EXPECT_EQ(Get<Enemy>("vertical")->direction(), Enemy::Direction::up) << "and up";
  for (int frame = 0; frame < 200; ++frame) {
    Frames(1);
    for (Track& t : tracks) {
      SCOPED_TRACE(t.name);
      const Enemy* e = t.o->GetComponent<Enemy>();
      float at = t.vertical ? t.o->position().y : t.o->position().x;
      float scale = t.vertical ? t.o->localScale().y : t.o->localScale().x;
      t.lo = std::min(t.lo, at);
      t.hi = std::max(t.hi, at);
      // A mover may pass an end by one step before it turns, so the patrol is allowed from 7.9 to
      // 10.1, plus a little for float error.
      EXPECT_GE(at, t.low() - t.speed - 1e-3f);
      EXPECT_LE(at, t.high() + t.speed + 1e-3f);
      // Outward is the way it first set off, left or up. A mirroring mover keeps a positive scale
      // on that leg and a negative one on the way back.
      bool outward = e->direction() == (t.vertical ? Enemy::Direction::up : Enemy::Direction::left);
      t.turnedBack |= !outward;
      if (t.mirrors) {
        EXPECT_EQ(scale > 0, outward) << "frame " << frame;
      } else {
        EXPECT_EQ(scale, 1) << "frame " << frame;
      }
    }
    EXPECT_FLOAT_EQ(tracks[1].o->position().x, tracks[0].o->position().x) << "noFlip changes the look only";
  }
  for (const Track& t : tracks) {
    SCOPED_TRACE(t.name);
    EXPECT_TRUE(t.turnedBack);
    // The checks in the loop only cap the path; these show that both ends were really reached. A
    // mover that hardly left its start would pass the others.
    EXPECT_NEAR(t.lo, t.low(), t.speed + 1e-3f);
    EXPECT_NEAR(t.hi, t.high(), t.speed + 1e-3f);
  }
}

TEST_F(EnemyMotion, AMoverFarAheadWaitsUntilThePlayerIsWithinItsOffset) {
  Object* far = Named("far");
  Object* eager = Named("eager");
  Frames(60);
  EXPECT_EQ(far->position().x, 25) << "20 ahead of the player: it waits";
  EXPECT_LT(eager->position().x, 24) << "alwaysAnimate moves anyway";
  // The object stands at 25, so this brings the gap down from 20 to 14.5. Ten frames then take it
  // one unit, to 24.
  MovePlayer({10.5f, 3.6f});
  Frames(10);
  EXPECT_NEAR(far->position().x, 25 - 1.0f, 1e-3f) << "14.5 ahead: it patrols";
}

TEST_F(EnemyMotion, PauseFreezesEveryMover) {
  // The mover called far is left out: with the character still at 5 it would stand still anyway
  // and prove nothing about the pause.
  std::vector<Object*> movers = {Named("patrol"), Named("vertical"), Named("lift"), Named("eager")};
  Frames(5);
  std::vector<Vec2> before;
  for (Object* o : movers) before.push_back(o->position());
  gm->state = GameState::Pause;
  Frames(30);
  for (size_t i = 0; i < movers.size(); ++i) EXPECT_EQ(movers[i]->position(), before[i]) << movers[i]->name();
  gm->state = GameState::Playing;
  Frames(1);
  for (size_t i = 0; i < movers.size(); ++i) EXPECT_NE(movers[i]->position(), before[i]) << movers[i]->name();
}

TEST_F(EnemyMotion, AFallingEnemyDropsOnceThePlayerIsWithinTenAndLandsOnTheGround) {
  Object* faller = Named("faller");
  auto* body = faller->GetComponent<engine::Rigidbody2D>();
  // The faller hangs at x 21, so 10.5 is just outside its reach of ten and the 11.5 used below is
  // just inside.
  MovePlayer({10.5f, 3.6f});
  Frames(30);
  EXPECT_EQ(body->bodyType, engine::BodyType::kKinematic) << "10.5 behind it hangs on";
  EXPECT_EQ(faller->position().y, 7);
  MovePlayer({11.5f, 3.6f});
  Frames(1);
  EXPECT_EQ(body->bodyType, engine::BodyType::kDynamic) << "9.5 behind it drops";
  // The character is now 16 away again, which must not turn the body back to kinematic in
  // mid-fall.
  MovePlayer({5, 3.6f});
  Seconds(1.5);
  EXPECT_EQ(body->bodyType, engine::BodyType::kDynamic) << "and stays dropped once the player is back";
  EXPECT_NEAR(faller->position().x, 21, 1e-3f);
  EXPECT_GT(faller->position().y, 3.2f) << "it lands on its feet";
  EXPECT_LT(faller->position().y, 3.5f);
}

TEST_F(EnemyMotion, ATurretShootsItsBulletsAtThePlayerInReachUntilItBursts) {
  Object* turret = Named("turret");
  auto* launcher = turret->GetComponentInChildren<game::BulletLauncher>();
  ASSERT_NE(launcher, nullptr);
  MovePlayer({20, 3.6f});
  Seconds(2);
  EXPECT_EQ(launcher->shots(), 0) << "nothing before play";
  PlayStanding();
  // 36 frames, enough for the shot due after 0.5 s. With the waits below, 2.9 s have passed at the
  // second count: the second shot came at 2.7 s and a third would be due at 4.9 s.
  Seconds(0.6);
  EXPECT_EQ(launcher->shots(), 1) << "the first shot half a second after the player comes in reach";
  auto bullets = world.FindObjectsOfType<game::EnemyBullet>();
  ASSERT_EQ(bullets.size(), 1u);
  Vec2 at = bullets[0]->object().position();
  Frames(6);
  EXPECT_NEAR(bullets[0]->object().position().x, at.x - 0.6f, 1e-3f) << "0.1 to the left every step";
  Seconds(2.2);
  EXPECT_EQ(launcher->shots(), 2) << "every 2.2 s";
  turret->GetComponent<Enemy>()->Explode();
  // This runs to 5.4 s, past the time of a third shot, yet stays under the 3 s after which a burst
  // enemy is removed, so the launcher pointer can still be read.
  Seconds(2.5);
  EXPECT_EQ(launcher->shots(), 2) << "a burst turret shoots no more";
}

class EnemyBurst : public CreatureWorld {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    Load("burst");
  }
};

// Pieces of an enemy on the ground and of one five units up (they land falling
// faster than the 0.25 the rest test looks ahead) all end on the ground.
TEST_F(EnemyBurst, PiecesHopOffWithinTheirRangesAndRestOnTheGround) {
  std::vector<Object*> pieces;
  // Handles rather than pointers, because the enemies are destroyed during the test and a handle
  // turns false when its object goes.
  std::vector<engine::Handle<Object>> enemies;
  for (const char* name : {"target", "flyer"}) {
    Object* e = Named(name);
    enemies.emplace_back(e);
    e->GetComponent<Enemy>()->Explode();
    EXPECT_FALSE(e->GetComponent<engine::SpriteRenderer>()->enabled()) << name;
    for (auto* c : e->GetComponentsInChildren<engine::Collider>(true)) EXPECT_FALSE(c->enabled()) << name;
    ASSERT_GE(e->children().size(), 4u) << name;
    pieces.insert(pieces.end(), e->children().begin(), e->children().end());
  }
  for (Object* p : pieces) {
    auto* hop = p->GetComponent<game::Jump>();
    ASSERT_NE(hop, nullptr) << p->name();
    EXPECT_TRUE(p->activeSelf());
    EXPECT_GE(hop->speed, 0.020f);
    EXPECT_LE(hop->speed, 0.099f + 1e-6f);
    EXPECT_GE(hop->force, 0.10f - 1e-6f);
    EXPECT_LE(hop->force, 0.24f + 1e-6f);
    // Scaling up and comparing with the rounded value catches finer steps: 0.0375 would give 37.5,
    // half a unit from 38, and fail.
    EXPECT_NEAR(hop->speed * 1000, std::round(hop->speed * 1000), 1e-3f) << "whole thousandths";
    EXPECT_NEAR(hop->force * 100, std::round(hop->force * 100), 1e-3f) << "whole hundredths";
  }
  Frames(1);
  EXPECT_EQ(enemies[0]->GetComponent<engine::Rigidbody2D>(), nullptr) << "its body is gone";
  // Ends about 2.5 s after the burst, before the enemies go at 3 s, so the raw piece pointers are
  // still valid here. They must not be used after the next wait.
  Seconds(2.5);
  for (Object* p : pieces) {
    const auto* hop = p->GetComponent<game::Jump>();
    EXPECT_TRUE(hop->resting()) << p->Path();
    EXPECT_GE(p->position().y, 3 - 1e-3f) << p->Path() << ": on the ground, not through it";
    EXPECT_LE(p->position().y, 3 + game::Jump::kRestDistance + 1e-3f) << p->Path();
  }
  EXPECT_TRUE(enemies[0]);
  Seconds(0.6);
  for (auto& h : enemies) EXPECT_FALSE(h) << "gone 3 s after the burst, pieces and all";
}

TEST_F(EnemyBurst, AnEnemyBulletReachingThePlayerPaysItsRewardAndLeaves) {
  Object* bullet = Named("bullet");
  engine::Handle<Object> h(bullet);
  // Load's frame counts as well: 11 steps of 0.1 take the bullet from 9 to 7.9.
  Frames(10);
  EXPECT_NEAR(bullet->position().x, 9 - 1.1f, 1e-3f) << "0.1 a step along its -x axis since its first frame";
  // Stops in the frame the bullet goes, so its effects are counted right away. From 7.9 to the
  // character at 5 is about 29 steps, well within the limit of 60.
  for (int i = 0; i < 60 && h; ++i) Frames(1);
  EXPECT_FALSE(h) << "gone at the player";
  EXPECT_EQ(GameManager::Score(), 200);
  EXPECT_EQ(Sounds("enemy_bullet_pop"), 1);
  EXPECT_EQ(Count("HitFx"), 2) << "its own effect and the player's hit";
  EXPECT_EQ(player->health, 2) << "being tagged Enemy, it also costs a hit point";
}

TEST_F(EnemyBurst, ABossWhoseFirstWaitEndsBeforePlayNeverDrops) {
  auto* boss = Get<game::Boss>("boss");
  // The first wait of 0.5 s runs out here, outside play, and that ends the chain. Otherwise the 5
  // s of play below would bring about ten drops.
  Seconds(1);
  PlayStanding();
  Seconds(5);
  EXPECT_EQ(boss->drops(), 0);
  EXPECT_EQ(Sounds("boss_drop"), 0);
}

TEST_F(EnemyBurst, ABossDropsWhilePlayedAndStopsForGoodAfterwards) {
  auto* boss = Get<game::Boss>("boss");
  PlayStanding();
  // Drops fall due at 0.5, 1.0 and 1.5 s, and the fourth at 2.0 s, which lies inside the second
  // spent in the menu below.
  Seconds(1.6);
  EXPECT_EQ(boss->drops(), 3) << "every 0.5 s";
  EXPECT_EQ(Sounds("boss_drop"), 3);
  EXPECT_GE(Count("MonsterV") + Count("Enemy"), 3) << "its drops are in the level";
  gm->state = GameState::Menu;  // the attempt ended
  Seconds(1);
  gm->state = GameState::Playing;
  Seconds(3);
  EXPECT_EQ(boss->drops(), 3) << "the chain ended at the first wait outside play";
}

TEST_F(EnemyBurst, TheBossHoversAheadWithItsEyesOnThePlayer) {
  Object* boss = Named("boss");
  Seconds(1);
  const Vec2 p = player->object().position();
  EXPECT_NEAR(boss->position().x, p.x + 6, 1e-3f);
  EXPECT_EQ(boss->position().y, 8) << "its height stays";
  Object* eye = boss->Find("Body/EyeLeft/Pupil");
  ASSERT_NE(eye, nullptr);
  Vec2 d = p - eye->position();
  Vec2 axis = eye->right();
  // The cross product is zero when the axis and the line to the player are parallel. It grows with
  // the distance, so the tolerance is scaled by it. Parallel also allows looking straight away,
  // which the positive dot product below rules out.
  EXPECT_NEAR(axis.x * d.y - axis.y * d.x, 0, 1e-3f * std::sqrt(d.x * d.x + d.y * d.y)) << "its x axis points at the player";
  EXPECT_GT(axis.x * d.x + axis.y * d.y, 0);
  EXPECT_NEAR(boss->Find("Body/EyeRight/Pupil")->rotation(), eye->rotation(), 1e-3f) << "both eyes alike";
}

}  // namespace
}  // namespace creaturetest
