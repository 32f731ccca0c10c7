#pragma once
// Settings of the build: assets/config/default.json, with --config FILE
// overriding any subset. Keys are JSON pointers ("/ads/appId").
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace engine {

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Config {
 public:
  /// Loads the defaults and applies `overridePath` when not empty. An override
  /// key that the defaults lack, or of another type, is an error naming it.
  static void Load(const std::string& defaultPath, const std::string& overridePath = {});
  static void LoadFromJson(nlohmann::json defaults, const nlohmann::json& overrides = nlohmann::json::object(),
                           const std::string& overrideName = "config");
  static const nlohmann::json& Root();
  static std::string GetString(const std::string& pointer, const std::string& def = {});
  static int GetInt(const std::string& pointer, int def = 0);
  static double GetDouble(const std::string& pointer, double def = 0);
  static bool GetBool(const std::string& pointer, bool def = false);
  static const nlohmann::json* Find(const std::string& pointer);
};

}  // namespace engine
