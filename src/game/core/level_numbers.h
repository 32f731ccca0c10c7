#pragma once
// The arithmetic of level numbers: which level scene a selected level opens,
// and the one-time renumbering of an older release.
#include "game/core/store_keys.h"

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

/// n = S mod T, T when the remainder is 0, S when T is 0; 1 for S below 1.
int LevelSceneNumber(int selectedLevel, int totalLevels);
/// S - r + 25 when r <= 25, else S + T - 1, with r = S mod T (r = S when T is 0);
/// 1 for S below 1, and a result past the int range steps back whole rounds of T.
int RenumberedLevel(int selectedLevel, int totalLevels);
/// S + 1 (from 1 when S is below 1), stepping back whole rounds of T past the int range.
int NextSelectedLevel(int selectedLevel, int totalLevels);

/// The level number a level scene shows (its banner, its result panel): the selected level when
/// that opens `sceneName` ("Level_" + n), else n: a level opened directly (from the command line,
/// a test) names itself. Any other scene name keeps the selected level.
int ShownLevel(int selectedLevel, int totalLevels, const std::string& sceneName);
/// The number of level scenes ("Level_" + n) among the build's scenes.
int CountLevelScenes(const std::vector<std::string>& buildScenes);
/// ShownLevel for the world's active scene, with the stored "TotalLevels" (the build's
/// level scenes when none is stored yet).
int ShownLevel(const engine::World& world, int selectedLevel);

/// Levels are numbered 1..60 over the game and 1..20 within each of the three
/// worlds: level n of the game is level LevelInWorld(n) of world WorldOfLevel(n).
inline constexpr int kLevelsPerWorld = 20;
int WorldOfLevel(int gameLevel);
int LevelInWorld(int gameLevel);
/// The game's level number of level `level` of `world`.
int GameLevel(int world, int level);

}  // namespace game
