// Scroll views: the content follows a drag, glides on with inertia and slows
// down, stops dead without inertia, springs back inside elastic bounds, never
// leaves clamped ones, and reports and takes its normalized position.
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_support.h"

namespace engine::test {
namespace {

class ScrollTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Object* view = Element("View", 100, 100, 500, 300);  // 400 wide
    scroll = view->AddComponent<ScrollRect>();
    Object* c = Element("Content", 100, 100, 1300, 300, view);  // 1200 wide: 800 hidden
    c->GetComponent<Image>()->raycastTarget = false;
    content = c->GetComponent<RectTransform>();
    scroll->content = content;
    scroll->vertical = false;
  }
  float X() const { return content->anchoredPosition().x; }
  /// A quick flick to the left: 20 px per frame for `frames` frames, released while moving.
  void Flick(int frames, float from = 400) {
    Pointer(1, {from, 200}, PointerPhase::kDown);
    for (int i = 1; i <= frames; ++i) Pointer(1, {from - 20.0f * i, 200}, PointerPhase::kMove);
    Pointer(1, {from - 20.0f * frames, 200}, PointerPhase::kUp);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, InertiaCarriesTheContentOnAndSlowsDown) {
  Flick(8);
  float released = X();
  EXPECT_LT(released, -150);
  EXPECT_LT(scroll->velocity().x, -600) << "about 20 px per frame";
  Frames(10);
  float after10 = X();
  EXPECT_LT(after10, released - 50);
  Frames(10);
  EXPECT_LT(X() - after10, 0);
  EXPECT_GT(X() - after10, after10 - released) << "slowing down";
  Frames(600);
  EXPECT_EQ(scroll->velocity().x, 0);
  EXPECT_GE(X(), -800 - 0.5f) << "elastic bounds bring it back";
}

TEST_F(ScrollTest, WithoutInertiaTheContentStopsAtRelease) {
  scroll->inertia = false;
  Flick(8);
  float released = X();
  EXPECT_NEAR(released, -160, 0.5f);
  Frames(30);
  EXPECT_EQ(X(), released);
}

TEST_F(ScrollTest, ElasticBoundsSpringBackAndClampedOnesHold) {
  scroll->inertia = false;
  // Drag right past the left edge: the content stretches less than the finger, then springs back.
  Pointer(1, {200, 200}, PointerPhase::kDown);
  Pointer(1, {300, 200}, PointerPhase::kMove);
  float stretched = X();
  EXPECT_GT(stretched, 0);
  EXPECT_LT(stretched, 100);
  Pointer(1, {300, 200}, PointerPhase::kUp);
  Frames(120);
  EXPECT_NEAR(X(), 0, 0.5f);
  scroll->movementType = ScrollMovement::kClamped;
  Pointer(1, {200, 200}, PointerPhase::kDown);
  Pointer(1, {300, 200}, PointerPhase::kMove);
  EXPECT_NEAR(X(), 0, 0.01f);
  Pointer(1, {300, 200}, PointerPhase::kUp);
}

TEST_F(ScrollTest, NormalizedPositionGoesFromLeftEdgeToRightEdge) {
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(X(), -800, 0.01f);
  scroll->SetHorizontalNormalizedPosition(0.25f);
  EXPECT_NEAR(X(), -200, 0.01f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4);
}

TEST_F(ScrollTest, DragBindingsAndListenersFireAtStartAndEnd) {
  std::vector<std::string> seen;
  scroll->onBeginDragListener = [&](PointerEventData&) { seen.push_back("begin"); };
  scroll->onEndDragListener = [&](PointerEventData&) { seen.push_back("end " + std::to_string(static_cast<int>(X()))); };
  scroll->inertia = false;
  Flick(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "end -60"}));
  scroll->SetEnabled(false);
  Flick(3);
  EXPECT_EQ(seen.size(), 2u) << "a disabled scroll view does not move";
  EXPECT_NEAR(X(), -60, 0.5f);
}

}  // namespace
}  // namespace engine::test
