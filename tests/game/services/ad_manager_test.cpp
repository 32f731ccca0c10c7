// The ad manager against a recording SDK double: the start sequence, the
// reload pass, interstitials, the banner and the rewarded video's cycle.
#include "game/services/ad_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "game/services/fake_ad_sdk.h"
#include "game/services/game_bridge.h"

namespace game {
namespace {

using ads::test::FakeSdk;
using Calls = std::vector<std::string>;

// Runs the manager against a double that logs each SDK call as a line of text. Tests compare whole
// call lists, so an extra, missing or reordered call fails them. Events are raised by hand on the
// double's ads, which lets a test choose their order.
class AdManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    GameBridge::rewardVideoStatus = RewardVideoStatus::none;
    auto f = std::make_unique<FakeSdk>();
    // Install takes ownership, so this plain pointer is valid until TearDown installs nullptr.
    sdk = f.get();
    ads::AdSdk::Install(std::move(f));
    engine::SetLogQuiet(true);
    engine::SetLogSink([this](bool, std::string_view line) { logs.emplace_back(line); });
  }
  void TearDown() override {
    // The managers go first because they hold pointers into the double, such as the one to its
    // video, and the next line gives the double up.
    world.Clear();
    ads::AdSdk::Install(nullptr);
    engine::SetLogSink(nullptr);
    engine::SetLogQuiet(false);
  }
  // Returns a manager that is awake but has not started: its ads are created in the first frame
  // after this, so tests call Frames(1) before they look at the SDK calls.
  AdManager* Make(BannerPos pos = BannerPos::LowerCenter) {
    engine::Object* o = world.CreateObject("AdManager");
    o->SetActive(false);  // fields before Awake, as a scene sets them
    auto* m = o->AddComponent<AdManager>();
    m->adId = "app";
    m->instertialAdId = "inter";
    m->bannerAdId = "banner";
    m->rewardVideoId = "video";
    m->bannerPos = pos;
    o->SetActive(true);
    return m;
  }
  // Large values of dt let a few frames cover the reload interval: ten frames of 0.5 s make 5 s.
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }

  engine::World world;
  FakeSdk* sdk = nullptr;
  std::vector<std::string> logs;
};

TEST_F(AdManagerTest, StartsTheSdkLoadsEachAdAndAnswersTheHub) {
  AdManager* m = Make();
  Frames(1);
  // Take also empties the double's list, so later checks in a test see just the calls made since.
  EXPECT_EQ(sdk->Take(), (Calls{"initialize app", "interstitial1.create inter", "interstitial1.load",
                                "banner.create banner smart", "banner.load", "video.load video"}));
  EXPECT_EQ(logs.front(), "rewardBasedVideo FakeVideo");
  EXPECT_EQ(m->rewardBasedVideo, &sdk->video);
  EXPECT_EQ(AdManager::instance, m);

  // The hub's requests reach the manager; an interstitial is asked to show loaded or not.
  GameBridge::LaunchAdInterstitial();
  // FinishLoad was not called, yet the show request goes through. The video below is treated
  // differently and is dropped until it is loaded.
  EXPECT_EQ(sdk->Take(), (Calls{"interstitial1.show"}));
  EXPECT_EQ(logs.back(), "LaunchAdInterstitial ");
  GameBridge::LaunchRewardVideoAd();  // not loaded: dropped
  EXPECT_TRUE(sdk->Take().empty());
  sdk->video.loaded = true;
  GameBridge::LaunchRewardVideoAd();
  EXPECT_EQ(sdk->Take(), (Calls{"video.show"}));
}

