/*
 * Holds the settings as one JSON tree shared by the whole process. Load reads the files and hands
 * them to LoadFromJson, which merges the overrides into the defaults and then replaces the tree.
 * The typed getters look values up through Find and return the caller's default when a value is
 * missing or of another type.
 */
#include "engine/platform/config.h"

#include "engine/core/json_text.h"

#include <optional>

namespace engine {
namespace {
nlohmann::json& Data() {
  static nlohmann::json root = nlohmann::json::object();
  return root;
}

nlohmann::json ReadJson(const std::string& path) {
  JsonTextError error;
  std::optional<nlohmann::json> doc = ReadJsonFile(path, error);
  if (!doc) throw ConfigError(error.Describe(path));
  return std::move(*doc);
}

bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
  // A whole number may replace a fraction but not the reverse: a default of 0.5 accepts 1, a
  // default of 3 refuses 2.5.
  if (a.is_number() && b.is_number()) return !(a.is_number_integer() && b.is_number_float());
  return a.type() == b.type();
}

void Merge(nlohmann::json& into, const nlohmann::json& from, const std::string& at, const std::string& file) {
  for (auto& [k, v] : from.items()) {
    std::string key = at + "/" + k;
    if (!into.contains(k)) throw ConfigError(file + ": unknown setting '" + key + "'");
    nlohmann::json& dst = into[k];
    // Only objects merge key by key; an array is replaced whole, and a null default accepts any
    // type.
    if (dst.is_object() && v.is_object()) {
      Merge(dst, v, key, file);
    } else if (!SameKind(dst, v) && !dst.is_null()) {
      throw ConfigError(file + ": setting '" + key + "' has the wrong type (expected " + dst.type_name() + ")");
    } else {
      dst = v;
    }
  }
}
}  // namespace

void Config::LoadFromJson(nlohmann::json defaults, const nlohmann::json& overrides, const std::string& overrideName) {
  if (!defaults.is_object()) throw ConfigError("default config must be a JSON object");
  if (!overrides.is_object()) throw ConfigError(overrideName + ": must be a JSON object");
  // Works on the local copy, so an override that throws leaves the settings in use as they were.
  Merge(defaults, overrides, "", overrideName);
  Data() = std::move(defaults);
}

void Config::Load(const std::string& defaultPath, const std::string& overridePath) {
  nlohmann::json d = ReadJson(defaultPath);
  nlohmann::json o = overridePath.empty() ? nlohmann::json::object() : ReadJson(overridePath);
  LoadFromJson(std::move(d), o, overridePath.empty() ? defaultPath : overridePath);
}

const nlohmann::json& Config::Root() { return Data(); }

const nlohmann::json* Config::Find(const std::string& pointer) {
  try {
    // Throws on a malformed pointer, such as "ads/appId" without the leading slash, which then
    // counts as missing.
    nlohmann::json::json_pointer p(pointer);
    if (!Data().contains(p)) return nullptr;
    // Points into the shared tree, so don't keep it across another load.
    return &Data().at(p);
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
}

std::string Config::GetString(const std::string& pointer, const std::string& def) {
  auto* j = Find(pointer);
  return j && j->is_string() ? j->get<std::string>() : def;
}
int Config::GetInt(const std::string& pointer, int def) {
  auto* j = Find(pointer);
  return j && j->is_number_integer() ? j->get<int>() : def;
}
double Config::GetDouble(const std::string& pointer, double def) {
  auto* j = Find(pointer);
  return j && j->is_number() ? j->get<double>() : def;
}
bool Config::GetBool(const std::string& pointer, bool def) {
  auto* j = Find(pointer);
  return j && j->is_boolean() ? j->get<bool>() : def;
}

}  // namespace engine
