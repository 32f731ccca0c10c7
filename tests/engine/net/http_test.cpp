#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/platform/events.h"
#include "support/local_server.h"

namespace engine {
namespace {

using testsupport::LocalServer;
using testsupport::PumpUntil;

constexpr size_t kFiftyMegabytes = 50u << 20;

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.http.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
    server.http.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("no such page", "text/plain");
    });
    server.http.Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/ok", 301); });
    server.http.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop", 302); });
    server.http.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
      r.set_redirect("file:///etc/passwd", 302);
    });
    server.http.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
      server.Linger(5);
      r.set_content("late", "text/plain");
    });
    server.http.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      r.set_content_provider(kFiftyMegabytes, "application/octet-stream",
                             [](size_t offset, size_t length, httplib::DataSink& sink) {
                               static const std::string chunk(64 * 1024, 'x');
                               (void)offset;
                               return sink.write(chunk.data(), std::min(length, chunk.size()));
                             });
    });
    server.http.Get("/echo", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content(q.get_param_value("q") + "|" + q.get_param_value("k&"), "text/plain");
    });
    server.http.Post("/post", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content("got " + q.body + " as " + q.get_header_value("Content-Type"), "text/plain");
    });
    server.Start();
    EventLog::Clear();
  }
  void TearDown() override { Http::Shutdown(); }

  std::optional<HttpResponse> Fetch(HttpRequest req) {
    std::optional<HttpResponse> got;
    Http::Send(std::move(req), [&](const HttpResponse& r) { got = r; });
    PumpUntil([&] { return got.has_value(); }, [] { Http::Pump(); });
    return got;
  }

  LocalServer server;
};

TEST_F(HttpTest, AnswersAndFailuresComeBackAsTheyHappened) {
  struct Case {
    const char* name;
    std::string url;
    int maxRedirects = 3;
    double timeout = 10;
    size_t cap = 1 << 20;
    bool truncate = false;
    int status;
    bool ok;
    std::string body;         // exact body when ok
    std::string errorPart;    // part of the error when failed
  };
  const std::string closed = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/ok";
  const Case cases[] = {
      {"plain answer", server.Url("/ok"), 3, 10, 1 << 20, false, 200, true, "hello", ""},
      {"not found keeps its body", server.Url("/missing"), 3, 10, 1 << 20, false, 404, false, "no such page", ""},
      {"redirect followed", server.Url("/moved"), 3, 10, 1 << 20, false, 200, true, "hello", ""},
      {"redirect handed back", server.Url("/moved"), 0, 10, 1 << 20, false, 301, false, "", ""},
      {"redirect loop stops", server.Url("/loop"), 3, 10, 1 << 20, false, 302, false, "", "redirects"},
      {"redirect to a file refused", server.Url("/to-file"), 3, 10, 1 << 20, false, 302, false, "", "file"},
      {"slow answer times out", server.Url("/slow"), 3, 0.3, 1 << 20, false, 0, false, "", "timed out"},
      {"huge body refused", server.Url("/big"), 3, 10, 1 << 20, false, 200, false, "", "body over 1048576 bytes"},
      {"huge body read as a prefix", server.Url("/big"), 3, 10, 80, true, 200, true, std::string(80, 'x'), ""},
      {"closed port", closed, 3, 10, 1 << 20, false, 0, false, "", "onnect"},
      {"not a web address", "file:///etc/passwd", 3, 10, 1 << 20, false, 0, false, "", "only http and https"},
      {"no host", "http:///ok", 3, 10, 1 << 20, false, 0, false, "", "only http and https"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest req;
    req.url = c.url;
    req.maxRedirects = c.maxRedirects;
    req.timeoutSeconds = c.timeout;
    req.maxBodyBytes = c.cap;
    req.truncateAtCap = c.truncate;
    auto r = Fetch(req);
    ASSERT_TRUE(r) << "no answer delivered";
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(r->ok(), c.ok) << r->error;
    if (c.errorPart.empty()) {
      EXPECT_EQ(r->error, "");
      EXPECT_EQ(r->body, c.body);
    } else {
      EXPECT_NE(r->error.find(c.errorPart), std::string::npos) << r->error;
      EXPECT_EQ(r->body, "");
    }
    EXPECT_EQ(r->truncated, c.truncate);
  }
}

TEST_F(HttpTest, ResultsArriveOnlyWhenPumpedOnTheCallingThread) {
  std::optional<std::thread::id> ranOn;
  Http::Get(server.Url("/ok"), [&](const HttpResponse& r) {
    EXPECT_EQ(r.body, "hello");
    ranOn = std::this_thread::get_id();
  });
  Http::WaitForTransfers();  // finished, but not handed over yet
  EXPECT_FALSE(ranOn) << "a callback ran outside Pump";
  EXPECT_EQ(Http::Pending(), 1u);
  EXPECT_EQ(Http::Pump(), 1u);
  ASSERT_TRUE(ranOn);
  EXPECT_EQ(*ranOn, std::this_thread::get_id());
  EXPECT_EQ(Http::Pending(), 0u);

  const nlohmann::json& ev = EventLog::All().back();
  EXPECT_EQ(ev["kind"], "http");
  EXPECT_EQ(ev["method"], "GET");
  EXPECT_EQ(ev["url"], server.Url("/ok"));
  EXPECT_EQ(ev["status"], 200);
  EXPECT_FALSE(ev.contains("error"));
}

TEST_F(HttpTest, FailuresAreReportedWithTheirReason) {
  auto r = Fetch({.url = server.Url("/missing")});
  ASSERT_TRUE(r);
  r = Fetch({.url = "ftp://127.0.0.1/x"});
  ASSERT_TRUE(r);
  const nlohmann::json& all = EventLog::All();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[all.size() - 2]["status"], 404);
  EXPECT_EQ(all.back()["status"], 0);
  EXPECT_EQ(all.back()["error"], "only http and https URLs are fetched");
}

