// Monsters as the fixture maps place them: the walker's five hits, its turn at
// a wall and its tilt on a slope; the fish that can only be caught leaping;
// the spider dropped by its detector; the blob; the blinking eyes of a monster
// block until the reveal; the snake set chasing.
#include "creature_world.h"

#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/monster_block.h"
#include "game/level/monster_fish.h"
#include "game/level/monster_hanging.h"
#include "game/level/monster_walk.h"
#include "game/player/follow_2d_target.h"

#include <cmath>

namespace creaturetest {
namespace {

using game::MonsterWalk;

/// Where the character stands at `x` on the fixtures' ground.
Vec2 Standing(float x) { return {x, 3.6f}; }

class Walker : public CreatureWorld {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    Load("walker");
  }
  /// One of the player's shots flying right into `target` from 1.5 units before it.
  void Shoot(Object& target) {
    // The position is read afresh for each shot, so a target that has moved since the last one is
    // still aimed at. The start lies half a unit below the target's origin.
    Vec2 at = target.position() + Vec2{-1.5f, -0.5f};
    Object* shot = world.Instantiate(*engine::Prefabs::Get("Bullet_1"), at, 0);
    shot->GetComponent<engine::Rigidbody2D>()->AddForce({300, 0});
  }
};

TEST_F(Walker, FiveShotsKillItTheBarShrinkingAFifthEachAndItGoesAFrameLater) {
  Object* target = Named("target");
  // The handle, unlike the raw pointer, can be tested after the object is destroyed. Once it turns
  // false, target, walker, fill and frame must not be used.
  engine::Handle<Object> h(target);
  auto* walker = target->GetComponent<MonsterWalk>();
  Object* fill = target->Find("HealthBar/Fill");
  Object* frame = target->Find("HealthBar");
  ASSERT_NE(fill, nullptr);
  for (int hit = 1; hit <= 5; ++hit) {
    SCOPED_TRACE(hit);
    Shoot(*target);
    // Steps one frame at a time and stops in the very frame the health drops, so the checks below
    // see the moment of the hit. The limit of 30 frames turns a missed shot into a failure instead
    // of an endless loop.
    for (int i = 0; i < 30 && walker->health > 5 - hit; ++i) Frames(1);
    ASSERT_EQ(walker->health, 5 - hit);
    if (hit < 5) {
      EXPECT_EQ(Sounds("monster_hit"), hit) << "each shot it survives is heard";
      // The fill's x scale is the health left over five: after the second hit 3 / 5 = 0.6.
      EXPECT_NEAR(fill->localScale().x, (5 - hit) / 5.0f, 1e-5f);
      EXPECT_TRUE(frame->activeSelf());
      EXPECT_EQ(GameManager::Score(), 0);
    }
  }
  EXPECT_FALSE(frame->activeSelf()) << "the bar's frame is gone with the fifth";
  EXPECT_TRUE(walker->isDead());
  EXPECT_EQ(GameManager::Score(), 200) << "scored at once";
  EXPECT_EQ(Sounds("monster_die"), 1);
  EXPECT_EQ(Sounds("monster_hit"), 4) << "the fifth is its death, not a hit";
  EXPECT_TRUE(h) << "still there in the frame of the hit";
  EXPECT_EQ(Count("MonsterPuff"), 0);
  Frames(1);
  EXPECT_FALSE(h) << "gone one frame later";
  EXPECT_EQ(Count("MonsterPuff"), 1) << "with its effect";
  // A late shot at the spot changes nothing.
  EXPECT_EQ(GameManager::Score(), 200);
}

TEST_F(Walker, TurnsAtAWallAndStandsUprightOnTheSlope) {
  Object* w = Named("walker");
  // The start values lose to the first real reading: any x is below 1e9, and only a positive tilt
  // can raise steepest above 0.
  float nearest = 1e9f, steepest = 0;
  bool turned = false;
  for (int step = 0; step < 60 * 14; ++step) {
    Frames(1);
    nearest = std::min(nearest, w->position().x);
    if (w->localScale().x < 0) turned = true;
    // Only the stretch from 20.2 to 20.8 is sampled, and the maximum is kept, so tilts elsewhere
    // on the path do not count.
    if (w->position().x > 20.2f && w->position().x < 20.8f) steepest = std::max(steepest, w->rotation());
  }
  EXPECT_TRUE(turned) << "mirrored at the wall";
  EXPECT_GT(nearest, 8) << "the wall ends at x 8";
  EXPECT_LT(nearest, 8 + MonsterWalk::kTurnProbe + 0.05f) << "it turns within 0.45 of it";
  EXPECT_NEAR(steepest, 45, 0.5f) << "upright on the 45-degree slope";
  EXPECT_GT(w->position().x, 22) << "up the slope and on";
  EXPECT_NEAR(w->rotation(), 0, 0.5f) << "level again on top";
}

class Monsters : public CreatureWorld {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    Load("monsters");
  }
};

