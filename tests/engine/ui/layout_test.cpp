// Rect transform layout against parents and the screen, the canvas scaler,
// the anchored-position hook tweens drive, and what the run report reads.
#include "engine/platform/application.h"
#include "engine/platform/report_hooks.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_report.h"
#include "engine/ui/ui_test_support.h"

#include <functional>
#include <vector>

namespace engine::test {
namespace {

// Checks where rectangles land for given anchors, pivots, sizes and screens, and what the run
// report reads from them. Add builds an element from raw layout values, and the corners or
// positions that come out are compared with numbers worked out by hand. The canvas is 800 x 600
// with y up, except in the scaler test, which changes the window and its scale. Some checks read
// the result straight after a setter and others only after Frames, so both the immediate values
// and the regular layout pass are covered.
class LayoutTest : public UiFixture {
 protected:
  // A null parent means the canvas. Here size is the size delta, added to the span between the
  // anchors, and pos is the offset of the pivot from the anchor point.
  RectTransform* Add(const std::string& name, Object* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) {
    Object* o = world->CreateObject(name, parent ? parent : canvasObject);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = amin;
    rt->anchorMax = amax;
    rt->pivot = pivot;
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  // Takes the wanted rect as x, y, width and height with y up, and compares two opposite corners:
  // c[0] is bottom-left and c[2] top-right.
  static void ExpectCorners(const RectTransform& rt, Rect want) {
    Vec2 c[4];
    rt.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, want.x, 1e-3);
    EXPECT_NEAR(c[0].y, want.y, 1e-3);
    EXPECT_NEAR(c[2].x, want.xMax(), 1e-3);
    EXPECT_NEAR(c[2].y, want.yMax(), 1e-3);
  }
};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRect) {
  // The anchor is the canvas corner (800, 600), so the pivot lands at (790, 590), and a 50 x 20
  // rect hanging from its top-right corner starts at (740, 570).
  auto* corner = Add("TopRight", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20});
  ExpectCorners(*corner, {740, 570, 50, 20});
  auto* panel = Add("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  // The panel covers 300..500 x 250..350. Anchors spread over all of it make the size delta a
  // difference: 200 - 20 = 180 wide and 100 - 20 = 80 high.
  auto* fill = Add("Fill", panel->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  ExpectCorners(*fill, {310, 260, 180, 80});
  // Stretched along the panel's top edge at y = 350; the pivot is at the bar's top, so it runs
  // from 345 down to 335.
  auto* bar = Add("Bar", panel->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 10});
  ExpectCorners(*bar, {300, 335, 200, 10});
  // Resizing the parent moves and stretches anchored children, their anchored positions unchanged.
  panel->SetSizeDelta({300, 100});
  Frames();
  ExpectCorners(*fill, {260, 260, 280, 80});
  ExpectCorners(*bar, {250, 335, 300, 10});
  EXPECT_EQ(bar->anchoredPosition(), (Vec2{0, -5}));
}

TEST_F(LayoutTest, MovingTheObjectMovesTheAnchoredPositionAndBack) {
  auto* rt = Add("Row", nullptr, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {1000, 100});
  Object& o = rt->object();
  o.SetLocalPosition(o.localPosition() + Vec2{-30, 0});  // game code sliding a row
  // 20 - 30 = -10. The check is repeated after a frame because layout must keep the moved position
  // and not put the old one back.
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-10, 0}));
  Frames();
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-10, 0}));
  ITweenAnchored* tween = dynamic_cast<ITweenAnchored*>(rt);
  // Stops the test here, since the lines below use the pointer.
  ASSERT_NE(tween, nullptr);
  tween->SetAnchored({50, 10});
  // The anchor is the middle of the left edge, (0, 300), so (50, 10) from it is (50, 310).
  EXPECT_EQ(o.position(), (Vec2{50, 310}));
  EXPECT_EQ(tween->GetAnchored(), (Vec2{50, 10}));
}

