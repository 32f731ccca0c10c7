// Canvases on screen: over the world cameras in sorting order, images simple,
// sliced and filled, clipping by RectMask2D, canvas-group alpha, drop shadows,
// and text labels in every script (the picture is remade only on change).
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/render/render_test_support.h"

namespace engine::test {
namespace {

// Renders small scenes into a 200 x 100 picture and compares single pixels with expected colours.
// A test places its elements, runs world frames, calls Capture and then reads pixels, so a change
// to a component can be checked only after another Capture. Element takes window rectangles with y
// down and turns them into anchored positions with y up, which lets placing and reading share one
// set of coordinates. The camera clears to black, so a black pixel means that nothing visible was
// drawn there.
const Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255};

class UiDrawTest : public RenderFixture {
 protected:
  void SetUp() override {
    // The height given here must stay equal to the literal 100 in Element, which flips y with it.
    StartRender(200, 100);
    UiSystem::Ensure(*world);
    auto* cam = world->CreateObject("cam")->AddComponent<Camera>();
    cam->backgroundColor = {0, 0, 0, 1};
    canvasObject = world->CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
  }
  /// An element over window pixels [x0, x1) x [y0, y1), y down.
  template <class G = Image>
  G* Element(const char* name, int x0, int y0, int x1, int y1, Object* parent = nullptr) {
    Object* o = world->CreateObject(name, parent ? parent : canvasObject);
    auto* rt = o->AddComponent<RectTransform>();
    // With both anchors and the pivot at the parent's bottom-left corner, the size delta is the
    // plain size and the anchored position is the element's own bottom-left corner.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    Vec2 origin{};
    // Nested elements are also given in window pixels, so the parent's corner is subtracted below.
    // The parent must already be placed, because its corners are read now and not followed later.
    if (parent) {
      Vec2 c[4];
      parent->GetComponent<RectTransform>()->GetWorldCorners(c);
      origin = c[0];
    }
    rt->SetSizeDelta({static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)});
    // The lower edge y1 becomes the bottom in y-up units. For Inside in the mask test, 30..90 x
    // 70..80 gives (30, 20), and minus the mask's corner (10, 10) that is (20, 10).
    rt->SetAnchoredPosition(Vec2{static_cast<float>(x0), static_cast<float>(100 - y1)} - origin);
    return o->AddComponent<G>();
  }
  Object* canvasObject = nullptr;
};

TEST_F(UiDrawTest, CanvasDrawsOverTheWorldAndCanvasesInSortingOrder) {
  Object* s = world->CreateObject("sprite");
  s->SetLocalScale({20, 20});
  s->AddComponent<SpriteRenderer>()->sprite = SpriteRef("red");  // covers the whole view
  Element("Panel", 10, 10, 60, 60)->color = {0, 0, 1, 1};
  Object* front = world->CreateObject("Front");
  front->AddComponent<Canvas>()->sortingOrder = 1;
  Object* back = world->CreateObject("Back");
  back->AddComponent<Canvas>()->sortingOrder = -1;
  // A null parent means the default canvas, so both images are built there and moved to their own
  // canvas before the first frame.
  Element("Top", 40, 40, 80, 80, nullptr)->gameObject()->SetParent(front, false);
  Element("Bottom", 0, 0, 200, 100, nullptr)->gameObject()->SetParent(back, false);
  front->GetComponentInChildren<Image>()->color = {0, 1, 0, 1};
  back->GetComponentInChildren<Image>()->color = {1, 1, 0, 1};
  Frames();
  Capture();
  // Pixel (20, 20) lies in Panel and Bottom, (50, 50) in all three images, and (150, 80) in Bottom
  // alone, so each check shows which layer wins.
  EXPECT_PRED2(Near, Pixel(20, 20), kBlue);
  EXPECT_PRED2(Near, Pixel(50, 50), kGreen);
  EXPECT_PRED2(Near, Pixel(150, 80), kYellow) << "the back canvas still covers the world";
}

