// Text to pixels: every script the game's languages need renders visible
// glyphs with a fitting font, and world text draws at its object.
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/render/text_raster.h"
#include "engine/render/render_test_support.h"

namespace engine::test {
namespace {

int Inked(const std::vector<uint8_t>& rgba) {
  int n = 0;
  for (size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > 128;
  return n;
}

TEST(TextRasterTest, EachScriptRendersGlyphsWithItsFont) {
  struct Case {
    const char* text;
    const char* font;  // part of the chosen file's name
  };
  const Case cases[] = {
      {"Level 12", "DejaVuSans"},
      {"Привет 25X3", "DejaVuSans"},
      {"\u0661\u0662\u0663\u0664\u0665", "Arabic"},              // Arabic-Indic digits
      {"\u0645\u0631\u062d\u0628\u0627", "Arabic"},              // Arabic letters
      {"\u0645\u0631\u062d\u0628\u0627 Level 3", "DejaVuSans"},  // mixed with Latin: the font covering both
      {"\u4f60\u597d 123", "CJK"},
      {"\u3053\u3093\u306b\u3061\u306f", "CJK"},
      {"\uc548\ub155", "CJK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NE(TextRaster::FontFor(c.text).find(c.font), std::string::npos) << TextRaster::FontFor(c.text);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(TextRaster::Render(c.text, {32}, rgba, w, h));
    EXPECT_GT(w, 20);
    EXPECT_GE(h, 32);
    EXPECT_GT(Inked(rgba), 40);
  }
}

TEST(TextRasterTest, WrappingAndEmptyText) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0, w1 = 0, h1 = 0;
  EXPECT_FALSE(TextRaster::Render("", {32}, rgba, w, h));
  EXPECT_EQ(w, 0);
  EXPECT_FALSE(TextRaster::Render("   ", {32}, rgba, w, h));
  ASSERT_TRUE(TextRaster::Render("one two three four", {32}, rgba, w1, h1));
  TextStyle narrow{32};
  narrow.wrapWidth = w1 / 2;
  ASSERT_TRUE(TextRaster::Render("one two three four", narrow, rgba, w, h));
  EXPECT_LE(w, w1 / 2 + 1);
  EXPECT_GE(h, 2 * h1 - 2) << "wrapped onto more lines";
}

TEST(TextRasterTest, RightToLeftKeepsNumbersReadingLeftToRight) {
  // "word 12": the Arabic word sits right of the number, and "1" left of "2".
  const std::string word = "\u0645\u0631\u062d\u0628\u0627";
  std::vector<uint8_t> both, one, two;
  int w = 0, h = 0, w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  ASSERT_TRUE(TextRaster::Render(word + " 12", {40}, both, w, h));
  ASSERT_TRUE(TextRaster::Render(word, {40}, one, w1, h1));
  ASSERT_TRUE(TextRaster::Render("12", {40}, two, w2, h2));
  auto inkedColumns = [&](const std::vector<uint8_t>& px, int pw, int ph, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < ph; ++y)
        if (px[(static_cast<size_t>(y) * pw + x) * 4 + 3] > 128) { ++n; break; }
    return n;
  };
  // The number's columns are at the left end of the line.
  EXPECT_GT(inkedColumns(both, w, h, 0, w2), w2 / 3);
  EXPECT_GT(inkedColumns(both, w, h, w - w1 / 2, w), w1 / 4);
}

class TextMeshTest : public RenderFixture {};

TEST_F(TextMeshTest, WorldTextDrawsAtItsObject) {
  StartRender(160, 90);
  auto* cam = world->CreateObject("cam")->AddComponent<Camera>();
  cam->orthographicSize = 4.5f;
  cam->backgroundColor = {0, 0, 0, 1};
  Object* o = world->CreateObject("label");
  o->SetPosition({-4, 2});  // pixel (40, 25)
  auto* t = o->AddComponent<TextMesh>();
  t->text = "\u0661\u0662\u0663 \u4f60\u597d";
  t->fontSize = 40;
  t->characterSize = 4;  // a raster pixel is 0.04 units: the text is about 2 units (20 px) high
  t->color = {1, 1, 1, 1};
  Frames();
  Capture();
  Vec2 size = t->WorldSize();
  EXPECT_GT(size.x, 3.0f);
  int x0 = 40 - static_cast<int>(size.x * 5), x1 = 40 + static_cast<int>(size.x * 5);
  EXPECT_GT(CountNot({0, 0, 0, 255}, std::max(0, x0), 15, std::min(160, x1), 35), 30);
  EXPECT_EQ(CountNot({0, 0, 0, 255}, 100, 50, 160, 90), 0);
}

}  // namespace
}  // namespace engine::test
