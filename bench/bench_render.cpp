// Frame cost of drawing: a level-sized scene of 2,000 sprites under one camera
// with 200 UI elements on an overlay canvas, the whole frame (update, cull,
// sort, batch, draw). Headless uses SDL's software renderer into memory; the
// window case runs when a display is available (e.g. under xvfb-run) and is
// skipped otherwise. Uses the baked atlas when present (placeholders if not).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_host.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

struct Scene {
  std::unique_ptr<World> world;
  std::unique_ptr<SdlHost> host;
  std::unique_ptr<RenderSystem> render;

  explicit Scene(bool headless) {
    Time::Reset();
    world = std::make_unique<World>();
    HostOptions o;
    o.headless = headless;
    o.width = 1280;
    o.height = 720;
    // With vsync on, Present could wait for the display, and the window case would measure the
    // refresh rate instead of the drawing.
    o.vsync = false;
    host = std::make_unique<SdlHost>(o);
    // Holds a pointer to the host's device, so the host has to be created first and destroyed
    // later.
    render = std::make_unique<RenderSystem>(&host->device());
    // Without this a headless run skips the drawing, and the benchmark would time only part of the
    // frame.
    render->SetDrawEveryFrame(true);
    host->SetRenderSystem(render.get());
    world->AddSystem(render.get());
    render->AddOverlay(&UiSystem::Ensure(*world));

    auto* cam = world->CreateObject("cam")->AddComponent<Camera>();
    cam->orthographicSize = 5;
    const char* names[] = {"pickup/coin_0", "pickup/heart", "tile/grass/ground_top", "tile/grass/ground_fill",
                           "enemy/walker_0", "level/spikes", "char/1/run_0", "fx/particle_star",
                           "pickup/magnet", "level/stone_0", "tile/grass/block", "monster/block"};
    // A fixed seed lays out the same scene each time. Adding or removing a rnd() call shifts every
    // value after it, which changes the scene and its timings.
    uint32_t seed = 12345;
    // The multiplication wraps at 32 bits by design. Dropping the low 8 bits leaves 24, which a
    // float holds exactly, so the result is at least 0 and always below 1.
    auto rnd = [&] {
      seed = seed * 1664525u + 1013904223u;
      return (seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < 2000; ++i) {
      Object* s = world->CreateObject("s");
      // Braced initialisers are evaluated from left to right, so x takes the first number and y
      // the second on every compiler.
      s->SetPosition({rnd() * 20 - 10, rnd() * 10 - 5});
      auto* r = s->AddComponent<SpriteRenderer>();
      // The 12 must match the length of names. Stepping through the list gives neighbouring
      // objects different sprites, and the random order from 0 to 3 mixes them further for sorting
      // and batching.
      r->sprite = SpriteRef(names[i % 12]);
      r->sortingOrder = static_cast<int>(rnd() * 4);
    }
    Object* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int i = 0; i < 200; ++i) {
      Object* e = world->CreateObject("e", canvas);
      auto* rt = e->AddComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = {rnd(), rnd()};
      rt->SetSizeDelta({80 + rnd() * 120, 40 + rnd() * 60});
      // Of the 200 elements 50 are labels, 100 are sliced panels (odd i) and 50 are plain icons.
      // Each label has its own text, from "0" to "7252".
      if (i % 4 == 0) {
        auto* t = e->AddComponent<Text>();
        t->text = std::to_string(i * 37);
        t->fontSize = 36;
      } else {
        auto* img = e->AddComponent<Image>();
        img->sprite = SpriteRef(i % 2 ? "ui/panel" : "ui/icon_coin");
        img->type = i % 2 ? ImageType::kSliced : ImageType::kSimple;
      }
    }
    world->Frame(1.0 / 60);  // rasterise labels, upload textures
  }
  // Left to themselves the members would go in reverse order: render, host, world. The world has
  // to go first, while the render system registered with it still exists, and the host last, since
  // the render system points to its device.
  ~Scene() {
    world.reset();
    render.reset();
    host.reset();
  }
};

void Run(benchmark::State& state, bool headless) {
  // An unset and an empty DISPLAY both count as no display. The return comes before the scene is
  // built, so no window is asked for.
  if (!headless && (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))) {
    state.SkipWithError("no display (run under xvfb-run for the window case)");
    return;
  }
  Scene scene(headless);
  for (auto _ : state) {
    scene.world->Frame(1.0 / 60);
    if (!headless) scene.host->Present();
  }
  // Both counters describe the last frame drawn, not a sum over the run.
  state.counters["items"] = static_cast<double>(scene.render->lastItems());
  state.counters["batches"] = scene.render->lastBatches();
  state.SetLabel(scene.host->device().driverName());
}

void BM_FrameHeadless(benchmark::State& state) { Run(state, true); }
void BM_FrameWindow(benchmark::State& state) { Run(state, false); }

/// Headless runs without screenshots draw nothing: the frame pays only culling and visibility.
void BM_FrameHeadlessNoPixels(benchmark::State& state) {
  Scene scene(true);
  // Switched off only after the constructor's warm-up frame, which still draws, so that work is
  // already done when the loop starts.
  scene.render->SetDrawEveryFrame(false);
  for (auto _ : state) scene.world->Frame(1.0 / 60);
}

BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameHeadlessNoPixels)->Unit(benchmark::kMicrosecond);

}  // namespace
