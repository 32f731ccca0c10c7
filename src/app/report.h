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

/// Without `events`, the event list is left out.
nlohmann::json BuildReport(const engine::World& world, const std::vector<std::string>& watch, bool events = true);
/// Writes atomically (temporary file, then rename); false with a reason on failure.
bool WriteJsonFile(const std::string& path, const nlohmann::json& j, std::string& error);
/// The report as WriteJsonFile writes BuildReport's, with the event list written from the log
/// one event at a time: as one tree, a long run's list takes many times the log's own memory.
bool WriteReport(const std::string& path, const engine::World& world, const std::vector<std::string>& watch,
                 std::string& error);

}  // namespace app
