// The promotion service over HTTP: the protocol on both store prefixes, the
// counts and the status page, the catalogue's checks, and requests that are
// malformed or hostile, after which it still answers.
#include "service.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "support/run_game.h"

namespace promo {
namespace {

using testsupport::TempDir;

// Chosen so the answers differ: two apps share category 2 and one has category 3, which shows the
// filter working, and the angle brackets in "Sky <Hopper>" show whether the status page escapes
// names. One game is enabled and one is not; the second has no "ios", so a game may leave it out.
const char* kCatalogue = R"({
  "games": [{"id": "com.castledash.game", "ios": "1600000000", "category": "2", "enabled": true},
            {"id": "com.castledash.quiet", "category": "2", "enabled": false}],
  "apps": [
    {"name": "Sky <Hopper>", "android": "com.castledash.skyhopper", "ios": "1600000001", "category": "2",
     "orientation": "Landscape"},
    {"name": "Cave Runner", "android": "com.castledash.caverunner", "ios": "1600000002", "category": "2",
     "orientation": "Portrait"},
    {"name": "Word Castle", "android": "com.castledash.wordcastle", "ios": "1600000005", "category": "3",
     "orientation": "Landscape"}]})";

class PromoServiceTest : public ::testing::Test {
 protected:
  // Bind comes before the thread starts, so the port is known by the time the client is built. The
  // picture is written and the options filled in before the service is constructed from them.
  void SetUp() override {
    dir.Write("skyhopper.gif", "GIF89a-sky");
    Options o;
    // Port 0 lets the system pick a free port, which is why the tests read the real one back with
    // service->port().
    o.port = 0;
    o.artDir = dir.path().string();
    o.dbPath = dir / "promo.db";
    service = std::make_unique<Service>(Catalogue::Parse(nlohmann::json::parse(kCatalogue)), o);
    ASSERT_TRUE(service->Bind());
    thread = std::thread([this] { service->Run(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
    // Run starts on another thread, so poll until some HTTP response arrives. The sleeps add up to
    // one second at most (500 times 2 ms); after that the test goes ahead anyway.
    for (int i = 0; i < 500 && !client->Get("/"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Stop must come before join, since join waits for Run to return. The join itself is needed
  // because destroying a std::thread that is still joinable ends the process.
  void TearDown() override {
    service->Stop();
    thread.join();
  }
  /// The status and body of a GET.
  std::pair<int, std::string> Get(const std::string& target) {
    // No response at all gives status 0, which no HTTP answer carries, so a dropped connection
    // can't pass for an expected 400 or 404.
    auto r = client->Get(target.c_str());
    return r ? std::make_pair(r->status, r->body) : std::make_pair(0, std::string());
  }
  std::string Body(const std::string& target) { return Get(target).second; }

  // Declared first and so destroyed last: the database and the art folder lie inside it, and the
  // service using them goes before it.
  TempDir dir{"promo_service"};
  std::unique_ptr<Service> service;
  std::thread thread;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(PromoServiceTest, AnswersTheWholeChainOnBothStores) {
  struct Case {
    std::string prefix, candidates, cave;
  };
  // The same two apps as each store names them: numeric ids under /prod/, and package names with
  // every dot written as _DOT_ under /prod_Android/.
  const Case cases[] = {
      {"/prod/", R"(["1600000001","1600000002"])", "1600000002"},
      {"/prod_Android/", R"(["com_DOT_castledash_DOT_skyhopper","com_DOT_castledash_DOT_caverunner"])",
       "com_DOT_castledash_DOT_caverunner"},
  };
  // Both passes talk to one service and one database, yet the second again expects "0" before
  // registering, so a registration under one prefix must not count for the other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    const std::string game = "AppID=com_DOT_castledash_DOT_game";
    EXPECT_EQ(Body(c.prefix + "getisadenabledfromappid?" + game), "0");  // not registered yet
    EXPECT_EQ(Body(c.prefix + "registernewappid?" + game), "1");
    // An id that the catalogue lacks is answered with "0" in the body.
    EXPECT_EQ(Body(c.prefix + "registernewappid?AppID=com_DOT_stranger"), "0");
    EXPECT_EQ(Body(c.prefix + "registerappiddeviceid?" + game + "&DeviceID=abc123"), "1");
    EXPECT_EQ(Body(c.prefix + "getisadenabledfromappid?" + game), "1");
    EXPECT_EQ(Body(c.prefix + "getcategoryidfromourappid?" + game), "\"2\"");
    // Word Castle is left out because its category is 3. The comparison is on the exact text, so
    // the order of the ids matters too.
    EXPECT_EQ(Body(c.prefix + "getallappidsfromdeviceid?DeviceID=abc123&CategoryID=2"), c.candidates);
    EXPECT_EQ(Body(c.prefix + "getallappidsfromdeviceid?DeviceID=abc123&CategoryID=9"), "[]");
    EXPECT_EQ(Body(c.prefix + "getorientationfromappid?PromoAppID=" + c.cave), "\"Portrait\"");
    std::string art = Body(c.prefix + "getimagefromappid?PromoAppID=" + c.cave);
    // The address carries the port picked at Bind. Only skyhopper.gif was written in SetUp, so
    // this answer doesn't depend on the picture being there.
    EXPECT_EQ(art, "\"http://127.0.0.1:" + std::to_string(service->port()) + "/art/caverunner.gif\"");
  }
  // A game switched off in the catalogue registers but promotes nothing.
  EXPECT_EQ(Body("/prod/registernewappid?AppID=com_DOT_castledash_DOT_quiet"), "1");
  EXPECT_EQ(Body("/prod/getisadenabledfromappid?AppID=com_DOT_castledash_DOT_quiet"), "0");
  auto art = client->Get("/art/skyhopper.gif");
  ASSERT_TRUE(art);
  EXPECT_EQ(art->status, 200);
  EXPECT_EQ(art->body, "GIF89a-sky");
  EXPECT_EQ(art->get_header_value("Content-Type"), "image/gif");
}

TEST_F(PromoServiceTest, CountsShowOnTheStatusPageAndAConvertedAppIsNoLongerOffered) {
  const std::string q = "?AppID=com_DOT_castledash_DOT_game&PromoAppID=1600000001&DeviceID=dev1";
  // The impression path is listed twice, hence the count of 2 below. Its second call also answers
  // "1", so the reply is an acknowledgement and not the running total.
  for (const char* path : {"appidimpressioncount", "appidimpressioncount", "appidclickcount",
                           "appiddeviceidconversioncount"})
    EXPECT_EQ(Body(std::string("/prod/") + path + q), "1");
  EXPECT_EQ(service->Count("impression", "com_DOT_castledash_DOT_game", "1600000001"), 2);
  EXPECT_EQ(service->Count("click", "com_DOT_castledash_DOT_game", "1600000001"), 1);
  EXPECT_EQ(service->Count("conversion", "com_DOT_castledash_DOT_game", "1600000001"), 1);
  // dev1 has converted 1600000001 and is offered only the other app, while dev2 still gets both:
  // the exclusion holds per device.
  EXPECT_EQ(Body("/prod/getallappidsfromdeviceid?DeviceID=dev1&CategoryID=2"), R"(["1600000002"])");
  EXPECT_EQ(Body("/prod/getallappidsfromdeviceid?DeviceID=dev2&CategoryID=2"), R"(["1600000001","1600000002"])");
  const std::string page = Body("/");
  // After the escaped name come the category, the orientation, then 2 impressions, 1 click and 1
  // conversion. The category happens to be 2 as well, so the cells are matched as one run.
  EXPECT_NE(page.find("<td>Sky &lt;Hopper&gt;</td><td>2</td><td>Landscape</td><td>2</td><td>1</td><td>1</td>"),
            std::string::npos)
      << page;
}

TEST_F(PromoServiceTest, MalformedAndHostileRequestsAreRefusedAndTheServiceAnswersOn) {
  struct Case {
    std::string target;
    int status;
  };
  // A parameter that is missing, empty, too long or holds characters outside the accepted set
  // gives 400; a well-formed id, path or store prefix that is unknown gives 404.
  const Case cases[] = {
      {"/prod/registernewappid", 400},
      {"/prod/registernewappid?AppID=", 400},
      {"/prod/registernewappid?AppID=a'%3BDROP%20TABLE%20games", 400},
      {"/prod/registernewappid?AppID=" + std::string(300, 'a'), 400},
      {"/prod/registerappiddeviceid?AppID=com_DOT_castledash_DOT_game&DeviceID=ab-cd", 400},
      {"/prod/getallappidsfromdeviceid?DeviceID=abc&CategoryID=2%22%20OR%201", 400},
      {"/prod/getimagefromappid?PromoAppID=nothing_here", 404},
      {"/prod/appidclickcount?AppID=g&PromoAppID=unknown&DeviceID=d", 404},
      {"/prod/nosuchthing?AppID=a", 404},
      {"/art/..%2f..%2fetc%2fpasswd", 404},
      {"/art/missing.gif", 404},
      {"/prod_iOS/registernewappid?AppID=a", 404},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters so that the 300-letter id doesn't flood a failure message.
    SCOPED_TRACE(c.target.substr(0, 80));
    EXPECT_EQ(Get(c.target).first, c.status);
  }
  // Raw garbage and an oversized body on a socket of its own.
  for (const std::string& junk : {std::string("\x16\x03\x01\x02\x00garbage\r\n\r\n"),
                                  "POST /prod/registernewappid HTTP/1.1\r\nHost: x\r\nContent-Length: 52428800\r\n\r\n" +
                                      std::string(64 * 1024, 'x')}) {
    // A bare socket, because an HTTP client would not send such bytes. The second request
    // announces 52428800 bytes, sends 65536 of them and hangs up.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(service->port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    timeval wait{0, 200 * 1000};  // whatever it answers, if anything, comes at once or not at all
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    (void)!::send(fd, junk.data(), junk.size(), MSG_NOSIGNAL);
    // The reply is read and thrown away; what counts is that the service still answers the request
    // after the loop.
    char buf[256];
    (void)!::recv(fd, buf, sizeof buf, 0);
    ::close(fd);
  }
  EXPECT_EQ(Body("/prod/registernewappid?AppID=com_DOT_castledash_DOT_game"), "1");
  // The click refused with 404 above must have left no count behind.
  EXPECT_EQ(service->Count("click", "g", "unknown"), 0);
}

TEST(PromoCatalogue, RefusesWhatItCannotServeNamingTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Each field is the text the error must contain, with the index of the faulty entry where there
  // is one, as in games[0].id.
  const Case cases[] = {
      {"[]", "must be an object"},
      {R"({"games": []})", "apps"},
      {R"({"games": [{"category": "1"}], "apps": []})", "games[0].id"},
      {R"({"games": [], "apps": [{"name": "A", "android": "a.b", "ios": "1", "category": "1",
          "orientation": "Sideways"}]})", "apps[0].orientation"},
      {R"({"games": [], "apps": [{"name": "A", "android": "a.b/../x", "ios": "1", "category": "1",
          "orientation": "Portrait"}]})", "apps[0].android"},
      {R"({"games": [{"id": "g", "category": "1", "enabled": "yes"}], "apps": []})", "games[0].enabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      Catalogue::Parse(nlohmann::json::parse(c.json));
      // Reached only if Parse returned. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const CatalogueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  // The shipped catalogue is a good one, with several apps in several categories.
  Catalogue shipped = Catalogue::Load(CD_TEST_DIR "/../assets/promo/catalogue.json");
  EXPECT_GE(shipped.apps.size(), 3u);
}

}  // namespace
}  // namespace promo
