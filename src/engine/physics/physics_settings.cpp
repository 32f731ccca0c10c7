// PhysicsWorld settings from data (assets/config/physics.json).
#include "engine/data/scene_loader.h"
#include "engine/object/field_codec.h"
#include "engine/physics/physics_world.h"

#include <cmath>
#include <filesystem>

namespace engine {
namespace {

// A hundred times the Earth's: beyond anything a level wants, and far below
// where a step's velocity squared overflows a float and turns to NaN.
constexpr double kMaxGravity = 1000;

// An empty key leaves out the field part, for errors about the whole file; otherwise the text
// reads like "physics.json: field 'gravity': expected [x, y]".
[[noreturn]] void Fail(const std::string& file, const std::string& key, const std::string& msg) {
  throw DataError(file + (key.empty() ? "" : ": field '" + key + "'") + ": " + msg);
}

int LayerAt(const nlohmann::json& v, const std::string& file, const std::string& key) {
  // The range is checked on the 64-bit value before narrowing, so 4294967296 is refused instead of
  // wrapping to layer 0.
  if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() >= LayerMatrix::kLayers)
    Fail(file, key, "expected a layer number 0..31");
  return static_cast<int>(v.get<int64_t>());
}

}  // namespace

void PhysicsWorld::ApplySettings(const nlohmann::json& j, const std::string& file) {
  if (!j.is_object()) Fail(file, "", "expected an object");
  // Check everything first, so bad data changes nothing.
  Vec2 g = gravity();
  // The loop writes to these copies, which start from the current values, so a setting absent from
  // the data stays as it is.
  int vi = velocityIterations_, pi = positionIterations_;
  bool hitTriggers = queriesHitTriggers, startIn = queriesStartInColliders;
  LayerMatrix m = layers_;
  for (auto& [key, v] : j.items()) {
    if (key == "comment") continue;
    if (key == "gravity") {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Fail(file, key, "expected [x, y]");
      for (const auto& c : v)
        if (!(std::abs(c.get<double>()) <= kMaxGravity)) Fail(file, key, "expected numbers within -1000..1000");
      g = {v[0].get<float>(), v[1].get<float>()};
    } else if (key == "velocityIterations" || key == "positionIterations") {
      if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > 100)
        Fail(file, key, "expected an integer 1..100");
      (key == "velocityIterations" ? vi : pi) = static_cast<int>(v.get<int64_t>());
    } else if (key == "queriesHitTriggers" || key == "queriesStartInColliders") {
      if (!v.is_boolean()) Fail(file, key, "expected a boolean");
      (key == "queriesHitTriggers" ? hitTriggers : startIn) = v.get<bool>();
    } else if (key == "ignoreLayerCollisions") {
      if (!v.is_array()) Fail(file, key, "expected a list of [layer, layer] pairs");
      // The list replaces the current matrix instead of adding to it, so pairs set earlier do not
      // linger.
      m.Reset();
      for (size_t i = 0; i < v.size(); ++i) {
        // Names the entry in error messages, such as ignoreLayerCollisions[2] for the third pair.
        std::string at = key + "[" + std::to_string(i) + "]";
        if (!v[i].is_array() || v[i].size() != 2) Fail(file, at, "expected [layer, layer]");
        m.Set(LayerAt(v[i][0], file, at), LayerAt(v[i][1], file, at), false);
      }
    } else {
      Fail(file, key, "unknown setting");
    }
  }
  // The checks above are done by now, so the settings are applied together.
  SetGravity(g);
  SetIterations(vi, pi);
  queriesHitTriggers = hitTriggers;
  queriesStartInColliders = startIn;
  // SetLayerMatrix refilters the fixtures of every collider, so an unchanged matrix skips that
  // work.
  if (!(m == layers_)) SetLayerMatrix(m);
}

bool PhysicsWorld::LoadSettingsFile(const std::string& path) {
  std::error_code ec;
  // With the error code overload, a path that cannot be checked counts as absent instead of
  // throwing. A file that exists but fails the checks throws from ApplySettings.
  if (!std::filesystem::exists(path, ec)) return false;
  ApplySettings(SceneLoader::ReadJson(path), path);
  return true;
}

}  // namespace engine
