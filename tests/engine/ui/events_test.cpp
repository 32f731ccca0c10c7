// Pointer events: hit testing (topmost raycast target, bubbling to parents,
// blocking and pass-through), the order of events for taps, drags and cancels,
// several pointers at once, and what IsPointerOverUI reports.
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_support.h"

namespace engine::test {
namespace {

// Feeds pointer events into an 800 x 600 canvas and checks who receives what, and in which order.
// Recorders attached to elements append "name:event" to the fixture's shared log, which the tests
// compare as a whole, so a missing, extra or misplaced event fails. Button tests count clicks
// through listeners instead. Each Pointer call runs one world frame, so a Tap takes two, and
// events that must arrive together are queued by hand between Input::BeginFrame and world->Frame.
class EventsTest : public UiFixture {};

TEST_F(EventsTest, TapSendsEnterDownUpClickExitInOrder) {
  Record(Element("A", 100, 100, 200, 200));
  Tap({150, 150});
  // The exit comes although the pointer never moved: releasing it also ends its stay over the
  // element.
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventsTest, ReleasingElsewhereIsNoClick) {
  // The recorder now refuses the three drag events, so the movement cannot turn into a drag and
  // add entries to the log.
  Record(Element("A", 100, 100, 200, 200))->drags = false;
  Pointer(1, {150, 150}, PointerPhase::kDown);
  Pointer(1, {150, 300}, PointerPhase::kUp);  // moved off, no drag handler: still up, no click
  // The exit comes before the up because the pointer has already left A when it is released; the
  // up still goes to the element that was pressed.
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:exit", "A:up"}));
}

TEST_F(EventsTest, DragStartsPastTheThresholdAndEndsAtRelease) {
  Record(Element("A", 100, 100, 300, 200));
  Pointer(1, {150, 150}, PointerPhase::kDown);
  Pointer(1, {155, 150}, PointerPhase::kMove);  // 5 px: not yet a drag
  EXPECT_EQ(log, (Log{"A:enter", "A:down"}));
  // At 20 px from the press the drag begins, and this one move logs both begindrag and drag. The
  // next move adds the second drag, and the release, at an unchanged position, adds none.
  Pointer(1, {170, 150}, PointerPhase::kMove);
  Pointer(1, {190, 150}, PointerPhase::kMove);
  Pointer(1, {190, 150}, PointerPhase::kUp);
  // The element dragged is the one pressed, released over it: up, click, end drag.
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:begindrag", "A:drag", "A:drag", "A:up", "A:click", "A:enddrag",
                      "A:exit"}));
}

TEST_F(EventsTest, CancelAbortsWithoutAClick) {
  Record(Element("A", 100, 100, 300, 200));
  Pointer(1, {150, 150}, PointerPhase::kDown);
  Pointer(1, {180, 150}, PointerPhase::kMove);
  // The frame is opened by hand because ReleaseAll, not a pointer event at some position, is the
  // input under test.
  Input::BeginFrame();
  Input::ReleaseAll();  // focus lost: every held pointer is cancelled
  world->Frame(1.0 / 60);
  // The pressed and dragged element still gets its up and enddrag after the cancel, so handlers
  // can undo their state; only the click is left out.
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:begindrag", "A:drag", "A:cancel", "A:up", "A:enddrag", "A:exit"}));
}

