// The sandbox scenes load from data and behave: the ball rolls down the
// slope, the runner crosses each gate once and stops at the wall.
#include "physics_fixture.h"

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/platform/paths.h"

#include <algorithm>

namespace physicstest {

// The tests judge a scene by its log as well as by positions: the sink set in SetUp gathers lines,
// and Lines counts those holding a text.
class SandboxTest : public PhysicsTest {
 protected:
  void SetUp() override {
    engine::Prefabs::Forget();
    world.SetBuildScenes(engine::SceneLoader::ReadBuildList(engine::Paths::Asset("scenes/build.json")));
    engine::SceneLoader::Install(world);
    engine::SetLogQuiet(true);
    // The sink captures this, so TearDown has to remove it before the fixture and its lines are
    // destroyed.
    engine::SetLogSink([this](bool, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    // Removed before world.Clear(), so nothing logged while the scene is torn down reaches lines.
    engine::SetLogSink(nullptr);
    engine::SetLogQuiet(false);
    world.Clear();
    engine::Prefabs::Forget();
  }
  int Lines(const std::string& text) const {
    // A substring match per line: a line holding the text twice still counts once.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  std::vector<std::string> lines;
};

TEST_F(SandboxTest, BallRollsDownTheSlope) {
  world.LoadSceneNow("sandbox_physics_slope");
  Object* ball = world.Find("Ball");
  ASSERT_NE(ball, nullptr);
  Frames(180);
  EXPECT_GT(ball->position().x, -4);
  EXPECT_LT(ball->position().y, 2);
  // In degrees per second, so this asks for more than a quarter turn a second.
  EXPECT_LT(ball->GetComponent<Rigidbody2D>()->angularVelocity(), -90);  // rolling, clockwise
  EXPECT_GE(Lines("physics: Ball at"), 6);
  EXPECT_GE(Lines("physics: Ball collision enter Ground"), 1);
}

TEST_F(SandboxTest, RunnerCrossesTheTriggerCorridor) {
  world.LoadSceneNow("sandbox_physics_triggers");
  Frames(8 * 60);
  for (const char* gate : {"Gate1", "Gate2", "Gate3", "DoubleGate"}) {
    // Exactly one, so a repeated enter fails just as a missed one does; gate and runner each log
    // their own side.
    EXPECT_EQ(Lines(std::string("physics: ") + gate + " trigger enter Runner"), 1) << gate;
    EXPECT_EQ(Lines(std::string("physics: ") + gate + " trigger exit Runner"), 1) << gate;
    EXPECT_EQ(Lines(std::string("physics: Runner trigger enter ") + gate), 1) << gate;
  }
  EXPECT_EQ(Lines("physics: Wall collision enter Runner"), 1);
  EXPECT_LT(world.Find("Runner")->position().x, 20.5f);
}

}  // namespace physicstest