// A headless frame skips its first layout when nothing has changed since the last one; work
// done between frames (a web answer, objects made) must still be laid out before the updates.
TEST_F(LayoutTest, AHeadlessFrameLaysOutWhatChangedBetweenFramesBeforeItsUpdates) {
  // Records the badge's position as an update sees it, which tells whether layout ran before the
  // updates or only after them. Set rt before the first frame, because Update uses it unchecked.
  struct Probe : Component {
    RectTransform* rt = nullptr;
    Vec2 seen{};
    void Update() override { seen = rt->object().localPosition(); }
  };
  // The flag is global to the process, so it is put back at the end. Keep the checks between here
  // and there non-fatal: an ASSERT would return early and leave later tests headless.
  const bool wasHeadless = Application::isHeadless();
  Application::SetHeadless(true);
  auto* panel = Add("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto* badge = Add("Badge", panel->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-4, -4}, {10, 10});
  auto* probe = world->CreateObject("Probe")->AddComponent<Probe>();
  probe->rt = badge;
  struct Case {
    const char* what;
    std::function<void()> between;
  };
  float width = 200;
  const std::vector<Case> cases = {
      {"a web answer resized the panel", [&] { world->NoteOutsideWork(); }},
      {"an object was made", [&] { world->CreateObject("Made"); }},
  };
  for (const Case& c : cases) {
    // Two quiet frames let everything settle, so the next frame would have grounds to skip its
    // first layout.
    Frames(2);
    width += 100;
    panel->SetSizeDelta({width, 100});
    c.between();
    Frames();
    // The badge hangs 4 units inside the panel's top-right corner, measured from the panel's
    // centre. At width 300 that is (150 - 4, 50 - 4) = (146, 46); a stale layout would still give
    // x = 96.
    EXPECT_EQ(probe->seen, (Vec2{width / 2 - 4, 46})) << c.what;
  }
  Application::SetHeadless(wasHeadless);
}

TEST_F(LayoutTest, ScalerKeepsTheReferenceLayoutOnEveryScreen) {
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  struct Case {
    Vec2 screen;
    // 0 follows the width alone, 1 the height alone, and values between mix the two ratios.
    float match;
    float scale;
  };
  // Scales are relative to 1920 x 1080. For 1560 x 720 the ratios are 0.8125 by width and 0.6667
  // by height, and a match of 0.5 gives their geometric mean, the square root of 0.54167 =
  // 0.73598, not the average.
  const Case cases[] = {{{1920, 1080}, 0, 1},          {{1280, 720}, 0, 2.0f / 3},     {{1280, 720}, 1, 2.0f / 3},
                        {{1560, 720}, 0, 0.8125f},     {{1560, 720}, 1, 2.0f / 3},     {{1560, 720}, 0.5f, 0.73598f},
                        {{405, 720}, 1, 2.0f / 3}};
  auto* badge = Add("Badge", nullptr, {1, 1}, {1, 1}, {1, 1}, {-30, -30}, {100, 50});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " match " + std::to_string(c.match));
    Input::SetWindowSize(c.screen);
    scaler->matchWidthOrHeight = c.match;
    Frames();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    // 30 reference units from the top-right corner, scaled.
    Vec2 corners[4];
    badge->GetWorldCorners(corners);
    // With the scale 0.8125 at 1560 x 720, the corner is at x = 1560 - 24.375 = 1535.625 and the
    // badge is 81.25 px wide.
    EXPECT_NEAR(corners[2].x, c.screen.x - 30 * c.scale, 0.01f);
    EXPECT_NEAR(corners[2].y, c.screen.y - 30 * c.scale, 0.01f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 100 * c.scale, 0.01f);
  }
}

TEST_F(LayoutTest, ReportListsScreensAndDescribesAndLocatesElements) {
  InstallUiReportHooks();
  Object* hud = Add("HUD", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
  Object* pause = Add("PausePanel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
  Add("Hidden", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject()->SetActive(false);
  Object* front = world->CreateObject("Front");
  // Front is created before Back but sorts after it, so creation order alone could not produce the
  // list expected below.
  front->AddComponent<Canvas>()->sortingOrder = 5;
  Object* popup = world->CreateObject("Popup", front);
  popup->AddComponent<RectTransform>();
  Object* back = world->CreateObject("Back");
  back->AddComponent<Canvas>()->sortingOrder = -1;
  world->CreateObject("Backdrop", back)->AddComponent<RectTransform>();
  Frames();
  // Names run from the lowest canvas to the highest, and in sibling order within one canvas.
  // Hidden is inactive and therefore left out.
  EXPECT_EQ(ReportHooks::ui(), nlohmann::json({"Backdrop", "HUD", "PausePanel", "Popup"}));

  auto* label = Add("Coins", hud, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 60});
  label->object().AddComponent<Text>()->text = "25";
  auto* play = Add("Play", pause, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {200, 80});
  play->object().AddComponent<Image>()->sprite = Sprites::FromTexture(nullptr);
  play->object().GetComponent<Image>()->SetSprite(SpriteRef(std::shared_ptr<const Sprite>()));
  play->object().AddComponent<Button>()->interactable = false;
  nlohmann::json j;
  // Both elements are described into the same object: the text comes from the label, the other two
  // fields from the button.
  for (auto& d : ReportHooks::describers) d(label->object(), j);
  for (auto& d : ReportHooks::describers) d(play->object(), j);
  EXPECT_EQ(j["text"], "25");
  EXPECT_EQ(j["interactable"], false);
  EXPECT_EQ(j["sprite"], "");
  auto p = ReportHooks::elementPoint(play->object());
  // Fatal on purpose, because reading an empty optional is undefined.
  ASSERT_TRUE(p.has_value());
  // The point is the element's centre. Play sits 100 below the canvas centre, at y = 200 with y
  // up, which is 600 - 200 = 400 in the window.
  EXPECT_NEAR(p->first, 400, 1e-3);
  EXPECT_NEAR(p->second, 400, 1e-3) << "window pixels, y down";
  auto q = ReportHooks::elementPoint(label->object());
  ASSERT_TRUE(q.has_value());
  // Coins covers x 20..220 and y 520..580 with y up, so its centre (120, 550) becomes (120, 50) in
  // the window.
  EXPECT_NEAR(q->first, 120, 1e-3);
  EXPECT_NEAR(q->second, 50, 1e-3);
}

}  // namespace
}  // namespace engine::test