TEST_F(Monsters, AFishCanOnlyBeCaughtDuringItsLeap) {
  Object* fish = Named("fish");
  engine::Handle<Object> h(fish);
  auto* f = fish->GetComponent<game::MonsterFish>();
  // The player is put right on the fish while it still waits, to show that contact alone neither
  // removes it nor scores.
  MovePlayer(fish->position());
  Frames(5);
  EXPECT_TRUE(h) << "touched before the leap it does nothing";
  EXPECT_EQ(GameManager::Score(), 0);
  MovePlayer(Standing(20));
  Frames(1);
  EXPECT_EQ(Named("fishDetect"), nullptr) << "the detector fires once and goes";
  EXPECT_NEAR(fish->localRotation(), -60, 1e-3f) << "it tilts at once";
  EXPECT_FALSE(f->isAttack());
  // The two waits bracket the delay: after about 0.3 s it must not have leapt, after about 0.4 s
  // it must have.
  Seconds(0.3);
  EXPECT_FALSE(f->isAttack());
  Seconds(0.1);
  EXPECT_TRUE(f->isAttack()) << "and leaps 0.35 s later";
  EXPECT_EQ(Sounds("fish_leap"), 1);
  auto* body = fish->GetComponent<engine::Rigidbody2D>();
  EXPECT_EQ(body->bodyType, engine::BodyType::kDynamic);
  // Turning the -x axis (-1, 0) by -60 degrees gives about (-0.5, 0.87), hence a negative x and a
  // positive y velocity.
  EXPECT_LT(body->velocity().x, 0) << "along its own -x axis: up and to the left";
  EXPECT_GT(body->velocity().y, 0);
  EXPECT_STREQ(fish->Find("Picture")->GetComponent<engine::SpriteRenderer>()->sortingLayer.name(), "Penguin");
  MovePlayer(fish->position());
  Frames(2);
  EXPECT_FALSE(h) << "caught leaping";
  EXPECT_EQ(GameManager::Score(), 200);
  EXPECT_EQ(Count("MonsterPuff"), 1);
}

TEST_F(Monsters, TheSpiderDropsOnItsThreadWhenThePlayerPassesItsDetector) {
  Object* spider = Named("spider");
  engine::Handle<Object> h(spider);
  auto* line = spider->GetComponent<engine::LineRenderer>();
  Frames(1);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->positions[0], (Vec2{40, 11})) << "hanging from its anchor";
  EXPECT_EQ(line->positions[1], (Vec2{40, 8}));
  // The detector is reached at x 50, ten units from the spider at x 40, so the drop cannot come
  // from touching the spider.
  MovePlayer(Standing(50));
  Frames(1);
  EXPECT_EQ(Sounds("monster_show_up"), 1);
  EXPECT_EQ(spider->GetComponent<engine::Rigidbody2D>()->bodyType, engine::BodyType::kDynamic);
  Seconds(1.5);
  // It hung at y 8. The band from 3.2 to 3.6 shows that it fell all the way and was stopped by the
  // ground, not that it fell through.
  EXPECT_LT(spider->position().y, 3.6f) << "down on the ground";
  EXPECT_GT(spider->position().y, 3.2f);
  Frames(1);
  EXPECT_EQ(line->positions[0], (Vec2{40, 11})) << "the anchor stays";
  EXPECT_EQ(line->positions[1], spider->position()) << "the thread follows it down";
  MovePlayer(spider->position());
  Frames(2);
  EXPECT_FALSE(h);
  EXPECT_EQ(GameManager::Score(), 200);
}