TEST_F(AdManagerTest, BannerSitsWhereItsPositionSaysOrNowhere) {
  struct Case {
    int pos;
    std::optional<ads::AdPosition> expected;
  };
  using P = ads::AdPosition;
  // Position 6 means no banner at all, while a value outside the enum, such as 42, falls back to
  // the top.
  const Case cases[] = {{0, P::Bottom}, {1, P::BottomLeft}, {2, P::BottomRight}, {3, P::Top},
                        {4, P::TopLeft}, {5, P::TopRight}, {6, std::nullopt},   {42, P::Top}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    // The previous case's manager must be gone, or the new one would be taken for a second
    // instance and removed. The double's banner list outlives the world, so it is emptied too.
    world.Clear();
    sdk->banners.clear();
    AdManager* m = Make(static_cast<BannerPos>(c.pos));
    Frames(1);
    Calls calls = sdk->Take();
    if (!c.expected) {
      EXPECT_TRUE(sdk->banners.empty());
      // The rest of the start runs as usual.
      EXPECT_EQ(calls.back(), "video.load video");
      continue;
    }
    ASSERT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->banners[0]->position, *c.expected);
    // Created once: reload passes leave it, even when it failed to load.
    sdk->banners[0]->OnAdFailedToLoad.Raise("no fill");
    // Four steps of 2 s cross the five-second limit at the third, so a reload pass does run here
    // and has the chance to create a second banner.
    Frames(4, 2.0);
    EXPECT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(m->bannerView, sdk->banners[0]);
  }
}

TEST_F(AdManagerTest, ReloadPassRunsStrictlyAfterItsTimeAndWaitsWhilePaused) {
  AdManager* m = Make();
  // A first frame of zero length starts the manager with its timer still at 0. The 0.5 s steps
  // that follow add up exactly in binary, which makes the check at the limit reliable.
  Frames(1, 0);
  sdk->Take();
  // Ten steps bring the timer to 5.0, and 5.0 is not greater than 5. The next step makes it 5.5,
  // which triggers the pass and sets the timer back to 0.
  Frames(10, 0.5);  // exactly 5 s: not yet
  EXPECT_TRUE(sdk->Take().empty());
  Frames(1, 0.5);
  // The unloaded video and interstitial are asked for again (a new interstitial); the banner exists.
  EXPECT_EQ(sdk->Take(), (Calls{"video.load video", "interstitial2.create inter", "interstitial2.load"}));
  EXPECT_FLOAT_EQ(m->_time, 0);

  // Index 1 is the interstitial made by the pass above. With it and the video loaded, the next
  // pass has nothing to ask for.
  sdk->interstitials[1]->FinishLoad();
  sdk->video.loaded = true;
  Frames(6, 0.5);  // 3 s, then a pause
  engine::Time::SetTimeScale(0);
  // At time scale 0 these 600 frames add nothing to the timer, though they stand for 300 s of
  // unscaled time.
  Frames(600, 0.5);
  EXPECT_TRUE(sdk->Take().empty());
  EXPECT_FLOAT_EQ(m->_time, 3);
  engine::Time::SetTimeScale(1);
  // The 3 s from before the pause still count: 3 + 2.5 = 5.5. The timer returns to 0 even though
  // the pass loads nothing.
  Frames(5, 0.5);  // 5.5 s in all: a pass, with nothing left to load
  EXPECT_FLOAT_EQ(m->_time, 0);
  EXPECT_TRUE(sdk->Take().empty());
}

TEST_F(AdManagerTest, ClosedInterstitialIsReportedDestroyedAndReplacedAtTheNextPass) {
  AdManager* early = Make();
  int closed = 0;
  AdManager::OnInterstatialAdClosed.Add(this, [&] { ++closed; });
  // Asked for before the manager started: none exists, so it counts as closed at once.
  early->ShowInstertialAd();
  // Code that waits for the closed notification before going on is therefore not left hanging when
  // there is no ad to show.
  EXPECT_EQ(closed, 1);
  Frames(1);
  sdk->Take();

  sdk->interstitials[0]->FinishLoad();
  GameBridge::LaunchAdInterstitial();
  // Closing passes the notification on and destroys the ad, but the manager keeps the pointer. A
  // destroyed ad reports itself as not loaded, which is what makes the next pass replace it.
  sdk->interstitials[0]->OnAdClosed.Raise();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(sdk->Take(), (Calls{"interstitial1.show", "interstitial1.destroy"}));
  EXPECT_FALSE(early->interstitial->IsLoaded());
  EXPECT_EQ(early->interstitial, sdk->interstitials[0]);  // kept, destroyed
  // Six seconds cross the limit whatever the short first frame added. The video is asked for again
  // as well, because it never finished loading in this test.
  Frames(6, 1.0);
  EXPECT_EQ(sdk->Take(), (Calls{"video.load video", "interstitial2.create inter", "interstitial2.load"}));
  AdManager::OnInterstatialAdClosed.Remove(this);
}

