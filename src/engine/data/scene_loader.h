#pragma once
// Scenes and prefabs as JSON object trees, built through the component registry.
//
// Object entry:
//   {"name": "Coin", "tag": "Coin", "layer": 8, "active": true, "keep": false,
//    "position": [x, y], "rotation": deg, "scale": [sx, sy], "z": 0,
//    "prefab": "Coin",                       // start from assets/prefabs/Coin.json
//    "components": [{"type": "Spin", "enabled": true, "speed": 90}],
//    "children": [ ... ]}
// With "prefab", components of a type the prefab has override its fields, and
// children named like the prefab's children override them; others are added.
// Scene file: {"objects": [...], "map": "levels/{scene}.tmj"} ("map" optional).
// References: {"ref": "/Root/Child"} from a scene root, "Child" or "../Sibling"
// relative to the object, "^/Child" from the top of the tree being built.
#include "engine/object/field_codec.h"
#include "engine/object/world.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneLoader {
 public:
  /// Reads the build's scene list (assets/scenes/build.json).
  static std::vector<std::string> ReadBuildList(const std::string& path);
  /// Installs itself as the world's scene builder.
  static void Install(World& w);
  /// Builds one object tree from an entry under `parent`. Throws DataError.
  static Object* Build(World& w, const nlohmann::json& entry, Object* parent, const std::string& file);
  /// Builds a whole scene file into the world (inside the caller's batch).
  static void BuildSceneFile(World& w, const std::string& file, const std::string& sceneName);
  /// Parses a JSON file; errors name the file and line.
  static nlohmann::json ReadJson(const std::string& file);
  /// Levels in map form are turned into objects by the importer the game installs.
  using MapImporter = std::function<void(World&, const std::string& mapFile, const std::string& sceneName)>;
  static void SetMapImporter(MapImporter m);
};

/// Prefab templates: built once, inactive, kept across scene loads.
class Prefabs {
 public:
  /// The template object of assets/prefabs/<name>.json (built on first use). Throws DataError.
  static Object* Get(const std::string& name);
  static bool Exists(const std::string& name);
  static void Forget();  // tests: drop cached templates
};

/// A field naming a prefab: "Coin" or {"prefab": "Coin"}.
struct PrefabRef {
  std::string name;
  Object* Get() const { return name.empty() ? nullptr : Prefabs::Get(name); }
  explicit operator bool() const { return !name.empty(); }
};

template <>
struct FieldCodec<PrefabRef> : codec::Plain<PrefabRef> {
  static void Load(PrefabRef& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const PrefabRef& v) { return v.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name); }
  static Variant Get(const PrefabRef& v) { return Variant(v.name); }
  static bool Set(PrefabRef& v, const Variant& x) { v.name = x.AsString(); return true; }
};

}  // namespace engine
