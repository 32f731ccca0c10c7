/*
 * Stands in for the advertising SDK without loading or showing anything. The SDK object hands out
 * fake ads, and each ad writes its calls as text into the one list the SDK holds, so their order
 * can be compared across kinds of ad. No load finishes by itself: a test calls FinishLoad on an
 * interstitial or sets the video's flag, and raises other notifications directly. The ads keep a
 * reference to the SDK object, so it must outlive their use.
 */
#pragma once
// A test double of the advertising SDK: it records every call in order and
// lets the test decide when loads finish and which notifications arrive.
#include "game/services/ad_sdk.h"

#include <memory>
#include <string>
#include <vector>

namespace game::ads::test {

class FakeSdk;

class FakeInterstitial : public InterstitialAd {
 public:
  FakeInterstitial(FakeSdk& sdk, int n) : id(n), sdk_(sdk) {}
  // Destruction wins over loading: a load finished after Destroy still reads as not loaded. Show
  // leaves the flag alone, unlike the video's.
  bool IsLoaded() const override { return loaded && !destroyed; }
  void LoadAd(const AdRequest&) override;
  void Show() override;
  void Destroy() override;
  /// The SDK's side: the load finished.
  void FinishLoad() {
    // Set before the notification, so a handler that asks IsLoaded gets true.
    loaded = true;
    OnAdLoaded.Raise();
  }
  int id;
  bool loaded = false, destroyed = false;

 private:
  FakeSdk& sdk_;
};

class FakeBanner : public BannerView {
 public:
  FakeBanner(FakeSdk& sdk, AdPosition p) : position(p), sdk_(sdk) {}
  void LoadAd(const AdRequest&) override;
  // Kept for tests to read, as the recorded create call does not mention it.
  AdPosition position;

 private:
  FakeSdk& sdk_;
};

class FakeVideo : public RewardBasedVideoAd {
 public:
  explicit FakeVideo(FakeSdk& sdk) : sdk_(sdk) {}
  bool IsLoaded() const override { return loaded; }
  void LoadAd(const AdRequest&, const std::string& unit) override;
  void Show() override;
  std::string ToString() const override { return "FakeVideo"; }
  bool loaded = false;

 private:
  FakeSdk& sdk_;
};

class FakeSdk : public AdSdk {
 public:
  std::vector<std::string> calls;
  // Shared with the caller, so a test can still inspect an ad the game has let go of. Ad number n
  // sits at index n - 1.
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  std::vector<std::shared_ptr<FakeBanner>> banners;
  // The one video, returned by each RewardBasedVideo call. It merely stores the reference while
  // the SDK is still being built.
  FakeVideo video{*this};

  void Initialize(const std::string& appId) override { calls.push_back("initialize " + appId); }
  RewardBasedVideoAd& RewardBasedVideo() override { return video; }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) override {
    auto i = std::make_shared<FakeInterstitial>(*this, static_cast<int>(interstitials.size()) + 1);
    interstitials.push_back(i);
    calls.push_back("interstitial" + std::to_string(i->id) + ".create " + unit);
    return i;
  }
  std::shared_ptr<BannerView> CreateBanner(const std::string& unit, AdSize size, AdPosition p) override {
    auto b = std::make_shared<FakeBanner>(*this, p);
    banners.push_back(b);
    calls.push_back("banner.create " + unit + (size.smart ? " smart" : ""));
    return b;
  }
  /// Calls recorded since the last Take.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }
};

inline void FakeInterstitial::LoadAd(const AdRequest&) { sdk_.calls.push_back("interstitial" + std::to_string(id) + ".load"); }
inline void FakeInterstitial::Show() { sdk_.calls.push_back("interstitial" + std::to_string(id) + ".show"); }
inline void FakeInterstitial::Destroy() {
  destroyed = true;
  sdk_.calls.push_back("interstitial" + std::to_string(id) + ".destroy");
}
inline void FakeBanner::LoadAd(const AdRequest&) { sdk_.calls.push_back("banner.load"); }
inline void FakeVideo::LoadAd(const AdRequest&, const std::string& unit) { sdk_.calls.push_back("video.load " + unit); }
inline void FakeVideo::Show() {
  sdk_.calls.push_back("video.show");
  // Showing uses the video up; a test must set the flag again before another show.
  loaded = false;
}

}  // namespace game::ads::test