TEST_F(UiDrawTest, FilledSlicedMaskedAndFadedImages) {
  auto* bar = Element("Bar", 10, 10, 110, 20);
  bar->sprite = SpriteRef("green");
  bar->type = ImageType::kFilled;
  // The bar is 100 px wide from x = 10, so 0.3 fills it up to x = 40; the checks at 38 and 45 sit
  // on either side of that edge.
  bar->fillAmount = 0.3f;
  auto* frame = Element("Frame", 120, 10, 190, 60);
  frame->sprite = SpriteRef("frame");
  frame->type = ImageType::kSliced;
  frame->pixelsPerUnitMultiplier = 100.0f / 16.0f;  // 8 px borders stay 8 px
  auto* mask = Element("Mask", 10, 60, 50, 90);
  // Black on the black background keeps the mask's own image from being mistaken for its child.
  mask->color = {0, 0, 0, 1};
  mask->gameObject()->AddComponent<RectMask2D>();
  // Inside spans x 30..90 and the mask ends at 50, which leaves 30..50 visible.
  Element("Inside", 30, 70, 90, 80, mask->gameObject())->color = {0, 0, 1, 1};
  auto* faded = Element("Faded", 120, 70, 190, 95);
  faded->color = {1, 1, 1, 1};
  faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(15, 15), kGreen);
  EXPECT_PRED2(Near, Pixel(38, 15), kGreen);
  EXPECT_PRED2(Near, Pixel(45, 15), kBlack) << "30 % filled from the left";
  EXPECT_PRED2(Near, Pixel(123, 13), kYellow);
  EXPECT_PRED2(Near, Pixel(186, 56), kYellow);
  EXPECT_PRED2(Near, Pixel(155, 35), kBlack) << "the slice's centre";
  // The left border covers x 120..128. A border stretched to 12 px would colour this pixel yellow
  // while the corner checks still passed.
  EXPECT_PRED2(Near, Pixel(131, 35), kBlack);
  EXPECT_PRED2(Near, Pixel(40, 75), kBlue);
  EXPECT_PRED2(Near, Pixel(60, 75), kBlack) << "cut by the mask";
  // White at alpha 0.5 over black gives 255 x 0.5 = 127.5, hence 128 with some tolerance.
  EXPECT_PRED3(NearTol, Pixel(150, 80), (Color32{128, 128, 128, 255}), 10);
}

TEST_F(UiDrawTest, ShadowDrawsBehindOffsetAndGoesWithItsComponent) {
  auto* img = Element("Button", 50, 20, 100, 50);
  img->color = {1, 1, 1, 1};
  auto* shadow = img->gameObject()->AddComponent<Shadow>();
  shadow->effectColor = {0, 0, 1, 1};
  // The button covers 50..100 x 20..50, so its shadow covers 56..106 x 26..56. Pixel (103, 53) is
  // in the shadow only, while (75, 35) is in both and must stay white.
  shadow->effectDistance = {6, -6};  // right and down on screen
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(103, 53), kBlue);
  EXPECT_PRED2(Near, Pixel(75, 35), (Color32{255, 255, 255, 255}));
  shadow->SetEnabled(false);
  // No Frames call comes between disabling and capturing, so the change must show without one.
  Capture();
  EXPECT_PRED2(Near, Pixel(103, 53), kBlack);
}

TEST_F(UiDrawTest, LabelsInEveryScriptRenderAndArePaintedOnlyOnChange) {
  const char* texts[] = {"Level 7", "\u0661\u0662\u0663\u0664", "\u0627\u0644\u0645\u0633\u062a\u0648\u0649 \u0663",
                         "\u4f60\u597d\u4e16\u754c", "\u30b9\u30c6\u30fc\u30b8", "\ub808\ubca8 5"};
  auto* label = Element<Text>("Label", 10, 20, 190, 80);
  label->fontSize = 30;
  label->alignment = TextAnchor::kMiddleCenter;
  label->color = {1, 1, 1, 1};
  // One label serves all the texts, so each turn after the first also needs the old picture to be
  // replaced.
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    label->text = t;
    Frames();
    Capture();
    EXPECT_GT(CountNot(kBlack, 10, 20, 190, 80), 40);
    EXPECT_EQ(CountNot(kBlack, 0, 0, 200, 18) + CountNot(kBlack, 0, 82, 200, 100), 0) << "stays in its rect";
  }
  // Read after the loop's last capture, when the picture is up to date; a repaint still pending
  // would spoil the comparison below.
  uint32_t version = label->texture()->version();
  label->color = {1, 0, 0, 1};
  Frames(3);
  Capture();
  EXPECT_EQ(label->texture()->version(), version) << "a colour change is only a tint";
  label->text = "X";
  Frames();
  Capture();
  EXPECT_NE(label->texture()->version(), version);
}

