/*
 * Gives each promotion test a scripted HTTP server, settings that point both platforms' base URLs
 * at it, and a world stepped by hand. A test sets the answers with Answer, Status and Delay, moves
 * time with Frame, RunUntil or Settle, and then reads what was asked for with Take. The request
 * handlers run on the server's threads while the test runs on its own, so the script and the
 * request log share one mutex. SetUp must come before any button is made, because it resets the
 * static promotion state and loads the settings.
 */
#pragma once
// A fake promotion service on 127.0.0.1 and promotion buttons built the way
// the canvas template builds them, for the client and display tests.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/config.h"
#include "engine/platform/events.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/promo/app_promo_button.h"
#include "game/promo/app_promo_canvas.h"
#include "game/promo/gif_player.h"
#include "support/fresh_game.h"
#include "support/gif_fixture.h"
#include "support/local_server.h"
#include "support/run_game.h"

namespace game::promotest {

// The length is given because the data holds zero bytes: built from the bare pointer, the string
// would end at the first of them, after eight bytes.
inline const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\xfc\xcf\xc0\x50\x0f\x00\x04\x85\x01\x80"
    "\x84\xa9\x8c\x21\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

/// Answers every request of the protocol under /prod/ from `answers` (by
/// endpoint name) and records each one as "endpoint?query".
class FakeService {
 public:
  testsupport::LocalServer server;

