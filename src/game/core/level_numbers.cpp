#include "game/core/level_numbers.h"

namespace game {

int LevelSceneNumber(int selectedLevel, int totalLevels) {
  if (totalLevels == 0) return selectedLevel;
  int n = selectedLevel % totalLevels;
  return n == 0 ? totalLevels : n;
}

int RenumberedLevel(int selectedLevel, int totalLevels) {
  int r = totalLevels == 0 ? selectedLevel : selectedLevel % totalLevels;
  return r <= 25 ? selectedLevel - r + 25 : selectedLevel + totalLevels - 1;
}

int WorldOfLevel(int gameLevel) { return gameLevel < 1 ? 1 : (gameLevel - 1) / kLevelsPerWorld + 1; }
int LevelInWorld(int gameLevel) { return gameLevel < 1 ? 1 : (gameLevel - 1) % kLevelsPerWorld + 1; }
int GameLevel(int world, int level) { return (world - 1) * kLevelsPerWorld + level; }

std::string BestKey(int world, int level) { return "World" + std::to_string(world) + std::to_string(level) + "best"; }
std::string StarsKey(int world, int level) { return "World" + std::to_string(world) + std::to_string(level) + "stars"; }
std::string HighestLevelKey(int world) { return "World" + std::to_string(world) + "HighestLevel"; }

}  // namespace game
