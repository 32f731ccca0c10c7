#pragma once
// Shared by the render and UI tests: a headless renderer of a small size, a
// world, and a tiny atlas of solid-coloured sprites written to a temp dir (so
// tests never depend on the baked art). Pixels are read from the real frame.
#include "engine/object/object.h"
#include "engine/object/world.h"
#include "engine/platform/paths.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_host.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

/// The tiny atlas: 16 x 16 pixel sprites at 16 pixels per unit (1 world unit each).
///   red, green, blue, white: solid; "frame": a 24 x 24 9-slice, 8 px yellow border around a black centre.
inline void WriteTinyAtlas(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "art");
  const int W = 64, H = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  auto fill = [&](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rr{x, y, w, h};
    SDL_FillRect(s, &rr, SDL_MapRGBA(s->format, r, g, b, 255));
  };
  fill(0, 0, 16, 16, 255, 0, 0);
  fill(16, 0, 16, 16, 0, 255, 0);
  fill(32, 0, 16, 16, 0, 0, 255);
  fill(48, 0, 16, 16, 255, 255, 255);
  fill(0, 16, 24, 24, 255, 255, 0);
  fill(8, 24, 8, 8, 0, 0, 0);
  IMG_SavePNG(s, (dir / "art" / "atlas_0.png").c_str());
  SDL_FreeSurface(s);
  std::ofstream(dir / "art" / "atlas.json") << R"({"pages": ["atlas_0.png"], "sprites": {
    "red":   {"page": 0, "x": 0,  "y": 0, "w": 16, "h": 16, "pivot": [0.5, 0.5], "ppu": 16},
    "green": {"page": 0, "x": 16, "y": 0, "w": 16, "h": 16, "pivot": [0.5, 0.5], "ppu": 16},
    "blue":  {"page": 0, "x": 32, "y": 0, "w": 16, "h": 16, "pivot": [0.5, 0.5], "ppu": 16},
    "white": {"page": 0, "x": 48, "y": 0, "w": 16, "h": 16, "pivot": [0.5, 0.5], "ppu": 16},
    "frame": {"page": 0, "x": 0, "y": 16, "w": 24, "h": 24, "pivot": [0.5, 0.5], "ppu": 16, "slice": [8, 8, 8, 8]}
  }})";
}

/// A fresh temporary directory, removed afterwards.
struct ScratchDir {
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cd-render-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

/// A world drawn by a headless host of `w` x `h` pixels, with the tiny atlas.
class RenderFixture : public ::testing::Test {
 protected:
  void StartRender(int w = 160, int h = 90) {
    WriteTinyAtlas(dir.path);
    Paths::SetGenRoot(dir.path.string());
    Sprites::Reload();
    Time::Reset();
    world = std::make_unique<World>();
    HostOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    host = std::make_unique<SdlHost>(o);
    render = std::make_unique<RenderSystem>(&host->device());
    host->SetRenderSystem(render.get());
    world->AddSystem(render.get());
  }
  void TearDown() override {
    world.reset();  // components go first; the systems they use stay until then
    render.reset();
    host.reset();
    Sprites::Reload();
  }
  /// Runs `n` frames of 1/60 s.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world->Frame(1.0 / 60);
  }
  /// Draws the current state and reads it back.
  void Capture() {
    std::string err;
    ASSERT_TRUE(host->Capture(pixels, pw, ph, err)) << err;
  }
  Color32 Pixel(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * pw + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  /// Counts pixels in a rect that differ from `bg` by more than `tol` in any channel.
  int CountNot(Color32 bg, int x0, int y0, int x1, int y1, int tol = 8) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Color32 c = Pixel(x, y);
        if (std::abs(c.r - bg.r) > tol || std::abs(c.g - bg.g) > tol || std::abs(c.b - bg.b) > tol) ++n;
      }
    return n;
  }

  ScratchDir dir;
  std::unique_ptr<World> world;
  std::unique_ptr<SdlHost> host;
  std::unique_ptr<RenderSystem> render;
  std::vector<uint8_t> pixels;
  int pw = 0, ph = 0;
};

inline bool NearTol(Color32 a, Color32 b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
/// Same colour within a few steps per channel (for EXPECT_PRED2).
inline bool Near(Color32 a, Color32 b) { return NearTol(a, b, 6); }

}  // namespace engine::test

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
