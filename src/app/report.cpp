#include "app/report.h"

#include "app/perf_stats.h"
#include "engine/object/world.h"
#include "engine/platform/events.h"
#include "engine/platform/report_hooks.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"

#include <filesystem>
#include <fstream>

namespace app {

using nlohmann::json;

json BuildReport(const engine::World& world, const std::vector<std::string>& watch) {
  using engine::Time;
  json r = json::object();
  r["time"] = {{"real", Time::realtimeSinceStartup()},
               {"game", Time::time()},
               {"frames", Time::frameCount()},
               {"steps", Time::stepCount()},
               {"timeScale", Time::timeScale()}};
  r["scene"] = world.ActiveScene().name;
  json scenes = json::array();
  for (auto& s : world.LoadedScenes()) scenes.push_back(s.name);
  r["scenes"] = scenes;
  r["game"] = engine::ReportHooks::game ? engine::ReportHooks::game() : json(nullptr);
  r["player"] = engine::ReportHooks::player ? engine::ReportHooks::player() : json(nullptr);
  r["ui"] = engine::ReportHooks::ui ? engine::ReportHooks::ui() : json::array();
  json w = json::object();
  for (auto& path : watch) {
    engine::Object* o = world.FindIncludingInactive(path);
    if (!o) {
      w[path] = nullptr;
      continue;
    }
    json e = {{"active", o->activeInHierarchy()}, {"x", o->position().x}, {"y", o->position().y}};
    for (auto& d : engine::ReportHooks::describers) d(*o, e);
    w[path] = e;
  }
  r["watch"] = w;
  json store = json::object();
  for (auto& [k, v] : engine::Prefs::Snapshot()) {
    if (v.IsInt()) store[k] = v.Int();
    else store[k] = v.String();
  }
  r["store"] = store;
  r["events"] = engine::EventLog::Json();
  r["perf"] = PerfStats::Current().Json();
  return r;
}

bool WriteJsonFile(const std::string& path, const json& j, std::string& error) {
  std::filesystem::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) {
      error = path + ": cannot write";
      return false;
    }
    out << j.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
    if (!out) {
      error = path + ": write failed";
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = path + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace app
