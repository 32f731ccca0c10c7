#pragma once
// The run's event list (report "events"): scene loads, sounds, music, haptics,
// analytics, ads, web requests, opened links and log lines, each stamped with
// real time. Capped so long sessions stay bounded.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class EventLog {
 public:
  /// Appends {"t": real seconds, "kind": kind, ...fields}.
  static void Record(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
  static const nlohmann::json& All();
  static void Clear();
  /// Oldest events are dropped past this many.
  static constexpr size_t kCap = 20000;
};

}  // namespace engine
