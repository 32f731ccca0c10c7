// Headless frames: a burst that has not moved yet draws the same picture as
// the sprite did, so every shard shows its own part of the atlas region.
#include "engine/render/camera.h"
#include "engine/render/fracture.h"
#include "engine/render/render_test_support.h"
#include "engine/render/sprite_renderer.h"

namespace engine::test {
namespace {

const Color32 kSky{51, 102, 153, 255};
const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};

/// A 64 x 32 page; the sprite is the 32 x 20 region at (8, 4), in four coloured
/// quarters (blue and yellow on top, red and green below), grey around it.
std::shared_ptr<Texture> QuarterPage() {
  std::vector<uint8_t> px(64 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      Color32 c{128, 128, 128, 255};
      if (x >= 8 && x < 40 && y >= 4 && y < 24) {
        bool right = x >= 24, top = y < 14;
        c = top ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
      }
      uint8_t* p = &px[(static_cast<size_t>(y) * 64 + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  return Texture::FromPixels(64, 32, px.data(), 64 * 4);
}

struct LookCase {
  const char* name;
  bool flipX, flipY;
  Vec2 scale;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class FractureRenderTest : public RenderFixture, public ::testing::WithParamInterface<LookCase> {
 protected:
  void SetUp() override {
    StartRender(160, 90);
    // 10 pixels per unit; world (0, 0) at pixel (80, 45).
    auto* cam = world->CreateObject("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 4.5f;
    cam->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    // 4 pixels of the page per unit: an 8 x 5 unit sprite, 80 x 50 pixels on screen.
    sprite = Sprites::Define("fracture_test/quarters", QuarterPage(), {8, 4, 32, 20}, {0.5f, 0.5f}, 4);
  }
  std::shared_ptr<const Sprite> sprite;
};

TEST_P(FractureRenderTest, UnmovedShardsDrawTheSpriteAsItWas) {
  const LookCase& c = GetParam();
  Object* o = world->CreateObject("Burstable");
  o->SetLocalScale(c.scale);
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = SpriteRef(sprite);
  sr->flipX = c.flipX;
  sr->flipY = c.flipY;
  auto* f = o->AddComponent<SpriteFracture>();
  f->pieces = 14;
  f->seed = 9;
  f->piecePhysics = false;  // nothing moves them
  Frames(1);
  Capture();
  std::vector<uint8_t> before = pixels;
  // Quarters where the sprite renderer put them (sanity of the comparison itself).
  bool mirrorX = c.flipX != (c.scale.x < 0), mirrorY = c.flipY != (c.scale.y < 0);
  EXPECT_PRED2(Near, Pixel(mirrorX ? 100 : 60, mirrorY ? 57 : 32), kBlue);
  EXPECT_PRED2(Near, Pixel(mirrorX ? 60 : 100, mirrorY ? 32 : 57), kGreen);

  ASSERT_EQ(f->Explode().size(), 14u);
  Frames(1);
  Capture();
  EXPECT_EQ(sr->enabled(), false);
  // The sprite spans pixels 40..120 x 20..70 with its quarters meeting at (80, 45).
  // The software rasteriser samples triangles up to a texel or so away from where
  // it samples a plain quad, so colours are compared away from the colour edges
  // (a texel is 2.5 pixels); the sky must not show through anywhere.
  auto nearEdge = [](int x, int y) {
    return std::abs(x - 80) < 6 || std::abs(y - 45) < 6 || x < 46 || x >= 114 || y < 26 || y >= 64;
  };
  int cracks = 0, wrong = 0, checked = 0;
  for (int y = 20; y < 70; ++y)
    for (int x = 40; x < 120; ++x) {
      Color32 now = Pixel(x, y);
      if (x > 40 && x < 119 && y > 20 && y < 69) cracks += NearTol(now, kSky, 8);
      if (nearEdge(x, y)) continue;
      size_t i = (static_cast<size_t>(y) * pw + x) * 4;
      Color32 was{before[i], before[i + 1], before[i + 2], before[i + 3]};
      ++checked;
      wrong += !NearTol(was, now, 40);
    }
  EXPECT_GT(checked, 1500);
  EXPECT_EQ(wrong, 0) << "shards show another part of the picture";
  EXPECT_EQ(cracks, 0) << "the sky shows between shards";
}

INSTANTIATE_TEST_SUITE_P(Looks, FractureRenderTest,
                         ::testing::Values(LookCase{"Plain", false, false, {1, 1}},
                                           LookCase{"FlippedX", true, false, {1, 1}},
                                           LookCase{"FlippedY", false, true, {1, 1}},
                                           LookCase{"MirroredByScale", false, false, {-1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
