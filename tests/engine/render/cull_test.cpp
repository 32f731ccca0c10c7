// What the renderer leaves out of a frame: the transparent parts of pictures and
// what solid pictures in front hide, and that the frame looks the same for it.
// The headless device counts the pixels painted and shows the picture.
#include "engine/render/draw_list.h"
#include "engine/render/render_test_support.h"
#include "engine/render/texture.h"

#include <functional>

namespace engine::test {
namespace {

class CullTest : public RenderFixture {
 protected:
  void SetUp() override {
    StartRender(64, 64);
    // 64 x 64: rows 0-31 transparent, 32-63 opaque blue; and a wholly opaque red one.
    auto write = [&](const char* name, int clearRows, Uint8 r, Uint8 b) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
      SDL_Rect solid{0, clearRows, 64, 64 - clearRows};
      SDL_FillRect(s, &solid, SDL_MapRGBA(s->format, r, 0, b, 255));
      // A darker column, so no row is one colour (those are drawn as gradients).
      SDL_Rect column{40, clearRows, 1, 64 - clearRows};
      SDL_FillRect(s, &column, SDL_MapRGBA(s->format, r / 2, 0, b / 2, 255));
      const std::string path = (dir.path / name).string();
      IMG_SavePNG(s, path.c_str());
      SDL_FreeSurface(s);
      return Texture::FromFile(path);
    };
    half = write("half.png", 32, 0, 255);
    full = write("full.png", 0, 255, 0);
    // A sky: each row one colour, a level brighter per row down the first half, then level.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y) {
      SDL_Rect row{0, y, 64, 1};
      SDL_FillRect(s, &row, SDL_MapRGBA(s->format, static_cast<Uint8>(100 + std::min(y, 32)), 150, 220, 255));
    }
    const std::string path = (dir.path / "sky.png").string();
    IMG_SavePNG(s, path.c_str());
    // A hill: the same gradient with its top-left corner block cut away, so its rows split
    // into bands of different widths.
    SDL_Rect corner{0, 0, Texture::Coverage::kBlock, Texture::Coverage::kBlock};
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const std::string hillPath = (dir.path / "hill.png").string();
    IMG_SavePNG(s, hillPath.c_str());
    SDL_FreeSurface(s);
    sky = Texture::FromFile(path);
    hill = Texture::FromFile(hillPath);
    Texture::DecodeAll({half.get(), full.get(), sky.get(), hill.get()});
  }

  // A whole-target quad of `t` (nullptr: solid colour) in `list`, drawn after the earlier ones,
  // moved right by `dx`.
  static void Quad(DrawList& list, Texture* t, Color32 c, int clip = -1, float dx = 0) {
    list.Begin(t, 0, 0, 0, clip);
    const Vec2 p[4] = {{dx, 0}, {dx + 64, 0}, {dx + 64, 64}, {dx, 64}}, uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(p, uv, c);
  }
  // Pixels painted by `list`, culled or not, and the picture it leaves; `blended` gets the
  // painted pixels that were blended.
  uint64_t Draw(DrawList& list, bool cull, uint64_t* blended = nullptr) {
    RenderDevice& d = host->device();
    d.Clear(Color::Black());
    d.ResetStats();
    list.Sort();
    if (cull) {
      DrawList::Hidden hidden;
      hidden.Reset({0, 0, 64, 64});
      list.Cull(hidden);
    }
    list.Submit(d, nullptr);
    std::string err;
    if (blended) *blended = d.pixelsBlended();
    EXPECT_TRUE(d.ReadPixels(pixels, pw, ph, err)) << err;
    return d.pixelsShaded();
  }

  std::shared_ptr<Texture> half, full, sky, hill;
};

