/*
 * Turns analytics calls into JSON records and hands them to one process-wide sink. The default
 * sink gives each record to the run's event log, then stamps it with a time and appends it to a
 * file in the data directory. Named events pass through the collection flag first, while
 * progression calls do not. The dependency check creates that file in the background and then runs
 * its continuation on the same thread.
 */
#include "game/services/analytics.h"

#include "engine/platform/application.h"
#include "engine/platform/events.h"
#include "engine/time/time.h"

#include <filesystem>
#include <fstream>
#include <future>

namespace game {
namespace {

nlohmann::json ParamsJson(const std::vector<AnalyticsParam>& params) {
  nlohmann::json j = nlohmann::json::array();
  for (auto& p : params) {
    if (auto* s = std::get_if<std::string>(&p.value)) j.push_back({{"name", p.name}, {"value", *s}});
    else j.push_back({{"name", p.name}, {"value", std::get<int64_t>(p.value)}});
  }
  return j;
}

// Opens and closes the file for each line, so no stream is held between calls. With no data
// directory, or when the file cannot be opened, the line is dropped.
void Append(const nlohmann::json& line) {
  const std::string& dir = engine::Application::dataDir();
  if (dir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::ofstream out(std::filesystem::path(dir) / "analytics.jsonl", std::ios::app);
  if (out) out << line.dump() << "\n";
}

const char* StatusName(GAProgressionStatus s) {
  switch (s) {
    case GAProgressionStatus::Start: return "Start";
    case GAProgressionStatus::Complete: return "Complete";
    case GAProgressionStatus::Fail: return "Fail";
    default: return "Undefined";
  }
}

Analytics::Sink DefaultSink() {
  return {[](const std::string& name, const std::vector<AnalyticsParam>& params) {
            nlohmann::json f = {{"sdk", "event"}, {"name", name}, {"params", ParamsJson(params)}};
            engine::EventLog::RecordJson("analytics", f);
            // The time is added after the event log call, so the record handed to the log has no
            // "t"; the file line does.
            f["t"] = engine::Time::realtimeSinceStartup();
            Append(f);
          },
          [](GAProgressionStatus s, const std::string& name) {
            nlohmann::json f = {{"sdk", "progression"}, {"name", name}, {"params", {{"status", StatusName(s)}}}};
            engine::EventLog::RecordJson("analytics", f);
            f["t"] = engine::Time::realtimeSinceStartup();
            Append(f);
          }};
}

// Built on first use, so a call made during static initialisation still finds a sink.
Analytics::Sink& CurrentSink() {
  static Analytics::Sink s = DefaultSink();
  return s;
}

}  // namespace

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  if (collecting_ && CurrentSink().event) CurrentSink().event(name, params);
}

void Analytics::Progression(GAProgressionStatus status, const std::string& name) {
  if (CurrentSink().progression) CurrentSink().progression(status, name);
}

namespace {
std::future<void>& DependencyCheck() {
  static std::future<void> f;
  return f;
}
}  // namespace

void Analytics::CheckAndFixDependenciesAsync(std::function<void()> then) {
  // Waits for an earlier check first, so two never touch the file at once. The directory is then
  // read on the calling thread and copied into the lambda.
  WaitForDependencyCheck();
  std::string dir = engine::Application::dataDir();
  auto check = [dir, then = std::move(then)] {
    if (!dir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
      // Append mode creates a missing file and leaves existing lines as they are.
      std::ofstream touch(std::filesystem::path(dir) / "analytics.jsonl", std::ios::app);
    }
    if (then) then();
  };
#ifdef __EMSCRIPTEN__
  check();  // a page has no threads; the check is one small file
#else
  DependencyCheck() = std::async(std::launch::async, std::move(check));
#endif
}

void Analytics::WaitForDependencyCheck() {
  // Before the first check the future holds no state and must not be waited on. Waiting does not
  // consume it, so repeated calls are fine.
  if (DependencyCheck().valid()) DependencyCheck().wait();
}

// A sink with just one callback is installed as it is; calls of the other kind are then dropped.
void Analytics::SetSink(Sink s) { CurrentSink() = (s.event || s.progression) ? std::move(s) : DefaultSink(); }

}  // namespace game