TEST_F(HttpTest, CancelledAndShutDownRequestsNeverCallBack) {
  bool called = false;
  HttpRequestId slow = Http::Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
  Http::Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
  Http::Cancel(slow);
  Http::Cancel(slow);  // twice is harmless
  EXPECT_EQ(Http::Pending(), 1u);
  Http::Shutdown();  // aborts the running transfer instead of waiting it out
  EXPECT_EQ(Http::Pending(), 0u);
  for (int i = 0; i < 5; ++i) Http::Pump();
  EXPECT_FALSE(called);

  // The pool starts again on the next request.
  auto r = Fetch({.url = server.Url("/ok")});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "hello");
}

TEST_F(HttpTest, ManyRequestsAtOnceEachAnswerTheirOwnCaller) {
  constexpr int kRequests = 24;
  std::vector<std::string> bodies(kRequests);
  int delivered = 0;
  for (int i = 0; i < kRequests; ++i)
    Http::Get(WithQuery(server.Url("/echo"), {{"q", std::to_string(i)}}), [&, i](const HttpResponse& r) {
      bodies[static_cast<size_t>(i)] = r.body;
      ++delivered;
    });
  ASSERT_TRUE(PumpUntil([&] { return delivered == kRequests; }, [] { Http::Pump(); }));
  for (int i = 0; i < kRequests; ++i) EXPECT_EQ(bodies[static_cast<size_t>(i)], std::to_string(i) + "|");
}

TEST_F(HttpTest, PostSendsItsBodyAndHeaders) {
  HttpRequest req{.method = "POST", .url = server.Url("/post"), .headers = {{"Content-Type", "text/plain"}},
                  .body = "a=1"};
  auto r = Fetch(req);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "got a=1 as text/plain");
  EXPECT_EQ(r->contentType, "text/plain");
}

TEST(UrlTest, QueryValuesAreEncoded) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::initializer_list<Case>{{"abcXYZ019-._~", "abcXYZ019-._~"},
                                                   {"a b", "a%20b"},
                                                   {"k&v=1?#/+%", "k%26v%3D1%3F%23%2F%2B%25"},
                                                   {"\xc3\xa9", "%C3%A9"},
                                                   {std::string("\0x", 2), "%00x"},
                                                   {"", ""}})
    EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
  EXPECT_EQ(WithQuery("http://h/p", {{"a", "1 2"}, {"b&", "=x"}}), "http://h/p?a=1%202&b%26=%3Dx");
  EXPECT_EQ(WithQuery("http://h/p?z=0", {{"a", "1"}}), "http://h/p?z=0&a=1");
  EXPECT_EQ(WithQuery("http://h/p", {}), "http://h/p");
}

TEST(UrlTest, OnlyWebAddressesWithAHostAreFetched) {
  for (const char* yes : {"http://a", "https://example.com/x?y", "HTTP://A/", "HttpS://127.0.0.1:8080/"})
    EXPECT_TRUE(IsHttpUrl(yes)) << yes;
  for (const char* no : {"", "http://", "https:///x", "http://@x", "ftp://a/b", "file:///etc/passwd",
                         "javascript:alert(1)", "httpx://a", " http://a", "//a/b"})
    EXPECT_FALSE(IsHttpUrl(no)) << no;
}

TEST_F(HttpTest, EncodedValuesArriveIntact) {
  const std::string tricky = "a b&c=d/\xc3\xa9?#+%";
  auto r = Fetch({.url = WithQuery(server.Url("/echo"), {{"q", tricky}, {"k&", "2"}})});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, tricky + "|2");
}

}  // namespace
}  // namespace engine
