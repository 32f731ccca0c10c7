// The character in whole-game runs (the game binary, headless, scripted keys)
// on small test maps: waiting, the start, the run, the jump and its envelope,
// slopes, shootable obstacles, the stuck timer and the camera's right limit.
#include "level_map_assets.h"
#include "support/run_game.h"

#include "game/player/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using testsupport::LevelAssets;
using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

/// The state after each frame of a run.
struct Frame {
  double x = 0, y = 0, vy = 0, camX = 0;
  bool grounded = false, die = false;
  std::string state;
  int stopControl = 0, bullets = 0;
};

/// Runs the game on test map `map` as Level_1 for `frames` frames, with the
/// script `commands` ({frame, command}: given before that frame runs), and
/// returns the state after every frame.
std::vector<Frame> Play(const std::string& map, const std::vector<std::pair<int, std::string>>& commands,
                       int frames) {
  LevelAssets assets("run_" + map);
  assets.UseMap("player_" + map + ".tmj", "Level_1.tmj");
  TempDir dir("player_run_" + map);
  std::ostringstream script;
  script.precision(9);
  // A command at (f - 0.5) / 60 s is read at the start of frame f; the
  // report at (k + 0.5) / 60 s shows the state after frame k.
  for (const auto& [f, c] : commands) script << (f - 0.5) / 60 << " " << c << "\n";
  for (int k = 0; k < frames; ++k) script << (k + 0.5) / 60 << " report " << dir / ("f" + std::to_string(k) + ".json") << "\n";
  std::string scriptFile = dir.Write("s.txt", script.str());
  setenv("CASTLEDASH_ASSETS", assets.root().c_str(), 1);
  auto r = RunGame("--headless --seed 1 --scene Level_1 --watch /MainCamera --seconds " +
                   std::to_string((frames + 1) / 60.0) + " --data-dir " + (dir / "data") + " --script " + scriptFile);
  unsetenv("CASTLEDASH_ASSETS");
  EXPECT_EQ(r.status, 0) << r.output;
  std::vector<Frame> out;
  for (int k = 0; k < frames; ++k) {
    auto j = ReadJson(dir / ("f" + std::to_string(k) + ".json"));
    Frame f;
    const auto& p = j["player"];
    f.x = p["x"];
    f.y = p["y"];
    f.vy = p["vy"];
    f.grounded = p["isGrounded"];
    f.die = p["die"];
    f.state = j["game"]["state"];
    f.stopControl = j["game"]["stopControl"];
    f.bullets = j["game"]["bullets"];
    f.camX = j["watch"]["/MainCamera"]["x"];
    out.push_back(f);
  }
  return out;
}

constexpr int kPress = 60;  // first command: one second in, the character settled on the ground
constexpr double kSpeed = 0.07;

struct Jump {
  double height = 0;  ///< apex above the take-off height
  double length = 0;  ///< run from take-off to landing
};

/// The jump started by the press at kPress on flat ground.
Jump Measure(const std::vector<Frame>& t) {
  double y0 = t[kPress - 1].y, x0 = t[kPress - 1].x;
  Jump j;
  for (int k = kPress; k < static_cast<int>(t.size()); ++k) {
    j.height = std::max(j.height, t[k].y - y0);
    if (k > kPress + 5 && t[k].y <= y0 + 0.005) {
      j.length = t[k].x - x0;
      break;
    }
  }
  return j;
}

TEST(PlayerRun, WaitsForTheFirstPressThenRunsItsSpeedEveryStep) {
  auto t = Play("flat", {{kPress, "key Up down"}, {kPress + 1, "key Up up"}}, 150);
  for (int k = 20; k < kPress; ++k) {
    EXPECT_EQ(t[k].x, 5) << "frame " << k;
    EXPECT_EQ(t[k].state, "Menu") << "frame " << k;
  }
  EXPECT_EQ(t[kPress].state, "Playing");
  EXPECT_GT(t[kPress + 1].y, t[kPress - 1].y) << "the first press is also a jump";
  // The run starts with the next physics step, in the air and on the ground alike.
  for (int k = kPress + 1; k < 150; ++k) EXPECT_NEAR(t[k].x - t[k - 1].x, kSpeed, 1e-4) << "frame " << k;
}

TEST(PlayerRun, HoldingRaisesTheJumpOnlyForItsFirstFifthOfASecond) {
  auto tap = Measure(Play("flat", {{kPress, "key Up down"}, {kPress + 1, "key Up up"}}, 130));
  auto hold = Measure(Play("flat", {{kPress, "key Up down"}, {kPress + 12, "key Up up"}}, 130));
  auto longer = Measure(Play("flat", {{kPress, "key Up down"}, {kPress + 40, "key Up up"}}, 130));
  // The envelope in assets/levels/README.md ("Jump envelope").
  EXPECT_NEAR(tap.height, 1.54, 0.03);
  EXPECT_NEAR(tap.length, 2.73, 0.08);
  EXPECT_NEAR(hold.height, 2.45, 0.03);
  EXPECT_NEAR(hold.length, 3.57, 0.08);
  EXPECT_NEAR(longer.height, hold.height, 1e-3);
  EXPECT_NEAR(longer.length, hold.length, 1e-3);
}

