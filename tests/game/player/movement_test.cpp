// The character's movement in the small code-built level: what counts as
// standing still for the stuck timer, and the jetpack's steady climb that
// keeps the character in view.
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "game/level/goal_fixture.h"
#include "game/player/camera_follow.h"

namespace leveltest {
namespace {

class MovementTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Load();
    body = playerObject().GetComponent<engine::Rigidbody2D>();
  }
  engine::Rigidbody2D* body = nullptr;
};

TEST_F(MovementTest, HangingInTheAirWithATraceOfSpeedCountsAsStuck) {
  struct Case {
    float vy;
    bool stuck;
  };
  // A resting Box2D body keeps about 1e-8 of speed; a real fall or climb is far above the tolerance.
  for (Case c : {Case{0, true}, Case{1e-8f, true}, Case{-2e-3f, true}, Case{0.05f, false}, Case{-0.5f, false}}) {
    SCOPED_TRACE(c.vy);
    Load();
    body = playerObject().GetComponent<engine::Rigidbody2D>();
    PlayStanding();
    MovePlayer({20, 30});  // far above the ground
    for (int i = 0; i < 12; ++i) {
      body->SetVelocity({0, c.vy});
      Frames(1);
    }
    EXPECT_EQ(gm()->state == GameState::Menu, c.stuck);
  }
}

TEST_F(MovementTest, AHeldJetpackClimbsSteadilyAndNeverLeavesTheView) {
  engine::Camera::main()->object().AddComponent<game::CameraFollow>();
  Frames(1);
  body->gravityScale = 3;
  body->mass = 0.6875f;
  player()->Start();  // takes the gravity scale above as the normal one
  player()->isUsingJetPack = true;
  PlayStanding();
  auto* cam = engine::Camera::main();
  float fastest = 0, highestOver = -100;
  auto watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      fastest = std::max(fastest, body->velocity().y);
      float top = cam->object().position().y + cam->orthographicSize;
      highestOver = std::max(highestOver, playerObject().position().y + 0.5f - top);
    }
  };
  // One press of 0.35 s, then a long hold.
  player()->Jump();
  watch(21);
  player()->JumpOff();
  watch(90);
  player()->Jump();
  watch(240);
  EXPECT_LE(fastest, player()->jetPackClimb + 0.05f) << "a steady climb, not a launch";
  EXPECT_GT(fastest, player()->jetPackClimb - 0.5f) << "but a climb";
  EXPECT_LT(highestOver, 0) << "the head stays under the top of the view";
  EXPECT_LE(playerObject().position().y, game::CameraFollow::agent->HighestPlayerY() + 1e-3f);
  // Let go, it sinks no faster than the jetpack's fall.
  player()->JumpOff();
  float steepest = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    steepest = std::min(steepest, body->velocity().y);
  }
  EXPECT_GE(steepest, -player()->jetPackFall - 0.5f);
}

}  // namespace
}  // namespace leveltest
