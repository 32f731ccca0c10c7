#include "game/core/level_numbers.h"

#include <climits>
#include <cstdint>
#include <string_view>

namespace game {

namespace {
// A stored number is outside input: a tampered one must still name a level.
// Past the int range, step back whole rounds of the level scenes so the same scene opens.
int FitSelected(int64_t s, int totalLevels) {
  if (s < 1) return 1;
  if (s <= INT_MAX) return static_cast<int>(s);
  if (totalLevels <= 0) return INT_MAX;
  int64_t rounds = (s - INT_MAX + totalLevels - 1) / totalLevels;
  return static_cast<int>(s - rounds * totalLevels);
}
}  // namespace

int LevelSceneNumber(int selectedLevel, int totalLevels) {
  if (selectedLevel < 1) return 1;
  if (totalLevels <= 0) return selectedLevel;
  int n = selectedLevel % totalLevels;
  return n == 0 ? totalLevels : n;
}

int RenumberedLevel(int selectedLevel, int totalLevels) {
  if (selectedLevel < 1) return 1;
  if (totalLevels < 0) totalLevels = 0;
  int64_t s = selectedLevel;
  int64_t r = totalLevels == 0 ? s : s % totalLevels;
  return FitSelected(r <= 25 ? s - r + 25 : s + totalLevels - 1, totalLevels);
}

int NextSelectedLevel(int selectedLevel, int totalLevels) {
  return FitSelected(static_cast<int64_t>(selectedLevel < 1 ? 0 : selectedLevel) + 1, totalLevels);
}

int ShownLevel(int selectedLevel, int totalLevels, const std::string& sceneName) {
  constexpr std::string_view prefix = "Level_";
  if (sceneName.size() <= prefix.size() || sceneName.compare(0, prefix.size(), prefix) != 0) return selectedLevel;
  int n = 0;
  for (size_t i = prefix.size(); i < sceneName.size(); ++i) {
    char c = sceneName[i];
    if (c < '0' || c > '9' || n > 100000) return selectedLevel;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || LevelSceneNumber(selectedLevel, totalLevels) == n) return selectedLevel;
  return n;
}

int WorldOfLevel(int gameLevel) { return gameLevel < 1 ? 1 : (gameLevel - 1) / kLevelsPerWorld + 1; }
int LevelInWorld(int gameLevel) { return gameLevel < 1 ? 1 : (gameLevel - 1) % kLevelsPerWorld + 1; }
int GameLevel(int world, int level) { return (world - 1) * kLevelsPerWorld + level; }

}  // namespace game
