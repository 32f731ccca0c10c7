// The config merge (--config FILE): the game's defaults with any text as the
// override. The result is the defaults' shape, or a ConfigError.
#include <cstdlib>
#include <string>

#include "engine/core/json_text.h"
#include "engine/platform/config.h"
#include "engine/platform/paths.h"
#include "fuzz/fuzz_support.h"

namespace {

const nlohmann::json& Defaults() {
  static const nlohmann::json defaults = [] {
    engine::Config::Load(engine::Paths::Asset("config/default.json"));
    return engine::Config::Root();
  }();
  return defaults;
}

// The merged config `a` has the keys of the defaults `b` all the way down
// (a default of null takes any value).
bool SameShape(const nlohmann::json& a, const nlohmann::json& b) {
  if (b.is_null()) return true;
  if (a.is_object() != b.is_object()) return false;
  if (!a.is_object()) return true;
  if (a.size() != b.size()) return false;
  for (auto& [k, v] : a.items()) {
    if (!b.contains(k) || !SameShape(v, b[k])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const nlohmann::json& defaults = Defaults();
  engine::JsonTextError error;
  const std::optional<nlohmann::json> overrides = engine::ParseJsonText(fuzz::Text(data, size), error);
  if (!overrides) return 0;
  try {
    engine::Config::LoadFromJson(defaults, *overrides, "fuzz.json");
    if (!SameShape(engine::Config::Root(), defaults)) std::abort();
    (void)engine::Config::GetString("/app/identifier");
    (void)engine::Config::GetBool("/firstScene/resetPlayerPrefs");
  } catch (const engine::ConfigError& e) {
    fuzz::Refused(e);
  }
  return 0;
}
