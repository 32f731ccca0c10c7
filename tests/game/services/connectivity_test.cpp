// The connectivity checks against a local server: what each probe answers
// for a page with and without its marker, a redirect, a missing page, a slow
// answer, a huge body and a closed port.
#include "game/services/connectivity.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/platform/config.h"
#include "support/local_server.h"

namespace game {
namespace {

using testsupport::LocalServer;
using testsupport::PumpUntil;

// 79 characters long, one short of the 80 the start-up reader takes, so reading it whole yields
// the page and one NUL.
const std::string kPage = "<!DOCTYPE html><html><head><title>Probe</title></head><body>hello</body></html>";
// 77 characters without the marker: the page opens, but the start-up check must still answer no.
const std::string kPlain = "just some text that is not a web page at all, for quite a few characters more";

// Serves one path per kind of answer from a local server and collects the log lines. The sink and
// the slow handler use the fixture itself, so HTTP is shut down and the sink removed before the
// members are destroyed.
class ConnectivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto page = [](const std::string& body) {
      // The body is captured by value because the handler runs long after `page` has returned and
      // its argument is gone.
      return [body](const httplib::Request&, httplib::Response& r) { r.set_content(body, "text/html"); };
    };
    server.http.Get("/page", page(kPage));
    server.http.Get("/plain", page(kPlain));
    server.http.Get("/short", page("<!DOCTYPE html>"));
    server.http.Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/page", 301); });
    server.http.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content(kPage, "text/html");
    });
    server.http.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
      // Holds the answer back beyond the 0.3 and 0.5 s timeouts the tests use for this path, so
      // the request ends without a page.
      server.Linger(5);
      r.set_content(kPage, "text/html");
    });
    server.http.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      // Announces 50 MiB and hands it out in pieces of at most 64 KiB, so the body is never held
      // in memory as a whole. A reader that waited for all of it would do far more work than the
      // 80 characters need.
      r.set_content_provider(size_t{50} << 20, "text/html", [](size_t offset, size_t length, httplib::DataSink& sink) {
        static const std::string chunk = [] {
          std::string c = kPage;
          c.resize(64 * 1024, ' ');
          return c;
        }();
        // The page's start, then filler.
        const std::string& src = offset == 0 ? chunk : std::string(chunk.size(), ' ');
        // The smaller of the two sizes keeps the last piece within the announced length.
        return sink.write(src.data(), std::min(length, src.size()));
      });
    });
    server.Start();
    engine::SetLogQuiet(true);
    engine::SetLogSink([this](bool, std::string_view line) { logs.emplace_back(line); });
  }
  void TearDown() override {
    engine::Http::Shutdown();
    engine::SetLogSink(nullptr);
    engine::SetLogQuiet(false);
  }
  // Aims the probes that take their address from the config at one path. GetHtmlFromUri and
  // CheckConnection are given their address as an argument instead, so tests pass them the same
  // Url.
  void Point(const std::string& path, double timeout = 5) {
    engine::Config::LoadFromJson({{"probes",
                                   {{"rewardPage", Url(path)},
                                    {"rewardTimeoutSeconds", timeout},
                                    {"startupPage", Url(path)},
                                    {"startupMarker", "<!DOCTYPE html>"},
                                    {"startupTimeoutSeconds", timeout}}}});
  }
  std::string Url(const std::string& path) const {
    // "closed" has no leading slash, so it cannot be mistaken for a server path; it gives an
    // address where nothing listens.
    return path == "closed" ? "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/" : server.Url(path);
  }
  // Turns a callback into a return value by pumping HTTP until the answer arrives. T cannot be
  // deduced from a lambda, so callers name it. If no answer comes, the expectation fails and T{}
  // is returned so the test can go on.
  template <class T>
  T Await(const std::function<void(std::function<void(T)>)>& ask) {
    std::optional<T> got;
    ask([&](T v) { got = v; });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }, [] { engine::Http::Pump(); }));
    return got.value_or(T{});
  }

  LocalServer server;
  std::vector<std::string> logs;
};

// Fills up to 80 characters with NULs, as the reader does. The argument must not be longer: 80 -
// s.size() is unsigned and would wrap, hence the substr(0, 80) in the table.
std::string Padded(const std::string& s) { return s + std::string(80 - s.size(), '\0'); }

