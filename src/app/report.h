#pragma once
// The run report: a JSON snapshot of time, scenes, game, player, UI, watched
// objects, the settings store and the event list.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

nlohmann::json BuildReport(const engine::World& world, const std::vector<std::string>& watch);
/// Writes atomically (temporary file, then rename); false with a reason on failure.
bool WriteJsonFile(const std::string& path, const nlohmann::json& j, std::string& error);

}  // namespace app