  FakeService() {
    answers = {{"registernewappid", "1"},
               {"registerappiddeviceid", "1"},
               {"getisadenabledfromappid", "1"},
               {"getcategoryidfromourappid", "\"2\""},
               {"getallappidsfromdeviceid", "[\"com_DOT_a\",\"com_DOT_b\",\"com_DOT_c\"]"},
               {"getorientationfromappid", "\"Landscape\""}};
    // An endpoint without a scripted answer gets "1" with status 200, so a test scripts just what
    // it cares about. A request for /prod/foo?x=1 is recorded as "foo?x=1".
    server.http.Get(R"(/prod/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string name = req.matches[1];
      // Without a question mark the start is the target's full size, which makes substr return an
      // empty query instead of throwing on npos.
      std::string body, query = req.target.substr(req.target.find('?') == std::string::npos ? req.target.size()
                                                                                              : req.target.find('?'));
      int status = 200;
      double delay = 0;
      {
        // The lock covers the lookup and the recording but not the delay below. A slow answer held
        // under it would block other requests and the test's own calls to Take or Answer.
        std::lock_guard lock(m);
        // Recorded on arrival, before any delay, so a test can see a request whose answer is still
        // on its way.
        requests.push_back(name + query);
        auto it = answers.find(name);
        body = it != answers.end() ? it->second : "1";
        if (statuses.count(name)) status = statuses[name];
        if (delays.count(name)) delay = delays[name];
        // This default is built here because it holds the server's own address. The added quotes
        // make the body a JSON string, and a scripted answer takes its place.
        if (name == "getimagefromappid" && it == answers.end()) body = "\"" + server.Url("/art/pic.gif") + "\"";
      }
      if (delay > 0) server.Linger(delay);
      res.status = status;
      res.set_content(body, "text/plain");
    });
    // Artwork requests share one delay, set under the name "art". Unlike the protocol requests
    // they are recorded after that delay, so Take shows them once the answer is about to go out.
    server.http.Get(R"(/art/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      double delay = 0;
      {
        std::lock_guard lock(m);
        if (delays.count("art")) delay = delays["art"];
      }
      if (delay > 0) server.Linger(delay);
      std::lock_guard lock(m);
      requests.push_back("art/" + std::string(req.matches[1]));
      res.set_content(req.path.find(".png") != std::string::npos ? kPng : gif, "image/gif");
    });
    // Both handlers are registered before the server starts, so the first request already finds
    // them.
    server.Start();
    // Stopping a server that has not begun to listen would wait for ever.
    while (!server.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The server's handlers use the members below; it is declared first, so without this it would
  // stop only after they are gone, while a late answer may still be on its way.
  ~FakeService() { server.Stop(); }
  std::string Base() const { return server.Url("/prod/"); }
  // Takes effect for requests handled from now on. The body is sent as it stands, so a JSON string
  // must bring its own quotes, as "\"Landscape\"" does.
  void Answer(const std::string& endpoint, const std::string& body) {
    std::lock_guard lock(m);
    answers[endpoint] = body;
  }
  void Status(const std::string& endpoint, int status) {
    std::lock_guard lock(m);
    statuses[endpoint] = status;
  }
  void Delay(const std::string& endpoint, double seconds) {
    std::lock_guard lock(m);
    delays[endpoint] = seconds;
  }
  // Empties the log as it reads it, so each call returns what came in since the one before. The
  // clear is needed because a moved-from vector is not guaranteed to be empty.
  std::vector<std::string> Take() {
    std::lock_guard lock(m);
    auto out = std::move(requests);
    requests.clear();
    return out;
  }
  /// The endpoint names of `Take()`, queries dropped.
  std::vector<std::string> TakeNames() {
    std::vector<std::string> names;
    for (auto& r : Take()) names.push_back(r.substr(0, r.find('?')));
    return names;
  }

  // Two frames of 6 by 4 pixels. As a member initializer it is ready before the constructor body
  // starts the server that sends it.
  std::string gif = testsupport::MakeGif(testsupport::Spec(6, 4, {{0, 10}, {1, 10}}));

 private:
  std::mutex m;
  std::map<std::string, std::string> answers;
  std::map<std::string, int> statuses;
  std::map<std::string, double> delays;
  std::vector<std::string> requests;
};

/// The world, the fake service and the settings every promotion test starts from.
class PromoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    engine::Application::SetDataDir(dataDir.path().string());
    // The reset comes before the two assignments below, which set the statics for this test.
    AppPromoTransform::ResetProcessState();
    AppPromoTransform::AppIDStatic = "com.castledash.game";
    AppPromoTransform::isAppAndroid = false;
    engine::Config::LoadFromJson({{"promo",
                                   {{"appId", "com.castledash.game"},
                                    {"baseUrl", service.Base()},
                                    {"baseUrlAndroid", service.Base()},
                                    {"storeUrl", "https://apps.example/app/id"},
                                    {"storeUrlAndroid", "https://play.example/details?id="},
                                    {"defaultAppId", "com_DOT_fallback"},
                                    {"defaultAppIdAndroid", "com.fallback"},
                                    {"requestTimeoutSeconds", 2.0}}}});
    engine::SetLogQuiet(true);
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    // The event is static and outlives the fixture, so the listener is keyed by this and TearDown
    // removes it with the same key.
    AppPromoButton::adReadyEvent.Add(this, [this](int index) { ready.push_back(index); });
  }
  void TearDown() override {
    AppPromoButton::adReadyEvent.Remove(this);
    world.Clear();
    engine::Http::Shutdown();
    // The opener captured this, so it must not stay installed after the fixture is gone.
    engine::Application::SetUrlOpener(nullptr);
    AppPromoTransform::ResetProcessState();
    engine::SetLogQuiet(false);
  }

  /// A frame with its button, as the canvas template has them; started when `start`.
  AppPromoButton* MakeButton(int adNumber, engine::Object* parent = nullptr, bool start = true) {
    using engine::Object;
    Object* frame = world.CreateObject("AppPromoFrame" + std::to_string(adNumber), parent);
    // The frame stays inactive while it is built, so its components do not start before their
    // fields and references are set.
    frame->SetActive(false);
    frame->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
    frame->AddComponent<AppPromoFrame>();
    Object* b = world.CreateObject("AppPromoButton", frame);
    b->AddComponent<engine::RectTransform>();
    auto* button = b->AddComponent<AppPromoButton>();
    button->adNumber = adNumber;
    button->savedURLPlayerPref = "PromoStoreURL" + std::to_string(adNumber);
    // Builds one layout: a tap object holding a backdrop and a picture, both hidden at first. The
    // pointers come back in the order tap, picture, backdrop.
    auto layout = [&](const char* tap, const char* picture, const char* backdrop) {
      Object* t = world.CreateObject(tap, b);
      t->AddComponent<engine::RectTransform>();
      Object* bg = world.CreateObject(backdrop, t);
      bg->AddComponent<engine::RectTransform>();
      bg->SetActive(false);
      Object* p = world.CreateObject(picture, t);
      p->AddComponent<engine::RectTransform>();
      auto* img = p->AddComponent<engine::RawImage>();
      p->AddComponent<GifPlayer>();
      p->SetActive(false);
      return std::make_tuple(t, img, bg);
    };
    auto [pt, pi, pb] = layout("portraitButton", "RimagePortrait", "RimagePortraitBackground");
    auto [lt, li, lb] = layout("LandScapeButton", "RimageLandScape", "RimageLandScapeBackground");
    button->portraitButton = pt;
    button->RimagePortrait = pi;
    button->RimagePortraitBackground = pb;
    button->LandScapeButton = lt;
    button->RimageLandScape = li;
    button->RimageLandScapeBackground = lb;
    // With start false the frame is left inactive, so the caller can change fields first and
    // activate it later.
    if (start) frame->SetActive(true);
    return button;
  }
  // HTTP is pumped before the world steps, so answers handed over here can be used in the same
  // frame.
  void Frame() {
    engine::Http::Pump();
    world.Frame(1.0 / 60);
  }
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    return testsupport::PumpUntil(done, [this] { Frame(); }, seconds);
  }
  /// Runs until no request is on its way and a few frames more.
  void Settle() {
    for (int i = 0; i < 3; ++i) Frame();  // starts run, requests go out
    RunUntil([] { return engine::Http::Pending() == 0; });
    // The extra frames let code that was waiting for the last answer act on it before the test
    // looks.
    for (int i = 0; i < 5; ++i) Frame();
  }

  // Members are destroyed in reverse order: the world goes before the service it sends requests
  // to, and the data directory goes last.
  testsupport::TempDir dataDir{"promo"};
  FakeService service;
  engine::World world;
  std::vector<int> ready;
  std::vector<std::string> opened;
};

}  // namespace game::promotest