TEST_F(EventsTest, TopmostTargetTakesTheEventAndParentsReceiveWhatChildrenDoNot) {
  Object* a = Element("A", 100, 100, 300, 300);
  Record(a);
  Record(Element("B", 250, 100, 400, 300));  // later sibling: on top where they overlap
  Element("Child", 120, 120, 160, 160, a);  // no handlers: events bubble to A
  Object* glass = Element("Glass", 0, 0, 800, 50);
  glass->GetComponent<Image>()->raycastTarget = false;  // passes pointers through
  Record(Element("Under", 0, 0, 800, 50));
  // Under was made after Glass and would cover it, and the tap at (20, 20) would then pass without
  // testing raycastTarget at all.
  glass->SetParent(nullptr, true);
  glass->SetParent(canvasObject, true);  // move Glass to the top of the draw order
  struct Case {
    Vec2 at;
    const char* who;
  };
  // The overlap of A and B is x 250..300, so 270 must go to B. Point (140, 140) is inside Child,
  // which has an image but no handlers, so A logs the events.
  for (Case c : {Case{{270, 200}, "B"}, Case{{200, 200}, "A"}, Case{{140, 140}, "A"}, Case{{20, 20}, "Under"}}) {
    log.clear();
    Tap(c.at);
    std::string w = c.who;
    EXPECT_EQ(log, (Log{w + ":enter", w + ":down", w + ":up", w + ":click", w + ":exit"})) << c.at.x << "," << c.at.y;
  }
  log.clear();
  Tap({600, 400});  // nothing there
  EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, DisabledButtonBlocksAndDoesNotClick) {
  int clicks = 0, below = 0;
  Object* under = Element("Under", 100, 100, 300, 300);
  under->AddComponent<Button>()->AddListener([&] { ++below; });
  Object* b = Element("Button", 150, 150, 250, 250);
  auto* button = b->AddComponent<Button>();
  button->AddListener([&] { ++clicks; });
  // Both buttons contain (200, 200), and Button is the later sibling, so it takes this tap and
  // Under gets nothing.
  Tap({200, 200});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  Tap({200, 200});
  EXPECT_EQ(clicks, 1) << "not interactable: no click";
  EXPECT_EQ(below, 0) << "still blocks what is under it";
  // The button's own flag is restored first, so only the group can be what stops the next tap.
  button->SetInteractable(true);
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({200, 200});
  EXPECT_EQ(clicks, 1) << "a group that is not interactable disables its buttons";
  EXPECT_FALSE(button->IsInteractable());
  // Made interactable again before raycasts are switched off, so that each group flag is tested
  // alone.
  group->interactable = true;
  group->blocksRaycasts = false;
  Tap({200, 200});
  EXPECT_EQ(clicks, 1) << "a group that does not block raycasts lets pointers through to nothing";
  group->blocksRaycasts = true;
  Tap({200, 200});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventsTest, HitPaddingEnlargesAButton) {
  int clicks = 0;
  Object* b = Element("Button", 300, 300, 400, 360);
  auto* button = b->AddComponent<Button>();
  button->AddListener([&] { ++clicks; });
  Tap({405, 330});
  EXPECT_EQ(clicks, 0);
  // The button covers 300..400 x 300..360, and padding widens the hit area to 290..410 x 290..370.
  // Both taps below lie 5 px outside the visible edge, one to the right and one above.
  button->hitPadding = {10, 10};
  Tap({405, 330});
  Tap({350, 295});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventsTest, TwoPointersPressTwoElementsAtOnce) {
  Record(Element("Jump", 0, 400, 200, 600))->drags = false;
  Record(Element("Shoot", 600, 400, 800, 600))->drags = false;
  // Pointer() runs a frame for each event, so both presses are queued here and delivered by a
  // single frame.
  Input::BeginFrame();
  Input::Pointer({1, {100, 500}, PointerPhase::kDown});
  Input::Pointer({2, {700, 500}, PointerPhase::kDown});
  world->Frame(1.0 / 60);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(1));
  EXPECT_TRUE(EventSystem::IsPointerOverUI(2));
  // No event was ever sent for id 3, and asking about it must simply give false.
  EXPECT_FALSE(EventSystem::IsPointerOverUI(3));
  Pointer(2, {700, 500}, PointerPhase::kUp);
  Pointer(1, {100, 500}, PointerPhase::kUp);
  // Within the shared frame the first pointer's events finish before the second's begin. Shoot is
  // released first, so its up, click and exit come before Jump's.
  EXPECT_EQ(log, (Log{"Jump:enter", "Jump:down", "Shoot:enter", "Shoot:down", "Shoot:up", "Shoot:click", "Shoot:exit",
                      "Jump:up", "Jump:click", "Jump:exit"}));
}

TEST_F(EventsTest, PointerOverUiIsFalseOverTheWorld) {
  Element("Panel", 0, 0, 100, 100);
  // Pointer 0 only moves and never presses, so hovering is enough, and a plain image without
  // handlers counts as UI.
  Pointer(0, {50, 50}, PointerPhase::kMove);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
  Pointer(0, {500, 500}, PointerPhase::kMove);
  EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
  Pointer(1, {500, 500}, PointerPhase::kDown);
  EXPECT_FALSE(EventSystem::IsPointerOverUI(1));
}

TEST_F(EventsTest, DraggingFromAButtonInAScrollViewScrollsInsteadOfClicking) {
  int clicks = 0;
  Object* view = Element("View", 100, 100, 500, 300);
  auto* scroll = view->AddComponent<ScrollRect>();
  Object* content = Element("Content", 100, 100, 1300, 300, view);
  // The content must not take pointers itself, so a press beside a card goes through it to the
  // view behind.
  content->GetComponent<Image>()->raycastTarget = false;
  scroll->content = content->GetComponent<RectTransform>();
  scroll->vertical = false;
  Object* card = Element("Card", 120, 120, 220, 280, content);
  card->AddComponent<Button>()->AddListener([&] { ++clicks; });
  Tap({170, 200});
  EXPECT_EQ(clicks, 1);
  Pointer(1, {170, 200}, PointerPhase::kDown);
  Pointer(1, {150, 200}, PointerPhase::kMove);
  // The finger has gone from 170 to 120, so the content's x goes from 0 to -50.
  Pointer(1, {120, 200}, PointerPhase::kMove);
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_EQ(EventSystem::current()->Pressed(1), nullptr) << "the drag took the press away from the card";
  EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().x, -50, 0.5f) << "content follows the finger";
  // The card has moved along to x 70..170, so this release is still over it; the click is missing
  // because the press was taken away, not because the finger left the card.
  Pointer(1, {120, 200}, PointerPhase::kUp);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
