// The house ad network: load time and fill rate, the interstitial panel, the
// rewarded video's countdown and early close, the banner, and its ad events.
#include "game/services/house_ad_network.h"

#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/config.h"
#include "engine/platform/events.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/house_ad_view.h"

namespace game::ads {
namespace {

using Notes = std::vector<std::string>;

// Runs the real network on a phone platform with short, round times: 1 s to load, 2 s until an
// interstitial can be closed, 3 s of video. Time passes just by the frames a test asks for.
class HouseAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    // The interstitial test compares the complete list of ad events, so entries from earlier tests
    // would break it.
    engine::EventLog::Clear();
    engine::Application::SetPlatform(engine::Platform::kPhone);
    Configure(1.0, true);
  }
  void TearDown() override {
    world.Clear();
    AdSdk::Install(nullptr);
    engine::Application::SetPlatform(engine::Platform::kDesktop);
  }
  void Configure(double fillRate, bool phoneOnly) {
    // The config is loaded before the network is built and initialized, so the new values are in
    // place whenever it reads them.
    engine::Config::LoadFromJson({{"ads",
                                   {{"house",
                                     {{"loadSeconds", 1.0},
                                      {"fillRate", fillRate},
                                      {"phoneOnly", phoneOnly},
                                      {"interstitialCloseSeconds", 2.0},
                                      {"videoSeconds", 3.0},
                                      {"rewardType", "coins"},
                                      {"rewardAmount", 1.0}}}}}});
    auto n = std::make_unique<HouseAdNetwork>();
    // Install takes over ownership, so `net` is a plain pointer that is good until the next
    // Install. After another Configure, ads have to be fetched from the new network.
    net = n.get();
    AdSdk::Install(std::move(n));
    net->Initialize("app");
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame: 1.0 - 2.0 / 60 is 58 frames, where plain truncation
    // could give 57 after a rounding error. 0 s runs no frame.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) world.Frame(1.0 / 60);
  }
  engine::Object* Screen(const char* path) { return net->View()->object().Find(path); }
  // A missing object counts as not shown, and so does an active one under a hidden parent. Click
  // has no such check, so its path must exist.
  bool Shown(const char* path) { return Screen(path) && Screen(path)->activeInHierarchy(); }
  void Click(const char* path) { Screen(path)->GetComponent<engine::Button>()->Click(); }
  /// Subscribes to every notification of the video, writing them into `notes`.
  void Listen(RewardBasedVideoAd& v) {
    // `this` is the key under which each handler is added, and Unlisten removes them by the same
    // key.
    v.OnAdLoaded.Add(this, [this] { notes.push_back("loaded"); });
    v.OnAdFailedToLoad.Add(this, [this](const std::string& m) { notes.push_back("failed: " + m); });
    v.OnAdOpening.Add(this, [this] { notes.push_back("opened"); });
    v.OnAdStarted.Add(this, [this] { notes.push_back("started"); });
    v.OnAdRewarded.Add(this, [this](const Reward& r) { notes.push_back("rewarded " + r.type); });
    v.OnAdClosed.Add(this, [this] { notes.push_back("closed"); });
  }
  void Unlisten(RewardBasedVideoAd& v) {
    // These four notifications carry no argument and share one type, which the list needs; the
    // other two have their own types and are removed one by one.
    for (auto* n : {&v.OnAdLoaded, &v.OnAdOpening, &v.OnAdStarted, &v.OnAdClosed}) n->Remove(this);
    v.OnAdFailedToLoad.Remove(this);
    v.OnAdRewarded.Remove(this);
  }
  Notes TakeNotes() {
    Notes out;
    out.swap(notes);
    return out;
  }

  engine::World world;
  HouseAdNetwork* net = nullptr;
  Notes notes;
};