TEST(PlayerRun, PressingInTheAirDoesNotJumpAgain) {
  auto once = Play("flat", {{kPress, "key Up down"}, {kPress + 1, "key Up up"}}, 130);
  auto twice = Play("flat", {{kPress, "key Up down"}, {kPress + 1, "key Up up"}, {kPress + 15, "key Up down"},
                            {kPress + 16, "key Up up"}, {kPress + 30, "key Up down"}, {kPress + 31, "key Up up"}},
                   130);
  ASSERT_FALSE(twice[kPress + 15].grounded);
  for (int k = kPress; k < 130; ++k) EXPECT_EQ(twice[k].y, once[k].y) << "frame " << k;
}

TEST(PlayerRun, ClimbsAndDescendsSlopesWithoutStopping) {
  auto t = Play("slope", {{kPress, "key Up down"}, {kPress + 1, "key Up up"}}, 700);
  double top = 0;
  for (int k = kPress + 1; k < 700; ++k) {
    EXPECT_GE(t[k].x, t[k - 1].x + 0.02) << "frame " << k << ": the run goes on up and down the slopes";
    if (k > kPress + 60) top = std::max(top, t[k].y);  // after the first jump has landed
  }
  EXPECT_EQ(t.back().state, "Playing");
  EXPECT_GT(t.back().x, 40) << "past both hills";
  EXPECT_NEAR(top, 4.585, 0.01) << "ran along the hilltops, one up";
  EXPECT_NEAR(t.back().y, 3.585, 0.01);
  EXPECT_TRUE(t.back().grounded);
}

TEST(PlayerRun, ShootableObstacleAheadStopsTheRunUntilItIsGone) {
  auto t = Play("obstacle", {{kPress, "key Up down"}, {kPress + 1, "key Up up"}}, 320);
  // The obstacle's face is at x 13.5; the lower probe (2 long) sees it from 11.5.
  int stopped = 0, firstStop = -1;
  for (int k = kPress + 1; k < 320; ++k)
    if (t[k].x == t[k - 1].x) {
      ++stopped;
      if (firstStop < 0) firstStop = k;
    }
  ASSERT_GT(firstStop, 0);
  EXPECT_NEAR(t[firstStop].x, 11.5, 0.08);
  EXPECT_GT(stopped, 60) << "it waits while the obstacle is in sight";
  EXPECT_GT(t.back().x, 15) << "and runs on once it has sunk out of sight";
  EXPECT_NEAR(t.back().x - t[t.size() - 2].x, kSpeed, 1e-4);
  EXPECT_EQ(t.back().state, "Playing");
}

TEST(PlayerRun, HangingStillOffTheGroundEndsTheAttempt) {
  // The character runs off the ground onto a ledge that is not ground.
  auto t = Play("ledge", {{kPress, "key Up down"}, {kPress + 1, "key Up up"}, {kPress + 90, "key Right down"},
                         {kPress + 91, "key Right up"}},
               kPress + 100);
  int over = -1;
  for (int k = kPress; k < static_cast<int>(t.size()) && over < 0; ++k)
    if (t[k].state == "Menu") over = k;
  ASSERT_GT(over, kPress) << "the attempt ends";
  EXPECT_EQ(t[over - 1].state, "Playing");
  // 0.1 s, six steps, of no vertical speed (a trace at most) without ground before the end.
  for (int k = over - 6; k < over; ++k) {
    EXPECT_LE(std::abs(t[k].vy), game::PlayerController::kStillSpeed) << "frame " << k;
    EXPECT_FALSE(t[k].grounded) << "frame " << k;
  }
  EXPECT_TRUE(t[over - 7].grounded || std::abs(t[over - 7].vy) > game::PlayerController::kStillSpeed);
  EXPECT_TRUE(t[over].die);
  EXPECT_EQ(t[over].stopControl, 2);
  EXPECT_EQ(t.back().bullets, 10) << "no shot once the controls are locked";
  EXPECT_EQ(t.back().state, "Menu");
}

TEST(PlayerRun, CameraStopsAtTheFinishPoint) {
  auto t = Play("flat", {{kPress, "key Up down"}, {kPress + 1, "key Up up"}}, 420);
  double most = 0;
  for (const auto& f : t) most = std::max(most, f.camX);
  EXPECT_LE(most, 16.0 + 1e-4);
  EXPECT_GT(most, 15.9) << "it gets there";
  EXPECT_GT(t.back().x, 30) << "while the character runs on";
}

}  // namespace