TEST_F(UiDrawTest, RawImageShowsNewFramesOfADynamicTexture) {
  auto* raw = Element<RawImage>("Gif", 20, 20, 80, 80);
  std::vector<uint8_t> frame(4 * 4 * 4);
  // Changes only the vector; the texture sees the new colour when the pixels are handed over by
  // FromPixels or SetPixels.
  auto paint = [&](uint8_t r, uint8_t g, uint8_t b) {
    for (size_t i = 0; i < frame.size(); i += 4) {
      frame[i] = r;
      frame[i + 1] = g;
      frame[i + 2] = b;
      frame[i + 3] = 255;
    }
  };
  paint(255, 0, 0);
  auto tex = Texture::FromPixels(4, 4, frame.data(), 16);
  raw->SetTexture(tex);
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(50, 50), kRed);
  paint(0, 0, 255);  // the next frame of the animation, same texture
  // The raw image is not told about this, so it has to pick up the new contents of the texture it
  // already holds.
  tex->SetPixels(4, 4, frame.data(), 16);
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(50, 50), kBlue);
  // Window x 20..80 now maps to u 0.5..1: pixel 22 reads about u 0.52, beside the centre, and
  // pixel 77 about 0.98, in the right border.
  raw->uvRect = {0.5f, 0, 0.5f, 1};  // half the picture, still filling the rect
  raw->SetTexture(SpriteRef("frame"));
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(22, 50), kBlack) << "the frame's centre is at the left edge now";
  EXPECT_PRED2(Near, Pixel(77, 50), kYellow);
}

TEST_F(UiDrawTest, WorldSpaceCanvasDrawsThroughItsCamera) {
  // 10 pixels per unit: a 2 x 2 unit panel at world (3, 0) covers pixels 120..140 x 40..60.
  auto* cam = world->FindObjectOfType<Camera>();
  // This is half the view height, so 100 px show 10 units, and world x = 3 lands at 100 + 3 x 10 =
  // 130.
  cam->orthographicSize = 5;
  Object* wc = world->CreateObject("WorldCanvas");
  wc->AddComponent<Canvas>()->renderMode = CanvasRenderMode::kWorldSpace;
  wc->SetPosition({3, 0});
  wc->SetLocalScale({1, 1});
  // The test adds no RectTransform itself and relies on the Canvas having brought one.
  wc->GetComponent<RectTransform>()->SetSizeDelta({2, 2});
  wc->AddComponent<Image>()->color = {0, 1, 0, 1};
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(130, 50), kGreen);
  EXPECT_PRED2(Near, Pixel(115, 50), kBlack);
}

TEST_F(UiDrawTest, BestFitShrinksTextIntoItsRect) {
  auto* label = Element<Text>("Label", 0, 40, 60, 60);  // 60 x 20
  label->text = "A long label that cannot fit";
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 4;
  label->resizeTextMaxSize = 40;
  // Without wrapping, all 28 characters share one line of 60, little more than 2 px each, so the
  // width and not the height of 20 forces the small size.
  label->horizontalOverflow = HorizontalWrapMode::kOverflow;
  Frames();
  Capture();
  EXPECT_LT(label->effectiveFontSize(), 10);
  EXPECT_LE(label->textSize().x, 61);
  EXPECT_LE(label->textSize().y, 21);
}

}  // namespace
}  // namespace engine::test
