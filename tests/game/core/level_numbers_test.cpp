#include "game/core/level_numbers.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LevelNumbers, SelectedLevelWrapsOntoTheLevelScenes) {
  struct Case { int s, t, n; } cases[] = {{1, 60, 1}, {60, 60, 60}, {61, 60, 1}, {120, 60, 60}, {99, 60, 39}, {7, 0, 7}};
  for (auto c : cases) EXPECT_EQ(LevelSceneNumber(c.s, c.t), c.n) << c.s << "/" << c.t;
}

TEST(LevelNumbers, OneTimeRenumbering) {
  struct Case { int s, t, out; } cases[] = {{40, 60, 99}, {10, 60, 25}, {25, 60, 25}, {26, 60, 85}, {70, 60, 85}, {5, 0, 25}};
  for (auto c : cases) EXPECT_EQ(RenumberedLevel(c.s, c.t), c.out) << c.s << "/" << c.t;
}

TEST(LevelNumbers, TwentyLevelsAWorld) {
  struct Case { int n, world, level; } cases[] = {{1, 1, 1}, {20, 1, 20}, {21, 2, 1}, {40, 2, 20}, {41, 3, 1}, {60, 3, 20}};
  for (auto c : cases) {
    EXPECT_EQ(WorldOfLevel(c.n), c.world) << c.n;
    EXPECT_EQ(LevelInWorld(c.n), c.level) << c.n;
    EXPECT_EQ(GameLevel(c.world, c.level), c.n) << c.n;
  }
}

TEST(LevelNumbers, KeysAreConcatenatedDecimals) {
  EXPECT_EQ(BestKey(1, 12), "World112best");
  EXPECT_EQ(StarsKey(1, 12), "World112stars");
  EXPECT_EQ(HighestLevelKey(3), "World3HighestLevel");
}

}  // namespace
}  // namespace game
