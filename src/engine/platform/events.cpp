#include "engine/platform/events.h"

#include "engine/time/time.h"

namespace engine {
namespace {
nlohmann::json& Store() {
  static nlohmann::json events = nlohmann::json::array();
  return events;
}
}  // namespace

void EventLog::Record(const std::string& kind, nlohmann::json fields) {
  nlohmann::json e = nlohmann::json::object();
  e["t"] = Time::realtimeSinceStartup();
  e["kind"] = kind;
  if (fields.is_object())
    for (auto& [k, v] : fields.items()) e[k] = v;
  auto& all = Store();
  if (all.size() >= kCap) all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kCap / 10));
  all.push_back(std::move(e));
}

const nlohmann::json& EventLog::All() { return Store(); }
void EventLog::Clear() { Store() = nlohmann::json::array(); }

}  // namespace engine
