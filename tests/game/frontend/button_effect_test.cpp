// Button feedback: each effect type's press and release, quick taps, sliding
// off and back on, the drop shadow, a button hidden mid-press, a paused game.
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "game/frontend/button_effect.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vec2;

class ButtonEffectTest : public ::testing::Test {
 protected:
  // The time scale and other clock state live outside the world, so each test resets them before
  // it builds anything.
  void SetUp() override {
    engine::Time::Reset();
    engine::Tween::Current();
  }
  void TearDown() override {
    // The time scale is static engine state that clearing the world does not touch, and the pause
    // test finishes with it at 0, so it goes back to 1 here.
    engine::Time::SetTimeScale(1);
    world.Clear();
  }
  /// A button at (100, 50) with a drop shadow and rest scale `scale`.
  ButtonEffect* Make(EffectType type, Vec2 scale = {1, 1}) {
    // The world owns the button; `rect` and `shadow` point at the parts of the one made last and
    // dangle once the world is cleared.
    engine::Object* o = world.CreateObject("Button");
    rect = o->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({100, 50});
    o->SetLocalScale(scale);
    shadow = o->AddComponent<engine::Shadow>();
    ButtonEffect* b = o->AddComponent<ButtonEffect>();
    b->effectType = type;
    Frame();
    return b;
  }
  void Frame() { world.Frame(1.0 / 60); }
  void Frames(double seconds) {
    // Adding a half rounds to the nearest whole frame: 0.1 s gives 6.5, cut to 6 frames.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Frame();
  }
  void ExpectAtRest(ButtonEffect* b, Vec2 scale = {1, 1}) {
    // Scale and position are compared exactly, so an effect that stops a hair short of rest fails.
    EXPECT_EQ(b->object().localScale(), scale);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{100, 50}));
    EXPECT_TRUE(shadow->enabled());
  }
  engine::World world;
  engine::RectTransform* rect = nullptr;
  engine::Shadow* shadow = nullptr;
  engine::PointerEventData e;
};

struct Effect {
  EffectType type;
  float zoom;  // pressed scale over rest scale
  float dy;    // pressed offset, canvas units
};

class EffectTypeTest : public ButtonEffectTest, public ::testing::WithParamInterface<Effect> {};

TEST_P(EffectTypeTest, PressMovesAndReleaseReturnsExactlyToRest) {
  const Effect fx = GetParam();
  const Vec2 rest{2, 2};  // zooms are relative to the rest scale
  ButtonEffect* b = Make(fx.type, rest);
  b->OnPointerDown(e);
  EXPECT_EQ(b->isButtonClicked, 1);
  Frames(0.1);
  // With the rest scale at 2, zoomOut must reach 2 * 0.9 = 1.8; a zoom taken as an absolute scale
  // would give 0.9 and fail.
  EXPECT_NEAR(b->object().localScale().x, rest.x * fx.zoom, 1e-4);
  EXPECT_NEAR(b->object().localScale().y, rest.y * fx.zoom, 1e-4);
  EXPECT_NEAR(rect->anchoredPosition().y, 50 + fx.dy, 1e-3);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100);
  EXPECT_FALSE(shadow->enabled());  // hidden while held, for every type
  b->OnPointerUp(e);
  b->OnPointerClick(e);
  EXPECT_EQ(b->isButtonClicked, 0);
  Frames(0.1);
  ExpectAtRest(b, rest);
}

INSTANTIATE_TEST_SUITE_P(Types, EffectTypeTest,
                         ::testing::Values(Effect{EffectType::zoomOut, 0.9f, 0}, Effect{EffectType::zoomIn, 1.5f, 0},
                                           Effect{EffectType::moveDown, 1, -10}, Effect{EffectType::moveUp, 1, 10},
                                           Effect{EffectType::moveUpZoomIn, 1.5f, 10},
                                           Effect{EffectType::none, 1, 0}));

TEST_F(ButtonEffectTest, AQuickTapEndsExactlyAtRestEvenWhilePaused) {
  for (float timeScale : {1.0f, 0.0f}) {
    // At scale 0 game time stands still, so the press can only show if the effect runs on unscaled
    // time.
    engine::Time::SetTimeScale(timeScale);
    ButtonEffect* b = Make(EffectType::moveUpZoomIn);
    b->OnPointerDown(e);
    // One frame, not the six the other tests allow, so the release comes early and must still end
    // at rest.
    Frame();
    EXPECT_GT(b->object().localScale().x, 1.0f) << "the press shows at time scale " << timeScale;
    b->OnPointerUp(e);
    b->OnPointerClick(e);
    Frames(0.1);
    ExpectAtRest(b);
    world.Clear();
  }
}

TEST_F(ButtonEffectTest, SlidingOffReleasesAndSlidingBackWhileHeldPressesAgain) {
  ButtonEffect* b = Make(EffectType::zoomOut);
  b->OnPointerEnter(e);  // hovering without a press does nothing
  Frames(0.1);
  ExpectAtRest(b);
  b->OnPointerDown(e);
  Frames(0.1);
  b->OnPointerExit(e);
  Frames(0.1);
  ExpectAtRest(b);
  b->OnPointerEnter(e);
  Frames(0.1);
  EXPECT_FLOAT_EQ(b->object().localScale().x, 0.9f);
  // Cancel and up both arrive for the same press, so the second release has to leave the button at
  // rest.
  b->OnPointerCancel(e);
  b->OnPointerUp(e);
  Frames(0.1);
  ExpectAtRest(b);
}

TEST_F(ButtonEffectTest, AButtonHiddenWhileHeldComesBackAtRest) {
  ButtonEffect* b = Make(EffectType::moveDown);
  b->OnPointerDown(e);
  Frame();
  // No pointer-up follows and no frame runs while it is hidden, so going inactive and active again
  // must be enough to undo the press and zero `isButtonClicked`.
  b->object().SetActive(false);
  b->object().SetActive(true);
  Frames(0.1);
  ExpectAtRest(b);
  EXPECT_EQ(b->isButtonClicked, 0);
}

}  // namespace
}  // namespace game