TEST_F(AdManagerTest, RewardedVideoNotificationsSettleTheStatusBeforeTheClosedNotification) {
  struct Case {
    const char* name;
    std::vector<const char*> notes;  // what the SDK reports, in order
    // The status a listener reads while the closed notification is being raised. Here none stands
    // for a case in which that notification does not come.
    RewardVideoStatus seenOnClose;
    std::vector<std::string> lines;  // log lines after the start
  };
  // Opening clears an earlier reward, and closing without a reward since then gives
  // dontGiveReward. In the third case the status goes from giveReward to cleared to
  // dontGiveReward, so a reward cannot carry over to the next video.
  const Case cases[] = {
      {"watched to the end",
       {"opened", "started", "rewarded", "closed"},
       RewardVideoStatus::giveReward,
       {"HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoRewarded event received for 2.5 coins",
        "HandleRewardBasedVideoClosed event received none"}},
      {"closed early",
       {"opened", "started", "closed"},
       RewardVideoStatus::dontGiveReward,
       {"HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoClosed event received none"}},
      {"a stale reward is cleared by the next opening",
       {"rewarded", "opened", "closed"},
       RewardVideoStatus::dontGiveReward,
       {"HandleRewardBasedVideoRewarded event received for 2.5 coins", "HandleRewardBasedVideoOpened event received",
        "HandleRewardBasedVideoClosed event received none"}},
      {"load and failure",
       {"loaded", "failed", "left"},
       RewardVideoStatus::none,
       {"HandleRewardBasedVideoLoaded event received",
        "HandleRewardBasedVideoFailedToLoad event received with message: No fill"}},
  };
  // One manager serves all the cases. Each begins with status none because the listener below sets
  // it back after every close.
  Make();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    std::vector<RewardVideoStatus> seen;
    // Like the menus: read the status, then set it back to none.
    AdManager::OnRewardVideoClosed.Add(this, [&] {
      // Reading the status inside the listener checks the order: a manager that settled it after
      // notifying would show the old value here.
      seen.push_back(GameBridge::rewardVideoStatus);
      GameBridge::rewardVideoStatus = RewardVideoStatus::none;
    });
    ads::RewardBasedVideoAd& v = sdk->video;
    for (std::string n : c.notes) {
      if (n == "opened") v.OnAdOpening.Raise();
      if (n == "started") v.OnAdStarted.Raise();
      if (n == "rewarded") v.OnAdRewarded.Raise({"coins", 2.5});
      if (n == "closed") v.OnAdClosed.Raise();
      if (n == "loaded") v.OnAdLoaded.Raise();
      if (n == "failed") v.OnAdFailedToLoad.Raise("No fill");
      if (n == "left") v.OnAdLeavingApplication.Raise();
    }
    // The listener holds a reference to seen, which ends with this pass of the loop, so it must be
    // removed first.
    AdManager::OnRewardVideoClosed.Remove(this);
    if (c.seenOnClose == RewardVideoStatus::none) EXPECT_TRUE(seen.empty());
    else EXPECT_EQ(seen, (std::vector<RewardVideoStatus>{c.seenOnClose}));
    // The whole log is compared, which also shows that leaving the application writes no line.
    EXPECT_EQ(logs, c.lines);
  }
}

