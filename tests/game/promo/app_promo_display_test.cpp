// The promotion display with the shipped canvas template: the slot's rotation
// on game time, the presentations on the result and pause panels on real
// time, hiding and resuming, and a second scene's slot reusing the canvas.
#include "game/promo/app_promo_transform.h"

#include <cmath>

#include "engine/data/scene_loader.h"
#include "engine/render/texture.h"
#include "game/promo/app_promo_cover.h"
#include "game/promo/promo_test_support.h"

namespace game {
namespace {

using engine::Vec2;
using promotest::PromoTest;

class PromoDisplayTest : public PromoTest {
 protected:
  void SetUp() override {
    PromoTest::SetUp();
    engine::Prefabs::Forget();
    service.Answer("registernewappid", "0");  // the buttons' own chains stop at once
    engine::SetLogSink([this](bool, std::string_view line) { logs.emplace_back(line); });
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    engine::Time::SetTimeScale(1);
    PromoTest::TearDown();
    engine::Prefabs::Forget();
  }
  AppPromoTransform* MakeSlot(Vec2 at) {
    engine::Object* o = world.CreateObject("AppPromoSlot");
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
    auto* slot = o->AddComponent<AppPromoTransform>();
    slot->appPromoCanvasTemplate.name = "AppPromoCanvas";
    slot->changeAdAfterSeconds = 5;
    o->SetActive(true);
    o->SetLocalPosition(at);
    return slot;
  }
  /// Runs `seconds` of real time in frames of 1/60 s.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) Frame();
  }
  AppPromoButton* Button(int i) { return AppPromoTransform::Frame(i)->button(); }
  /// Gives frame i a decoded GIF, as its player does once the artwork arrived.
  void Decode(int i) {
    AppPromoButton* b = Button(i);
    b->imageURL = service.server.Url("/art/pic.gif");
    engine::Object* picture = b->RimageLandScape->gameObject();
    picture->SetActive(true);
    auto* player = picture->GetComponent<GifPlayer>();
    player->InitializeFromBytes(service.gif);
    ASSERT_TRUE(RunUntil([&] { return player->HasDecodedFrame(); }));
  }
  /// The frame revealed at `where`: its button is home in it; -1 when none shows.
  int Shown(Vec2 where) {
    if (!AppPromoCanvas::instance || !AppPromoCanvas::instance->object().activeInHierarchy()) return -1;
    for (int i = 0; i < 3; ++i) {
      engine::Object& f = AppPromoTransform::Frame(i)->object();
      Vec2 fp = f.position(), bp = Button(i)->object().position();
      if (std::abs(fp.x - where.x) < 1 && std::abs(fp.y - where.y) < 1 && std::abs(bp.x - fp.x) < 1 &&
          std::abs(bp.y - fp.y) < 1)
        return i;
    }
    return -1;
  }
  /// A first slot, set up, with every frame decoded and frame 0 revealed.
  AppPromoTransform* ShowingFrameZero() {
    AppPromoTransform* slot = MakeSlot(kSlot);
    Run(0.4);
    for (int i = 0; i < 3; ++i) Decode(i);
    AppPromoButton::adReadyEvent.Raise(0);
    return slot;
  }
  Vec2 Anchor(engine::Handle<engine::Object> AppPromoCanvas::*which) {
    return (AppPromoCanvas::instance->*which)->position();
  }
  int Impressions() {
    int n = 0;
    for (auto& name : service.TakeNames()) n += name == "appidimpressioncount";
    return n;
  }

  const Vec2 kSlot{200, 500};
  std::vector<std::string> logs;
};

TEST_F(PromoDisplayTest, TheFirstSlotStartsAtFrameZeroAndRotatesOnGameTime) {
  MakeSlot(kSlot);
  Frame();
  EXPECT_EQ(AppPromoTransform::ShowAdNumber, 0);  // 2 -> 0 at slot start
  Run(0.4);
  ASSERT_NE(AppPromoCanvas::instance, nullptr);
  ASSERT_TRUE(AppPromoTransform::appPromoFramesStatic);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Button(i)->adNumber, i);
    EXPECT_NEAR(Button(i)->object().position().x, AppPromoButton::kParkX, 0.01);  // out of sight until revealed
    Decode(i);
  }
  EXPECT_EQ(Shown(kSlot), -1);
  AppPromoButton::adReadyEvent.Raise(0);
  EXPECT_EQ(Shown(kSlot), 0);
  EXPECT_TRUE(AppPromoTransform::isAdReadyStatic);
  // The frame takes the slot's size; the button lays out its two layouts in it.
  EXPECT_EQ(AppPromoTransform::Frame(0)->object().GetComponent<engine::RectTransform>()->size().x, 300);
  EXPECT_EQ(Button(0)->RimageLandScape->rectTransform()->size().y, 200);
  const double revealed = engine::Time::time();
  auto runTo = [&](double t) {
    while (engine::Time::time() < revealed + t) Frame();
  };
  for (int k = 1; k <= 3; ++k) {
    runTo(5 * k - 0.1);
    EXPECT_EQ(Shown(kSlot), (k - 1) % 3);
    runTo(5 * k + 0.1);
    EXPECT_EQ(Shown(kSlot), k % 3);
  }
  Settle();
  EXPECT_EQ(Impressions(), 4);  // one for each reveal
}

