// Full-screen panels keep out of the house ad banner's strip: their bottom (or top) edge
// meets the banner's, and content scaled to fit the panel stays above (or below) it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/platform/paths.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/services/house_ad_view.h"
#include "support/fresh_game.h"

namespace game {
namespace {

using engine::Object;

// With y growing downwards, `top` is the smaller number and a larger value lies lower on the
// screen.
struct PixelSpan {
  float top, bottom;  // window pixels, y down
};

// Corner 0 is the bottom left and corner 1 the top left, so these two are enough for an upright
// rectangle. The object needs a RectTransform and a canvas above it, whose transform turns world
// units into window pixels; spans from different canvases can then be compared.
PixelSpan Span(const Object& o) {
  engine::Vec2 c[4];
  o.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
  const engine::Affine toPixel = engine::Canvas::RootOf(o)->WorldToPixel();
  return {toPixel.Apply(c[1]).y, toPixel.Apply(c[0]).y};
}

// A level canvas's full-screen panel with content laid out for the reference screen.
const char* kCanvas = R"({"name": "Canvas", "components": [
    {"type": "Canvas", "sortingOrder": 10},
    {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
  "children": [{"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "KeepClearOfBanner"}],
    "children": [{"name": "Content", "components": [
      {"type": "RectTransform", "sizeDelta": [1920, 1080]}, {"type": "ScaleToFit"}]}]}]})";

class KeepClearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::UiSystem::Ensure(world);
  }
  void TearDown() override {
    world.Clear();
    // The window size is static input state that outlives the world, so it is put back for the
    // tests that run after this one.
    engine::Input::SetWindowSize({1280, 720});
  }
  void Frame() { world.Frame(1.0 / 60); }
  engine::World world;
};

TEST_F(KeepClearTest, PanelsMeetTheBannersEdgeAndTheirContentStaysOutOfIt) {
  // BottomLeft has to push the panel up just as Bottom does, and the case without a banner shows
  // that the panel otherwise fills the whole window.
  struct Case {
    engine::Vec2 screen;
    bool banner;
    ads::AdPosition position;
  } cases[] = {
      {{1560, 720}, true, ads::AdPosition::Bottom},
      {{2400, 1080}, true, ads::AdPosition::BottomLeft},
      {{1560, 720}, true, ads::AdPosition::Top},
      {{1280, 720}, false, ads::AdPosition::Bottom},
  };
  for (const Case& c : cases) {
    // The size is set before the scene is built, so the canvas never sees the previous case's
    // screen.
    engine::Input::SetWindowSize(c.screen);
    engine::SceneLoader::Build(world, {{"prefab", "HouseAds"}}, nullptr, "test");
    engine::SceneLoader::Build(world, nlohmann::json::parse(kCanvas), nullptr, "test");
    Object* ads = world.Find("HouseAds");
    ASSERT_NE(ads, nullptr);
    if (c.banner) ads->GetComponent<HouseAdView>()->ShowBanner(c.position);
    Frame();
    // A second frame lets a panel or content that follows an earlier layout catch up before it is
    // measured.
    Frame();
    const PixelSpan panel = Span(*world.Find("/Canvas/Panel")), content = Span(*world.Find("/Canvas/Panel/Content"));
    const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    if (!c.banner) {
      EXPECT_NEAR(panel.top, 0, 0.5) << what;
      EXPECT_NEAR(panel.bottom, c.screen.y, 0.5) << what;
    } else {
      const PixelSpan banner = Span(*world.Find("/HouseAds/Banner"));
      // A banner without height would lie on the screen's edge, where a panel that never moved
      // would meet it too, so a real strip is required first.
      ASSERT_GT(banner.bottom - banner.top, 10) << what;
      if (c.position == ads::AdPosition::Top) {
        EXPECT_NEAR(panel.top, banner.bottom, 0.5) << what;
        EXPECT_NEAR(panel.bottom, c.screen.y, 0.5) << what;
        // The content may only be bounded, not pinned: scaling it to fit can leave a gap between
        // it and the panel's edge. The half pixel allows for rounding.
        EXPECT_GE(content.top, banner.bottom - 0.5f) << what;
      } else {
        EXPECT_NEAR(panel.top, 0, 0.5) << what;
        EXPECT_NEAR(panel.bottom, banner.top, 0.5) << what;
        EXPECT_LE(content.bottom, banner.top + 0.5f) << what;
      }
    }
    world.Clear();
    // Clearing the world removes what SetUp put there, so the next case needs its UI system again.
    engine::UiSystem::Ensure(world);
  }
}

// World 1's level list squeezed above a phone's banner: the three map buttons at its
// foot stay below the stars of the lower row of level buttons (they covered them).
TEST_F(KeepClearTest, WorldOneMapButtonsKeepClearOfTheLevelStars) {
  struct Case {
    engine::Vec2 screen;
    bool banner;
  } cases[] = {{{1560, 720}, true}, {{2400, 1080}, true}, {{1280, 720}, false}};
  for (const Case& c : cases) {
    testsupport::FreshGame();
    engine::UiSystem::Ensure(world);
    engine::Input::SetWindowSize(c.screen);
    engine::SceneLoader::Build(world, {{"prefab", "HouseAds"}}, nullptr, "test");
    engine::SceneLoader::BuildSceneFile(world, engine::Paths::Asset("scenes/Menu.json"), "Menu");
    if (c.banner) world.Find("HouseAds")->GetComponent<HouseAdView>()->ShowBanner(ads::AdPosition::Bottom);
    // The list is inactive when the menu is built, which is why it needs the lookup that includes
    // inactive objects. It is switched on before the frames so that they lay it out.
    world.FindIncludingInactive("/HomeCanvas/World1")->SetActive(true);
    Frame();
    Frame();
    const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    // Both start at the far end from their result: the lowest star is the largest bottom found,
    // counting up from 0, and the highest button the smallest top, counting down from the screen's
    // height.
    float lowestStar = 0, highestMapButton = c.screen.y;
    for (int n = 1; n <= 8; ++n)
      for (int k = 1; k <= 3; ++k) {
        // The slots are measured rather than the stars in them, because a star not yet won is
        // inactive; 8 levels with 3 slots make 24 lookups.
        const std::string slot =
            "/HomeCanvas/World1/Viewport/BlockLevel/Block1/Level_" + std::to_string(n) + "/Stars/Slot" + std::to_string(k);
        Object* o = world.Find(slot);
        ASSERT_NE(o, nullptr) << slot;
        lowestStar = std::max(lowestStar, Span(*o).bottom);
      }
    for (const char* b : {"MapButton", "LevelProgressButton", "LevelsMapButton"})
      highestMapButton = std::min(highestMapButton, Span(*world.Find(std::string("/HomeCanvas/World1/") + b)).top);
    // One comparison covers every pair: if the lowest slot ends above the highest button, no slot
    // can touch any button.
    EXPECT_LT(lowestStar, highestMapButton) << what;
    world.Clear();
  }
  engine::UiSystem::Ensure(world);
}

}  // namespace
}  // namespace game