TEST_F(Monsters, ADetectorWhoseSpiderIsGoneDoesNothing) {
  world.Destroy(Named("spider"));
  // This frame lets the removal finish before the player reaches the detector, which then has no
  // spider left to drop.
  Frames(1);
  MovePlayer(Standing(50));
  Frames(2);
  EXPECT_NE(Named("spiderDetect"), nullptr) << "it stays";
  EXPECT_EQ(Sounds("monster_show_up"), 0);
}

TEST_F(Monsters, ABlobDiesAtATouch) {
  engine::Handle<Object> h(Named("blob"));
  MovePlayer(Standing(60));
  Frames(2);
  EXPECT_FALSE(h);
  EXPECT_EQ(GameManager::Score(), 200);
  EXPECT_EQ(Sounds("monster_die"), 1);
  EXPECT_EQ(Count("MonsterPuff"), 1);
}

TEST_F(Monsters, PassingTheBeholderSetsTheSnakeChasingItsTarget) {
  Object* snake = Named("snake");
  auto* follower = snake->GetComponent<game::Follow2DTarget>();
  PlayStanding();
  Seconds(1);
  EXPECT_EQ(snake->position().x, 66) << "it lies in wait";
  MovePlayer(Standing(62));
  Frames(1);
  EXPECT_EQ(follower->target.Get(), Named("hole"));
  EXPECT_EQ(follower->speed, 2);
  // The player is sent far to the left, so a snake moving right can only be following the hole,
  // not the player.
  MovePlayer(Standing(5));
  Seconds(1);
  // A steady 2 units per second would bring it only from 66 to 68 in this second. Passing 70 shows
  // that the follower's speed is not a plain rate in units per second.
  EXPECT_GT(snake->position().x, 70) << "on its way to the hole at x 72";
  EXPECT_GT(snake->localScale().x, 0) << "facing the way it goes";
}

// The parameter is the block's isSurprise flag, so the same reveal is run with and without the
// sound.
class Block : public CreatureWorld, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    Load("monsters");
  }
};

// The eyes show for 1 s and shut for 0.3 s until the player comes near; then
// the block and its eyes vanish and its monster appears, with the show-up
// sound only when it is a surprise.
TEST_P(Block, EyesBlinkUntilTheBlockRevealsItsMonster) {
  Object* block = Named("block");
  block->GetComponent<game::MonsterBlock>()->isSurprise = GetParam();
  Object* monster = block->Find("Monster");
  auto* eyes = block->Find("Block/Eyes")->GetComponent<engine::SpriteRenderer>();
  EXPECT_FALSE(monster->activeSelf()) << "hidden from the start";
  // Its eyes started with the level's first frame (t = 0).
  for (double t : {0.5, 1.15, 1.45, 2.45, 2.75}) {
    // Waits only for what is left until t on the game clock, so frame rounding does not add up.
    // The times must therefore rise.
    Seconds(t - engine::Time::time());
    // One cycle lasts 1 + 0.3 = 1.3 s. At 1.15 the eyes are shut, at 1.45 the remainder is 0.15
    // and they are open, at 2.45 it is 1.15 and they are shut again. Each sample lies at least
    // 0.15 s from a switch, which leaves room for whole frames.
    bool open = std::fmod(t, 1.3) < 1.0;
    EXPECT_EQ(eyes->enabled(), open) << "at " << t << " s";
  }
  MovePlayer(Standing(29));
  Frames(1);
  EXPECT_TRUE(monster->activeSelf());
  EXPECT_FALSE(block->Find("Block")->activeSelf()) << "the eyes go with the block";
  EXPECT_EQ(Sounds("monster_show_up"), GetParam() ? 1 : 0);
  // After the reveal the component is switched off, while the block object itself remains in the
  // world.
  EXPECT_FALSE(block->GetComponent<game::MonsterBlock>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Surprise, Block, ::testing::Bool());

}  // namespace
}  // namespace creaturetest