TEST_F(PromoDisplayTest, AFrameReadyOutOfTurnStartsTheRotationAndAStillImageIsNeverRevealed) {
  MakeSlot(kSlot);
  Run(0.4);
  Decode(1);
  // Frame 2's artwork is a still picture: it has a texture but never a decoded GIF.
  Button(2)->RimageLandScape->SetTexture(engine::Texture::Create(4, 4));
  Button(2)->imageURL = service.server.Url("/art/still.png");
  service.Take();
  AppPromoButton::adReadyEvent.Raise(1);  // 0 is due
  Run(0.1);
  EXPECT_EQ(Shown(kSlot), 1);  // the rotation started at once
  Settle();
  auto names = service.TakeNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "art/pic.gif"), names.end());  // frame 1 fetched again
  // Frame 2 is due next: fetched again and retried each second, never shown.
  Run(5.1);
  EXPECT_EQ(Shown(kSlot), -1);
  Settle();
  names = service.TakeNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "art/still.png"), names.end());
  for (int i = 0; i < 6; ++i) {
    Run(1);
    EXPECT_NE(Shown(kSlot), 2);
  }
}

TEST_F(PromoDisplayTest, APauseFreezesTheSlotButItsPresentationComesOnRealTimeAndGoesOnResume) {
  ShowingFrameZero();
  engine::Time::SetTimeScale(0);
  Run(12);
  EXPECT_EQ(Shown(kSlot), 0);  // game time stands still
  AppPromoCanvas::instance->ShowAd(AppPromoCanvas::instance->gamePauseTransform.Get());
  Run(0.05);
  const Vec2 pause = Anchor(&AppPromoCanvas::gamePauseTransform);
  EXPECT_EQ(Shown(pause), 1);
  EXPECT_FALSE(AppPromoTransform::isAdActive);
  AppPromoCanvas::instance->HideAd();  // resume
  engine::Time::SetTimeScale(1);
  EXPECT_FALSE(AppPromoCanvas::instance->object().activeSelf());
  Run(6);
  EXPECT_EQ(Shown(pause), -1);
  EXPECT_EQ(Shown(kSlot), -1);  // play started: no rotation until a menu resumes it
}

TEST_F(PromoDisplayTest, AResultPresentationShowsTheFrameAfterTheLastDueAndHoldsItWhileThePanelStays) {
  struct Case {
    engine::Handle<engine::Object> AppPromoCanvas::*anchor;
    const char* name;
  };
  const Case cases[] = {{&AppPromoCanvas::gameWonTransform, "level complete"},
                        {&AppPromoCanvas::gameLostTransform, "game over"}};
  ShowingFrameZero();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int due = AppPromoTransform::ShowAdNumber;
    AppPromoCanvas::instance->ShowAd((AppPromoCanvas::instance->*c.anchor).Get());
    Run(0.05);
    const int expected = (due + 1) % 3;
    EXPECT_EQ(Shown(Anchor(c.anchor)), expected);
    Run(20);
    EXPECT_EQ(Shown(Anchor(c.anchor)), expected);
    EXPECT_EQ(AppPromoTransform::ShowAdNumber, expected);
  }
}

TEST_F(PromoDisplayTest, AMenuOverTheSlotStopsTheRotationAndClosingItRestartsAtTheNextFrame) {
  ShowingFrameZero();
  AppPromoCanvas::MenuButtonsClicked = true;
  AppPromoCanvas::instance->HideAd();
  EXPECT_FALSE(AppPromoTransform::isAdActive);
  Run(11);
  EXPECT_EQ(Shown(kSlot), -1);
  EXPECT_EQ(AppPromoTransform::ShowAdNumber, 0);
  AppPromoCanvas::MenuButtonsClicked = false;
  AppPromoCanvas::instance->ShowAd();
  Run(0.05);
  EXPECT_EQ(Shown(kSlot), 1);
}

TEST_F(PromoDisplayTest, AnotherScenesSlotReusesTheCanvasAndResumesWhenTheDueFrameHasArtwork) {
  AppPromoTransform* first = ShowingFrameZero();
  AppPromoCanvas* canvas = AppPromoCanvas::instance;
  world.Destroy(first->gameObject());
  Run(0.1);
  const Vec2 elsewhere{900, 300};
  logs.clear();
  MakeSlot(elsewhere);
  Run(0.5);
  EXPECT_EQ(AppPromoCanvas::instance, canvas);
  EXPECT_EQ(world.FindObjectsOfType<AppPromoCanvas>(true).size(), 1u + 1u);  // the kept one and the template
  EXPECT_NE(std::find(logs.begin(), logs.end(), "Ad Ready"), logs.end());
  EXPECT_NE(Shown(elsewhere), -1);
}

TEST_F(PromoDisplayTest, APopUpOverTheSlotHidesTheFramesWhileItIsOpen) {
  ShowingFrameZero();
  engine::Object* popup = world.CreateObject("Shop");
  popup->SetActive(false);
  popup->AddComponent<AppPromoCover>();
  popup->SetActive(true);
  EXPECT_TRUE(AppPromoCanvas::MenuButtonsClicked);
  EXPECT_FALSE(AppPromoTransform::isAdActive);
  EXPECT_EQ(Shown(kSlot), -1);
  Run(6);
  EXPECT_EQ(Shown(kSlot), -1);
  popup->SetActive(false);
  EXPECT_FALSE(AppPromoCanvas::MenuButtonsClicked);
  Run(0.05);
  EXPECT_EQ(Shown(kSlot), 1);
}

}  // namespace
}  // namespace game
