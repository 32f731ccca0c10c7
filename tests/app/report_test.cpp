// The report file streams its event list from the log; the text must be what dumping the
// whole report as one tree gives, byte for byte (tools and tests read it as JSON, people diff it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/report.h"
#include "engine/object/world.h"
#include "engine/platform/events.h"

namespace {

namespace fs = std::filesystem;
using engine::EventLog;
using nlohmann::json;

// A file that cannot be opened reads as an empty string. Two missing files would therefore compare
// equal, but json::accept refuses empty text.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Report, StreamedEventsReadAsTheWholeTreeDumped) {
  const fs::path dir = fs::temp_directory_path() / ("cd_report_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  engine::World world;
  // Arrays of objects inside an object, with number, text and empty text values, to exercise
  // indentation at several depths.
  const json params = {{"params", json::array({{{"name", "level"}, {"value", 1}}, {{"name", "coins"}, {"value", ""}}})},
                       {"sdk", "event"}};
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get `params` as an argument.
    void (*record)(const json& params);
  };
  // By default nlohmann's dump throws on bytes that are not UTF-8, so the last case also requires
  // both writers to cope with them.
  const Case cases[] = {
      {"no events", [](const json&) {}},
      {"one flat event", [](const json&) { EventLog::Record("sfx", {{"clip", "coin"}, {"volume", 0.5}}); }},
      {"nested fields and an empty object",
       [](const json& p) {
         EventLog::RecordJson("analytics", p);
         EventLog::Record("x", {{"empty", EventLog::Value::Tree(json::object())}, {"list", EventLog::Value::Tree(json::array())}});
       }},
      {"texts that need escaping, bytes that are not UTF-8, and one that looks like the list's key",
       [](const json&) {
         EventLog::Record("log", {{"line", "tab\there \"quoted\" back\\slash\nnext line \x01 \xff\xfe end"}});
         EventLog::Record("log", {{"line", "\n  \"events\": \"\x01\""}});
       }},
  };
  for (auto& c : cases) {
    // The log is shared by the whole process, so each case starts by emptying it.
    EventLog::Clear();
    c.record(params);
    std::string error;
    // Both files are written from the same log and world, with nothing recorded in between, so any
    // difference comes from the way of writing.
    ASSERT_TRUE(app::WriteJsonFile((dir / "tree.json").string(), app::BuildReport(world, {"Nowhere"}), error)) << error;
    ASSERT_TRUE(app::WriteReport((dir / "streamed.json").string(), world, {"Nowhere"}, error)) << error;
    const std::string streamed = Read(dir / "streamed.json");
    EXPECT_EQ(streamed, Read(dir / "tree.json")) << c.what;
    // Equality alone would also hold if both writers produced the same malformed text.
    EXPECT_TRUE(json::accept(streamed)) << c.what;
  }
  EventLog::Clear();
  fs::remove_all(dir);
}

}  // namespace
