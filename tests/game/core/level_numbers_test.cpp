#include "game/core/level_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace game {
namespace {

TEST(LevelNumbers, SelectedLevelWrapsOntoTheLevelScenes) {
  struct Case { int s, t, n; } cases[] = {{1, 60, 1}, {60, 60, 60}, {61, 60, 1}, {120, 60, 60}, {99, 60, 39}, {7, 0, 7}};
  for (auto c : cases) EXPECT_EQ(LevelSceneNumber(c.s, c.t), c.n) << c.s << "/" << c.t;
}

TEST(LevelNumbers, ALevelSceneShowsItsOwnNumberUnlessTheSelectionOpensIt) {
  struct Case { int s, t; const char* scene; int shown; } cases[] = {
      {1, 60, "Level_7", 7},     // opened directly on a fresh store
      {7, 60, "Level_7", 7},     // opened as selected
      {67, 60, "Level_7", 67},   // the selection wrapped onto this scene keeps its own number
      {1, 0, "Level_12", 12},    // no scene count stored yet
      {3, 60, "Menu", 3},        // not a level scene
      {3, 60, "Level_", 3},
      {3, 60, "Level_x1", 3},
      {3, 60, "Level_0", 3},
      {3, 60, "Level_99999999999", 3},
  };
  for (auto c : cases) EXPECT_EQ(ShownLevel(c.s, c.t, c.scene), c.shown) << c.s << " " << c.scene;
  // Before the start scene has stored it, the count comes from the build's scene list.
  EXPECT_EQ(CountLevelScenes({"FirstScene", "Level_1", "Level_12", "Level_", "Level_x", "Menu", "Level_0"}), 2);
}

TEST(LevelNumbers, OneTimeRenumbering) {
  struct Case { int s, t, out; } cases[] = {{40, 60, 99}, {10, 60, 25}, {25, 60, 25}, {26, 60, 85}, {70, 60, 85}, {5, 0, 25}};
  for (auto c : cases) EXPECT_EQ(RenumberedLevel(c.s, c.t), c.out) << c.s << "/" << c.t;
}

TEST(LevelNumbers, TamperedSelectedLevelsStillNameALevel) {
  // Stored numbers nobody plays up to: below 1, and near the top of the int range,
  // where the renumbering and the step to the next level must not overflow.
  const int top = std::numeric_limits<int>::max();  // 2147483647, 7 past a round of 60
  struct Case { int s, t, scene, renumbered, next; } cases[] = {
      {0, 60, 1, 1, 1},
      {-5, 60, 1, 1, 1},
      {std::numeric_limits<int>::min(), 60, 1, 1, 1},
      {top, 60, 7, 2147483605, 2147483588},
      {top - 7, 60, 60, 2147483605, top - 6},
      {top - 17, 60, 50, 2147483629, 2147483631},
      {top, 0, top, top - 1, top},
      {-5, -60, 1, 1, 1},
  };
  for (auto c : cases) {
    EXPECT_EQ(LevelSceneNumber(c.s, c.t), c.scene) << c.s << "/" << c.t;
    EXPECT_EQ(RenumberedLevel(c.s, c.t), c.renumbered) << c.s << "/" << c.t;
    EXPECT_EQ(NextSelectedLevel(c.s, c.t), c.next) << c.s << "/" << c.t;
    if (c.t > 0) {
      // Stepping back whole rounds keeps the scene the untampered arithmetic names.
      int64_t s = c.s < 1 ? 0 : c.s;
      EXPECT_EQ(LevelSceneNumber(NextSelectedLevel(c.s, c.t), c.t), static_cast<int>(s % c.t) + 1) << c.s;
    }
  }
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