TEST_F(CullTest, TransparentPartsAndHiddenPicturesAreNotPaintedAndTheFrameIsTheSame) {
  const Color32 opaque{255, 255, 255, 255}, translucent{255, 255, 255, 128};
  Texture* h = half.get();
  Texture* f = full.get();
  struct Case {
    const char* name;
    std::function<void(DrawList&)> build;
    uint64_t painted;  // once culled
    uint64_t blended;  // of those: only where filtering reaches a transparent texel, or tinted
    int cuts = 1;      // lines of pixels where the picture is cut, across the target
  } cases[] = {
      // The empty top half goes, but for the block whose texels filtering reaches across.
      {"transparent rows", [&](DrawList& l) { Quad(l, h, opaque); }, 64 * 48, 64 * 17},
      {"solid in front hides all", [&](DrawList& l) {
         Quad(l, h, opaque);
         Quad(l, f, opaque);
       }, 64 * 64, 0},
      {"solid lower half hides the lower half behind", [&](DrawList& l) {
         Quad(l, f, opaque);
         Quad(l, h, opaque);
       }, 64 * 64 + 64 * 48 - 64 * 31, 64 * 17},
      {"a translucent tint hides nothing", [&](DrawList& l) {
         Quad(l, f, opaque);
         Quad(l, f, translucent);
       }, 2 * 64 * 64, 64 * 64},
      {"a clipped picture hides nothing, but its solid part needs no blending", [&](DrawList& l) {
         Quad(l, f, opaque);
         Quad(l, f, opaque, l.AddClip({0, 0, 64, 64}));
       }, 2 * 64 * 64, 0},
      {"a vertical gradient over a picture, drawn from its row colours", [&](DrawList& l) {
         Quad(l, h, opaque);
         Quad(l, sky.get(), opaque);
       }, 64 * 64, 158},  // the texel at each side, where filtering reaches past it, blends
      {"a gradient in bands of different widths, magnified across their edges", [&](DrawList& l) {
         l.Begin(hill.get());
         const Vec2 p[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}}, uv[4] = {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
         l.AddQuad(p, uv, opaque);
       }, 64 * 64, 32 * 32 + 2 * 32 + 2 * 64, 2},  // the corner, and the rims filtering takes into it
      {"a picture half outside the view", [&](DrawList& l) {
         Quad(l, f, opaque);
         Quad(l, h, opaque, -1, -32);
       }, 64 * 64 - 32 * 31 + 32 * 48, 32 * 17},
      {"a solid colour hides what is behind", [&](DrawList& l) {
         Quad(l, f, opaque);
         Quad(l, nullptr, Color32{10, 20, 30, 255});
       }, 64 * 64, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList plain, culled;
    c.build(plain);
    c.build(culled);
    Draw(plain, false);
    const std::vector<uint8_t> before = pixels;
    uint64_t blended = 0;
    EXPECT_NEAR(static_cast<double>(Draw(culled, true, &blended)), static_cast<double>(c.painted), 64.0 * 1.5);
    EXPECT_NEAR(static_cast<double>(blended), static_cast<double>(c.blended), 64.0 * 1.5);
    ASSERT_EQ(pixels.size(), before.size());
    int differ = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
      differ += std::abs(pixels[i] - before[i]) > 2 || std::abs(pixels[i + 1] - before[i + 1]) > 2 ||
                std::abs(pixels[i + 2] - before[i + 2]) > 2;
    // The software rasteriser rounds texel rows per triangle: at most the rows where cuts fall.
    EXPECT_LE(differ, 64 * c.cuts);
  }
}

// A nearer camera's solid parts hide what a farther one draws in the same view.
TEST_F(CullTest, WhatOneListHidesCarriesToTheListDrawnBeforeIt) {
  DrawList back, front;
  Quad(back, full.get(), Color32{});
  Quad(front, half.get(), Color32{});
  back.Sort();
  front.Sort();
  DrawList::Hidden hidden;
  hidden.Reset({0, 0, 64, 64});
  front.Cull(hidden);
  back.Cull(hidden);
  RenderDevice& d = host->device();
  d.ResetStats();
  back.Submit(d, nullptr);
  EXPECT_NEAR(static_cast<double>(d.pixelsShaded()), 64.0 * 33, 64.0 * 1.5);  // the top half, and a row
}

// SDL refuses a whole batch with a texture coordinate outside [0, 1], so the pieces a cut
// picture is drawn in must keep theirs inside, whatever the rounding.
TEST_F(CullTest, PiecesKeepTheirTextureCoordinatesInsideThePicture) {
  const std::vector<uint8_t> white(75 * 62 * 4, 255);
  auto label = Texture::FromPixels(75, 62, white.data(), 75 * 4);
  int outside = 0;
  for (float x = 590; x < 620; x += 0.5f) {
    for (float y = 610; y < 630; y += 0.75f) {
      DrawList list;
      list.Begin(label.get());
      const float w = 80, h = 66.1333f;
      const Vec2 p[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}, uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      list.AddQuad(p, uv, Color32{});
      list.Sort();
      DrawList::Hidden hidden;
      hidden.Reset({0, 0, 1280, 720});
      list.Cull(hidden);
      for (const Vertex& v : list.vertices()) outside += v.u < 0 || v.u > 1 || v.v < 0 || v.v > 1;
    }
  }
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine::test