TEST_F(HouseAdsTest, LoadsAnswerAfterTheirTimeAtTheFillRate) {
  struct Case {
    double fillRate;
    bool phone;
    Notes answers;  // four loads in a row
  };
  // At a rate of 0.5 the loads alternate, starting with a failure, so the fill follows a fixed
  // pattern and can be compared exactly. The last case has full fill but runs on a desktop with
  // phoneOnly set, and so gets nothing.
  const Case cases[] = {
      {1.0, true, {"loaded", "loaded", "loaded", "loaded"}},
      {0.0, true, {"failed: No fill", "failed: No fill", "failed: No fill", "failed: No fill"}},
      {0.5, true, {"failed: No fill", "loaded", "failed: No fill", "loaded"}},
      {1.0, false, {"failed: No fill", "failed: No fill", "failed: No fill", "failed: No fill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fillRate << (c.phone ? " phone" : " desktop"));
    world.Clear();
    engine::Application::SetPlatform(c.phone ? engine::Platform::kPhone : engine::Platform::kDesktop);
    Configure(c.fillRate, true);
    RewardBasedVideoAd& v = net->RewardBasedVideo();
    Listen(v);
    for (int i = 0; i < 4; ++i) {
      v.LoadAd({}, "video");
      // 58 frames pass without an answer and two more complete the second, so the answer must fall
      // into the last two frames. The slack absorbs rounding in the summed frame times.
      Seconds(1.0 - 2.0 / 60);
      EXPECT_TRUE(notes.empty()) << "answered early";
      Seconds(2.0 / 60);
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_EQ(notes[0], c.answers[static_cast<size_t>(i)]);
      EXPECT_EQ(v.IsLoaded(), notes[0] == "loaded");
      TakeNotes();
      // Shows and closes a loaded video to use it up, so the next round starts from an unloaded
      // one; the notes of that are thrown away.
      if (v.IsLoaded()) {
        v.Show();
        Click("RewardedVideo/RewardedCloseButton");
        TakeNotes();
      }
    }
    // Done while `v` still belongs to the installed network, as the next case replaces it.
    Unlisten(v);
  }
}

TEST_F(HouseAdsTest, RewardedVideoGrantsAtItsEndEvenWhenTheGameIsPausedAndClosingEarlyGrantsNothing) {
  struct Case {
    const char* name;
    double closeAfter;
    Notes expected;
  };
  // The video lasts 3 s, so 3.5 reaches the reward and 1.0 does not. With 0 no frame runs between
  // Show and the click, yet "opened" and "started" are expected before "closed".
  const Case cases[] = {
      {"watched", 3.5, {"opened", "started", "rewarded coins", "closed"}},
      {"closed early", 1.0, {"opened", "started", "closed"}},
      {"closed at once", 0, {"opened", "started", "closed"}},
  };
  RewardBasedVideoAd& v = net->RewardBasedVideo();
  Listen(v);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v.LoadAd({}, "video");
    Seconds(1);
    TakeNotes();
    ASSERT_TRUE(v.IsLoaded());
    engine::Time::SetTimeScale(0);  // an ad runs on real time
    v.Show();
    // Showing uses up the load at once, not when the panel closes.
    EXPECT_FALSE(v.IsLoaded());
    EXPECT_TRUE(Shown("RewardedVideo"));
    // Read before a frame has run, so the countdown starts at the full length of the video.
    EXPECT_EQ(Screen("RewardedVideo/Countdown")->GetComponent<engine::Text>()->text, "Reward in 3");
    Seconds(c.closeAfter);
    // The end card must appear with the end of the video: present after 3.5 s, absent after 1 and
    // 0 s.
    EXPECT_EQ(Shown("RewardedVideo/EndCard"), c.closeAfter >= 3);
    Click("RewardedVideo/RewardedCloseButton");
    EXPECT_FALSE(Shown("RewardedVideo"));
    EXPECT_EQ(TakeNotes(), c.expected);
    engine::Time::SetTimeScale(1);
    // Longer than the whole video, so a countdown still running after an early close would show
    // itself by a late reward.
    Seconds(5);
    EXPECT_TRUE(notes.empty()) << "nothing after the close";
  }
  // Not loaded: nothing opens.
  v.Show();
  // The last case used the video up and nothing loaded it again, so Show must neither open the
  // panel nor send a notification.
  EXPECT_FALSE(Shown("RewardedVideo"));
  EXPECT_TRUE(notes.empty());
  Unlisten(v);
}

TEST_F(HouseAdsTest, InterstitialPanelClosesByItsButtonAfterTheDelay) {
  std::shared_ptr<InterstitialAd> ad = net->CreateInterstitial("inter");
  Notes seen;
  ad->OnAdOpening.Add(this, [&] { seen.push_back("opened"); });
  ad->OnAdClosed.Add(this, [&] { seen.push_back("closed"); });
  ad->Show();  // not loaded yet: nothing
  EXPECT_FALSE(Shown("Interstitial"));
  ad->LoadAd({});
  Seconds(1);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_TRUE(Shown("Interstitial"));
  // The button stays hidden for the 2 s delay: still absent after 118 frames, present after 120.
  EXPECT_FALSE(Shown("Interstitial/InterstitialCloseButton"));
  EXPECT_EQ(Screen("Interstitial/CloseCountdown")->GetComponent<engine::Text>()->text, "2");
  Seconds(2 - 2.0 / 60);
  EXPECT_FALSE(Shown("Interstitial/InterstitialCloseButton"));
  Seconds(2.0 / 60);
  EXPECT_TRUE(Shown("Interstitial/InterstitialCloseButton"));
  Click("Interstitial/InterstitialCloseButton");
  EXPECT_FALSE(Shown("Interstitial"));
  EXPECT_EQ(seen, (Notes{"opened", "closed"}));
  // The interstitial is used up once shown, and closing it does not bring the load back.
  EXPECT_FALSE(ad->IsLoaded());
  ad->Destroy();
  ad->LoadAd({});
  // Twice the load time, so an answer to the load asked for after Destroy would have arrived by
  // now.
  Seconds(2);
  EXPECT_FALSE(ad->IsLoaded());  // destroyed ads stay so

  // An interstitial dropped while loading never answers.
  std::shared_ptr<InterstitialAd> gone = net->CreateInterstitial("inter");
  gone->LoadAd({});
  // Drops the test's reference with the load still pending. The event list below checks the
  // outcome: it ends with this ad's load and no onAdLoaded after it.
  gone.reset();
  Seconds(2);

  std::vector<std::string> calls;
  for (auto& e : engine::EventLog::All())
    if (e["kind"] == "ad") calls.push_back(e["call"].get<std::string>() + " " + e["detail"].get<std::string>());
  // The refused show is recorded with "not loaded" in place of the unit. The load after the
  // destroy is recorded too, but no onAdLoaded follows it.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "initialize app", "interstitial.create inter", "interstitial.show not loaded",
                       "interstitial.load inter", "interstitial.onAdLoaded inter", "interstitial.show inter",
                       "interstitial.onAdOpening inter", "interstitial.onAdClosed inter", "interstitial.destroy inter",
                       "interstitial.load inter", "interstitial.create inter", "interstitial.load inter"}));
}

TEST_F(HouseAdsTest, BannerStripAppearsAtItsPositionOnceLoaded) {
  std::shared_ptr<BannerView> top = net->CreateBanner("banner", AdSize::SmartBanner(), AdPosition::Top);
  top->LoadAd({});
  // Asking for the load shows nothing yet. The strip then appears by itself when the load
  // finishes, without a separate show call.
  EXPECT_FALSE(Shown("Banner"));
  Seconds(1);
  ASSERT_TRUE(Shown("Banner"));
  auto* rt = Screen("Banner")->GetComponent<engine::RectTransform>();
  // Anchors are fractions of the parent, so a y of 1 is its top edge, and x from 0 to 1 spans its
  // width.
  EXPECT_EQ(rt->anchorMin.y, 1);
  EXPECT_EQ(rt->anchorMin.x, 0);
  EXPECT_EQ(rt->anchorMax.x, 1);  // the screen's width
  // Letting go of the last reference is enough to take the strip off the screen.
  top.reset();
  EXPECT_FALSE(Shown("Banner"));
}

}  // namespace
}  // namespace game::ads
