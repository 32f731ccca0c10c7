#pragma once
// Levels made in the Tiled editor, turned into scene objects. A scene file
// with "map": "levels/{scene}.tmj" calls ImportLevelMap while it is built
// (installed as the scene loader's map importer at start-up).
//
// What a map becomes (assets/levels/README.md has the conventions):
//   "Level"       LevelSettings from the map's properties, handed on to the
//                 game manager, sound manager, camera and background;
//   "Ground"      tag Ground, layer 8: one ChainCollider2D per merged outline
//                 of the Ground tile layer, its tiles drawn in row runs;
//   "Decoration"  every other tile layer, drawn, no collision;
//   "Objects"     one prefab per object of the Objects layer, named by its
//                 class, with its custom properties as field overrides (the
//                 Player prefab is placed as a root of its own).
#include "engine/object/world.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

/// What an import made, for callers that look further (tests, tools).
struct LevelImport {
  std::string mapFile;  ///< the map actually read (a borrowed one for scenes without their own)
  engine::Object* level = nullptr;
  engine::Object* ground = nullptr;
  engine::Object* decoration = nullptr;
  engine::Object* objects = nullptr;
  engine::Object* player = nullptr;
  engine::Object* finishPoint = nullptr;
  /// Every placed prefab instance, in map order (the player included).
  std::vector<engine::Object*> placed;
};

/// Builds the level of `mapFile` into `world` for the scene `sceneName`.
/// A numbered scene whose map does not exist borrows one (MapFileFor).
/// Throws engine::DataError naming the file (and object id) for a map that
/// does not load, an object without a class or of a class with no prefab, a
/// property that matches no field, and a value that does not fit its field.
LevelImport ImportLevelMap(engine::World& world, const std::string& mapFile, const std::string& sceneName);

/// The map a scene reads: `mapFile` when it exists; otherwise, for a scene
/// "Level_N", the map "Level_K.tmj" beside it with K = (N - 1) mod M + 1 over
/// the M maps Level_1 … Level_M that exist there. Empty when there is none.
std::string MapFileFor(const std::string& mapFile, const std::string& sceneName);

}  // namespace game
