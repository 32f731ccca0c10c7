#pragma once
// The level check: a map's objects and settings against a catalogue of the
// classes a level may place (assets/levels/prefab_classes.json), so that a
// typo made in the editor is found before the level is played.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/tiled.h"

namespace engine::tiled {

/// One property a class (or the map) accepts.
struct PropertySpec {
  std::string name;
  PropertyType type = PropertyType::String;
  bool required = false;
  std::vector<std::string> values;  ///< for strings: the allowed values, empty for any
  std::string targetClass;          ///< for objects: the class the named object must have, empty for any
  std::optional<double> min, max;   ///< for numbers: the allowed range, bounds included
  std::string meaning;
};

/// A class a level may place, with the properties that override its fields.
struct ClassSpec {
  std::string name;
  std::string meaning;
  std::vector<PropertySpec> properties;
  int minCount = 0;   ///< objects of this class a level needs at least
  int maxCount = -1;  ///< and at most; -1 for no limit
  std::vector<Shape> shapes;  ///< the shapes it may be drawn as; empty for any
  /// A target of the character's straight shot: its vertical extent (bottom, top)
  /// relative to where it is placed. Checked against the catalogue's shot band.
  bool shootable = false;
  Vec2 shotExtent;
  /// Kinds of a target (a string property's values) with their own extent and
  /// the motion and range their prefab gives them when the map sets none.
  struct ShotKind {
    Vec2 extent;
    std::string motion;
    std::optional<float> range;
  };
  std::string shotKindProperty;
  std::vector<std::pair<std::string, ShotKind>> shotKinds;
  /// How a target's motion widens the heights it passes through: a riser climbs
  /// `range` above its point and comes back, a faller drops onto the ground below.
  struct ShotMotion {
    std::string property, rangeProperty;
    float range = 0;
    std::vector<std::string> rise, fall;
  } shotMotion;

  const PropertySpec* Find(std::string_view property) const;
};

/// The character's straight shot: how high above the ground it stands on a
/// bullet flies (bottom and top of the bullet) and how far it carries.
struct ShotSpec {
  bool present = false;
  std::string groundLayer;  ///< the tile layer the character stands on
  float bandLow = 0, bandHigh = 0;
  float reach = 0;
};

struct ClassCatalog {
  std::vector<ClassSpec> classes;
  ShotSpec shot;
  std::vector<PropertySpec> mapProperties;  ///< the level's settings
  std::vector<std::string> tileLayers;      ///< tile layers every level has
  std::vector<std::string> objectLayers;    ///< object layers every level has

  const ClassSpec* Find(std::string_view className) const;
};

/// Reads a catalogue file. Throws Error naming the file and field.
ClassCatalog LoadClassCatalog(const std::filesystem::path& file);

struct Problem {
  std::string file;
  int objectId = 0;  ///< 0: the map itself (its settings, layers, or a file that did not load)
  std::string message;
};

/// "<file>: object <id>: <message>", or "<file>: <message>" for the map.
std::string Describe(const Problem& problem);

/// Loads the map and reports, by file and object id: a map that does not load,
/// missing layers, objects without a class or of an unknown class or drawn as
/// a shape the class does not take, unknown,
/// mistyped, missing, out-of-list or out-of-range properties, object properties
/// naming no object or one of another class than the catalogue asks, classes
/// placed too few or too many times, and shootable targets that no straight
/// shot from the ground before them meets. Empty when all is well.
std::vector<Problem> CheckLevel(const std::filesystem::path& path, const ClassCatalog& knownClasses);
/// The same checks on a map already loaded.
std::vector<Problem> CheckMap(const Map& map, const ClassCatalog& knownClasses);

}  // namespace engine::tiled
