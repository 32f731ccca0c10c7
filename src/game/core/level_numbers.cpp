/*
 * Maps an ever-growing selected level onto a fixed set of level scenes, which repeat in rounds of
 * the total. The selected number is advanced or renumbered in 64 bits and then fitted back into
 * int without changing the scene it opens. ShownLevel works the other way, checking a scene's name
 * against the selected level.
 */
#include "game/core/level_numbers.h"

#include <climits>
#include <cstdint>
#include <string_view>

#include "engine/object/world.h"
#include "engine/store/prefs.h"
#include "game/core/store_keys.h"

namespace game {

namespace {
// A stored number is outside input: a tampered one must still name a level.
// Past the int range, step back whole rounds of the level scenes so the same scene opens.
int FitSelected(int64_t s, int totalLevels) {
  if (s < 1) return 1;
  if (s <= INT_MAX) return static_cast<int>(s);
  if (totalLevels <= 0) return INT_MAX;
  // Rounds up so the result always fits: with 60 levels, INT_MAX + 1 steps back one round to
  // INT_MAX - 59, keeping its remainder.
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
  // With 60 levels, 70 has remainder 10 and becomes 85, while 30 becomes 89; 60 has remainder 0
  // and becomes 85.
  return FitSelected(r <= 25 ? s - r + 25 : s + totalLevels - 1, totalLevels);
}

int NextSelectedLevel(int selectedLevel, int totalLevels) {
  return FitSelected(static_cast<int64_t>(selectedLevel < 1 ? 0 : selectedLevel) + 1, totalLevels);
}

namespace {
bool IsLevelScene(const std::string& name, int& n) {
  constexpr std::string_view prefix = "Level_";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  n = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    char c = name[i];
    // Testing n before the multiplication keeps it at 1000009 or less, so a long digit string
    // cannot overflow.
    if (c < '0' || c > '9' || n > 100000) return false;
    n = n * 10 + (c - '0');
  }
  return n >= 1;
}
}  // namespace

int ShownLevel(int selectedLevel, int totalLevels, const std::string& sceneName) {
  int n = 0;
  // With 60 levels and 89 selected, Level_29 shows 89 but Level_5 shows 5.
  if (!IsLevelScene(sceneName, n) || LevelSceneNumber(selectedLevel, totalLevels) == n) return selectedLevel;
  return n;
}

int CountLevelScenes(const std::vector<std::string>& buildScenes) {
  int count = 0, n = 0;
  for (const auto& s : buildScenes) count += IsLevelScene(s, n);
  return count;
}

int ShownLevel(const engine::World& world, int selectedLevel) {
  int total = engine::Prefs::GetInt(keys::kTotalLevels, 0);
  if (total <= 0) total = CountLevelScenes(world.BuildScenes());
  return ShownLevel(selectedLevel, total, world.ActiveScene().name);
}

// Subtracting 1 first keeps level 20 in world 1 and makes level 21 the first of world 2.
int WorldOfLevel(int gameLevel) { return gameLevel < 1 ? 1 : (gameLevel - 1) / kLevelsPerWorld + 1; }
int LevelInWorld(int gameLevel) { return gameLevel < 1 ? 1 : (gameLevel - 1) % kLevelsPerWorld + 1; }
int GameLevel(int world, int level) { return (world - 1) * kLevelsPerWorld + level; }

}  // namespace game