TEST_F(ConnectivityTest, EachProbeAnswersAsItsRulesSay) {
  struct Case {
    std::string path;
    std::string html;  // GetHtmlFromUri
    bool internet;     // IsInternetConnected: the marker within the first 80 characters
    bool open;         // the result panels' probe and HasConnection: the page opened
    bool status200;    // CheckConnection
  };
  // A page can open and still fail the marker check, as /plain does. For /big the 79 characters of
  // the page are followed by one space of filler, not a NUL, since the body goes on.
  const Case cases[] = {
      {"/page", Padded(kPage.substr(0, 80)), true, true, true},
      {"/short", Padded("<!DOCTYPE html>"), true, true, true},
      {"/plain", Padded(kPlain.substr(0, 80)), false, true, true},
      {"/moved", "", false, true, true},  // redirects are followed by all but the start-up reader
      {"/missing", "", false, false, false},
      {"/slow", "", false, false, false},
      {"/big", (kPage + std::string(80, ' ')).substr(0, 80), true, true, true},
      {"closed", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Point(c.path, 0.5);
    logs.clear();
    EXPECT_EQ(Await<std::string>([&](auto done) { CheckInternet::GetHtmlFromUri(Url(c.path), done); }), c.html);
    EXPECT_EQ(Await<bool>([](auto done) { CheckInternet::IsInternetConnected(done); }), c.internet);
    // The two calls above log one line between them; when nothing could be read it is "web " with
    // no text after it.
    EXPECT_EQ(logs, (std::vector<std::string>{"web " + c.html}));
    EXPECT_EQ(Await<bool>([](auto done) { ConnectivityProbe::Ask(done); }), c.open);
    EXPECT_EQ(Await<bool>([](auto done) { CheckInternet::HasConnection(done); }), c.open);
    EXPECT_EQ(Await<bool>([&](auto done) { CheckInternet::CheckConnection(Url(c.path), done, 0.5); }), c.status200);
  }
}

TEST_F(ConnectivityTest, ProbeAskedWhileAnotherRunsAnswersNotConnectedAtOnce) {
  Point("/slow", 0.3);
  std::optional<bool> first, second;
  ConnectivityProbe::Ask([&](bool v) { first = v; });
  ConnectivityProbe::Ask([&](bool v) { second = v; });
  // The second answer is there before anything has been pumped, so its callback ran inside Ask,
  // while the first request is still waiting.
  EXPECT_EQ(second, false);
  EXPECT_FALSE(first.has_value());
  ASSERT_TRUE(PumpUntil([&] { return first.has_value(); }, [] { engine::Http::Pump(); }));
  EXPECT_FALSE(*first);
  // The first probe ended in a timeout; a new one must still be able to run and answer yes, so a
  // failure has to free the probe as well.
  Point("/page");
  EXPECT_TRUE(Await<bool>([](auto done) { ConnectivityProbe::Ask(done); }));
}

TEST(FirstCharactersTest, ReadsCharactersNotBytesAndPadsWithNul) {
  struct Case {
    std::string bytes;
    size_t count;
    std::string out;
  };
  // Expected texts with NULs are built with a length, since a plain literal would end at the first
  // NUL. "\xff" "b" is split because b is a hex digit and would be read as part of the escape.
  const Case cases[] = {
      {"abc", 5, std::string("abc\0\0", 5)},
      {"abcdef", 3, "abc"},
      {"", 2, std::string(2, '\0')},
      {"\xc3\xa9t\xc3\xa9!", 3, "\xc3\xa9t\xc3\xa9"},          // two-byte characters count once
      {"\xe4\xb8\xad\xf0\x9f\x98\x80x", 2, "\xe4\xb8\xad\xf0\x9f\x98\x80"},
      {"a\xff" "b", 3, "a\xEF\xBF\xBD" "b"},                   // a bad byte reads as U+FFFD
      {"\xc3(", 2, "\xEF\xBF\xBD("},                            // a broken sequence too
      {"\xEF\xBB\xBFhi", 3, std::string("hi\0", 3)},            // a byte order mark is not text
  };
  for (const Case& c : cases) EXPECT_EQ(CheckInternet::FirstCharacters(c.bytes, c.count), c.out) << c.bytes;
}

}  // namespace
}  // namespace game
