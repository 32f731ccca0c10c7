/*
 * Records events through EventLog and reads them back as JSON, comparing them with values built
 * independently of the log. One test runs a table of field kinds, the other overfills the log and
 * works out which events must remain. The log is static and shared, so the fixture empties it
 * before and after each test.
 */
#include "engine/platform/events.h"

#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::EventLog;
using nlohmann::json;

class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override { EventLog::Clear(); }
  void TearDown() override { EventLog::Clear(); }

  // What a report held for an event before: the fields merged over "t" and "kind".
  static json Expected(const std::string& kind, const json& fields) {
    // Reads the clock after the event was recorded, so the texts match only while
    // realtimeSinceStartup still gives the value Record saw.
    json e = {{"t", engine::Time::realtimeSinceStartup()}, {"kind", kind}};
    // Assignment by key replaces, so a field named "t" or "kind" takes the place of the default
    // above.
    for (auto& [k, v] : fields.items()) e[k] = v;
    return e;
  }
};

TEST_F(EventLogTest, FieldsReadBackAsTheJsonTheyStandFor) {
  const std::string clip = "coin";
  // The value of "big", 2^63, is one more than a signed 64-bit integer can hold, so it survives
  // only as unsigned.
  const json tree = {{"sdk", "event"},
                     {"params", json::array({{{"name", "level"}, {"value", 3}}, {{"name", "x"}, {"value", ""}}})},
                     {"nested", {{"deep", {{"flag", false}, {"none", nullptr}, {"big", uint64_t{1} << 63}}}}}};
  // The value types keep their JSON kinds: 1 stays 1, 1.0 stays 1.0, unsigned stays unsigned.
  struct Case {
    const char* what;
    const char* kind;
    // A plain function pointer, so the lambdas below cannot capture; clip and tree reach them as
    // arguments.
    void (*record)(const std::string& clip, const json& tree);
    json fields;
  };
  const Case cases[] = {
      {"text and number", "sfx",
       [](const std::string& c, const json&) { EventLog::Record("sfx", {{"clip", c}, {"volume", 0.5}}); },
       {{"clip", "coin"}, {"volume", 0.5}}},
      {"integers", "sfx",
       [](const std::string&, const json&) {
         EventLog::Record("sfx", {{"neg", -7}, {"count", size_t{12}}, {"whole", 1.0}, {"f", 0.25f}});
       },
       {{"neg", -7}, {"count", size_t{12}}, {"whole", 1.0}, {"f", 0.25f}}},
      {"flags, null and empty text", "x",
       [](const std::string&, const json&) {
         // A null char pointer must read back as JSON null, while "" stays an empty string.
         EventLog::Record("x", {{"on", true}, {"off", false}, {"none", nullptr},
                                {"gone", static_cast<const char*>(nullptr)}, {"empty", ""}});
       },
       {{"on", true}, {"off", false}, {"none", nullptr}, {"gone", nullptr}, {"empty", ""}}},
      {"a later field wins, also over t and kind", "x",
       [](const std::string&, const json&) { EventLog::Record("x", {{"a", 1}, {"a", "two"}, {"kind", "other"}, {"t", 9}}); },
       {{"a", "two"}, {"kind", "other"}, {"t", 9}}},
      {"no fields", "scene", [](const std::string&, const json&) { EventLog::Record("scene"); }, json::object()},
      {"a nested tree", "analytics",
       [](const std::string&, const json& t) { EventLog::Record("analytics", {{"tree", EventLog::Value::Tree(t)}}); },
       {{"tree", tree}}},
      {"a JSON object's fields", "analytics",
       [](const std::string&, const json& t) { EventLog::RecordJson("analytics", t); }, tree},
      {"anything else adds none", "analytics",
       [](const std::string&, const json&) { EventLog::RecordJson("analytics", json::array({1, 2})); },
       json::object()},
  };
  for (auto& c : cases) {
    c.record(clip, tree);
    ASSERT_FALSE(EventLog::All().empty()) << c.what;
    // Compared as text because json's == takes 1 and 1.0 as equal, while dump() writes them
    // differently.
    EXPECT_EQ(EventLog::All().back().dump(), Expected(c.kind, c.fields).dump()) << c.what;
    EXPECT_EQ(EventLog::Json(), EventLog::All()) << c.what;
  }
  // Nothing is cleared between cases, so each must have added exactly one event.
  EXPECT_EQ(EventLog::All().size(), std::size(cases));
  EventLog::Clear();
  EXPECT_EQ(EventLog::All(), json::array());
}

// Many events of every text length, past the cap several times: the rings wrap, drop the
// oldest tenth at a time and, as later events grow larger, grow while wrapped; what is kept
// reads back exactly, in order.
TEST_F(EventLogTest, LongRunsKeepTheNewestEventsIntact) {
  const size_t total = 3 * EventLog::kCap + 123;
  // True for just under the last kCap / 2 events, so the larger ones arrive when the log has long
  // been full.
  auto late = [&](size_t i) { return i > total - EventLog::kCap / 2; };
  auto text = [&](size_t i) {
    // 37 and 301 share no factor, so any 301 consecutive indexes give each length from 0 to 300
    // once; index 10 gives 370 % 301 = 69. Late texts are 400 longer.
    std::string s((i * 37) % 301 + (late(i) ? 400 : 0), ' ');
    // The starting letter moves with the index, so text taken from a neighbouring event or a
    // shifted offset shows up as a mismatch.
    for (size_t k = 0; k < s.size(); ++k) s[k] = static_cast<char>('a' + (i + k) % 26);
    if (i % 1000 == 0) s.assign(5000, static_cast<char>('A' + i % 26));
    return s;
  };
  auto list = [&](size_t i) { return late(i) ? json::array({text(i), i, i, i}) : json::array({text(i), i}); };
  for (size_t i = 0; i < total; ++i) {
    if (i % 7 == 0) EventLog::RecordJson("j", {{"i", i}, {"s", text(i)}, {"list", list(i)}});
    else EventLog::Record("e", {{"i", i}, {"s", text(i)}});
  }
  const json& all = EventLog::All();
  // As the capped list always did: at the cap, the oldest tenth goes before the next one comes.
  size_t kept = EventLog::kCap;
  // Replays the count alone. With a cap of 1000, the event after the 1000th leaves 1000 - 100 + 1
  // = 901, and 99 more fill it again.
  for (size_t n = EventLog::kCap; n < total; ++n) kept = kept >= EventLog::kCap ? kept - EventLog::kCap / 10 + 1 : kept + 1;
  ASSERT_EQ(all.size(), kept);
  for (size_t k = 0; k < all.size(); ++k) {
    // The survivors are the newest events without gaps, so the last entry must be number total -
    // 1.
    const size_t i = total - all.size() + k;
    const json& e = all[k];
    ASSERT_EQ(e["i"], i);
    ASSERT_EQ(e["s"], text(i)) << "event " << i;
    if (i % 7 == 0) {
      ASSERT_EQ(e["list"], list(i)) << "event " << i;
    }
  }
}

}  // namespace
