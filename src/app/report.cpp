/*
 * Gathers the state of a run into one JSON tree and writes it to disk through a temporary file.
 * BuildReport takes the snapshot from the world, the clock, the hooks, the settings and the
 * performance figures. WriteReport asks it for everything but the events, prints that tree with a
 * placeholder, and streams the event log into the gap, so the text must match what a single dump
 * would have given.
 */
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

json BuildReport(const engine::World& world, const std::vector<std::string>& watch, bool events) {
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
  // Hooks are optional: without one, game and player become null and ui an empty list, so the keys
  // are there either way.
  r["game"] = engine::ReportHooks::game ? engine::ReportHooks::game() : json(nullptr);
  r["player"] = engine::ReportHooks::player ? engine::ReportHooks::player() : json(nullptr);
  r["ui"] = engine::ReportHooks::ui ? engine::ReportHooks::ui() : json::array();
  json w = json::object();
  for (auto& path : watch) {
    engine::Object* o = world.FindIncludingInactive(path);
    // Null means no such object, while an inactive one still gets an entry with active false.
    if (!o) {
      w[path] = nullptr;
      continue;
    }
    json e = {{"active", o->activeInHierarchy()}, {"x", o->position().x}, {"y", o->position().y}};
    // Describers add their own fields to the entry, so it is stored only after they have all run.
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
  if (events) r["events"] = engine::EventLog::Json();
  r["perf"] = PerfStats::Current().Json();
  return r;
}

namespace {

constexpr int kIndent = 2;

// Invalid UTF-8 is replaced instead of making dump throw.
std::string Dump(const json& j) { return j.dump(kIndent, ' ', false, json::error_handler_t::replace); }

template <class Write>
bool WriteAtomically(const std::string& path, Write&& write, std::string& error) {
  std::filesystem::path p(path);
  std::error_code ec;
  // An error here is not reported by itself; if the directory is missing, opening the temporary
  // file fails next.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // The temporary file sits beside the target, so the rename stays within one directory and
  // readers never see a half-written report under the final name.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) {
      error = path + ": cannot write";
      return false;
    }
    write(out);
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

}  // namespace

bool WriteJsonFile(const std::string& path, const json& j, std::string& error) {
  return WriteAtomically(path, [&](std::ostream& out) { out << Dump(j) << "\n"; }, error);
}

bool WriteReport(const std::string& path, const engine::World& world, const std::vector<std::string>& watch,
                 std::string& error) {
  json r = BuildReport(world, watch, false);
  // A mark where the list goes; strings never hold a raw line break, so only the report's own
  // key starts a line with it.
  r["events"] = "\x01";
  const std::string text = Dump(r);
  // The indent is part of the key, so an `events` key nested deeper doesn't match. The mark is
  // spelled as dump escapes the control character.
  const std::string key = "\n" + std::string(kIndent, ' ') + "\"events\": ", mark = "\"\\u0001\"";
  const size_t at = text.find(key + mark);
  if (at == std::string::npos) return WriteJsonFile(path, BuildReport(world, watch), error);
  // The text is cut in two: up to and including the key, and from just after the mark. The mark
  // itself is dropped.
  const size_t rest = at + key.size() + mark.size();
  return WriteAtomically(
      path,
      [&](std::ostream& out) {
        out.write(text.data(), static_cast<std::streamsize>(at + key.size()));
        // Each event as Dump would place it inside the list: two levels in.
        const std::string inside = "\n" + std::string(2 * kIndent, ' ');
        bool first = true;
        engine::EventLog::EachJson([&](const json& e) {
          out << (first ? "[" : ",") << inside;
          first = false;
          const std::string one = Dump(e);
          // Every line break inside the event gets the list's four spaces after it, so a field
          // that Dump indented by 2 ends up at 6.
          for (size_t from = 0;;) {
            const size_t nl = one.find('\n', from);
            out.write(one.data() + from, static_cast<std::streamsize>((nl == std::string::npos ? one.size() : nl) - from));
            if (nl == std::string::npos) break;
            out << inside;
            from = nl + 1;
          }
        });
        // With no events nothing has opened the list yet, so both brackets are written here.
        out << (first ? "[]" : "\n" + std::string(kIndent, ' ') + "]");
        out.write(text.data() + rest, static_cast<std::streamsize>(text.size() - rest));
        out << "\n";
      },
      error);
}

}  // namespace app