TEST_F(AdManagerTest, SecondManagerGoesAndTheFirstKeepsItsAds) {
  AdManager* first = Make();
  Frames(1);
  sdk->Take();
  Make();
  Frames(1);
  EXPECT_EQ(AdManager::instance, first);
  // The second manager is gone after a single frame, and the empty call list below shows that it
  // did not start the SDK again before going.
  EXPECT_EQ(world.FindObjectsOfType<AdManager>().size(), 1u);
  EXPECT_TRUE(sdk->Take().empty());  // no second start
  sdk->video.loaded = true;
  GameBridge::LaunchRewardVideoAd();
  // Had the second manager stayed subscribed to the hub, the list would hold two shows.
  EXPECT_EQ(sdk->Take(), (Calls{"video.show"}));  // shown once, by the first
}

TEST_F(AdManagerTest, DestroyedManagerIsNeverCalledBack) {
  Make();
  Frames(1);
  sdk->Take();
  // The double survives this, since AdSdk owns it, so its events can still be raised below. A
  // handler left behind would run on a destroyed manager.
  world.Clear();
  EXPECT_EQ(AdManager::instance, nullptr);
  int closed = 0;
  AdManager::OnRewardVideoClosed.Add(this, [&] { ++closed; });
  sdk->video.loaded = true;
  GameBridge::LaunchRewardVideoAd();
  GameBridge::LaunchAdInterstitial();
  sdk->video.OnAdClosed.Raise();
  sdk->interstitials[0]->OnAdClosed.Raise();
  // The interstitial's closed event would have added a destroy call if the manager were still
  // subscribed.
  EXPECT_TRUE(sdk->Take().empty());
  EXPECT_EQ(closed, 0);
  AdManager::OnRewardVideoClosed.Remove(this);
}

TEST(GameBridgeTest, RequestsAndFlags) {
  // Raised before anyone subscribed: only the empty default handler runs.
  GameBridge::LaunchRewardVideoAd();
  GameBridge::ShowBannerAd();
  GameBridge::HideBannerAd();
  GameBridge::OnContinueAdRewarded.Raise();
  int shown = 0;
  // Just its address matters: it identifies the subscription for Remove.
  int key = 0;
  GameBridge::OnShowBannerAd.Add(&key, [&] { ++shown; });
  GameBridge::ShowBannerAd();
  GameBridge::OnShowBannerAd.Remove(&key);
  GameBridge::ShowBannerAd();
  // Of the calls to ShowBannerAd, one fell between Add and Remove, so the count is 1.
  EXPECT_EQ(shown, 1);

  GameBridge::SubmitScore(3, 1200);
  GameBridge::LaunchLeaderboards();
  GameBridge::LaunchAchievements();
  EXPECT_EQ(GameBridge::lbNumber, 3);
  EXPECT_EQ(GameBridge::lbScore, 1200);
  EXPECT_TRUE(GameBridge::lbLaunch && GameBridge::achLaunch);
  // A hub component clears the request flags but leaves the reward status.
  GameBridge::rewardVideoStatus = RewardVideoStatus::giveReward;
  // The chained assignment sets both flags to 7, so the zeros checked below must come from the
  // reset.
  GameBridge::rewardFlag = GameBridge::isCrashed = 7;
  engine::World w;
  // No frame is run: adding the component to an active object is enough to clear the flags.
  w.CreateObject("Hub")->AddComponent<GameBridge>();
  EXPECT_EQ(GameBridge::lbNumber, 0);
  EXPECT_EQ(GameBridge::lbScore, 0);
  EXPECT_FALSE(GameBridge::lbLaunch || GameBridge::achLaunch || GameBridge::interstitialLaunch);
  EXPECT_EQ(GameBridge::rewardFlag, 0);
  EXPECT_EQ(GameBridge::isCrashed, 0);
  EXPECT_EQ(GameBridge::rewardVideoStatus, RewardVideoStatus::giveReward);
  // The status is static and the component leaves it alone, so it is put back by hand for the
  // tests that follow.
  GameBridge::rewardVideoStatus = RewardVideoStatus::none;
}

}  // namespace
}  // namespace game
