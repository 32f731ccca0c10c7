/*
 * Hides the cut between two scenes behind a fade on real time. Render, at the end of a frame with
 * a change pending, reads back the picture just drawn; the next FrameStart starts the clock, and
 * DrawOverlay paints from it. The clock since_ is the shared state: below 0 nothing is drawn, up
 * to kOut the kept picture darkens, then black thins over the new scene.
 */
#include "engine/render/scene_fade.h"

#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"

#include <algorithm>
#include <vector>

namespace engine {

SceneFade::SceneFade(World& world, RenderSystem& render) : world_(world), render_(render) {
  render_.SetTopOverlay(this);
}

SceneFade::~SceneFade() { render_.SetTopOverlay(nullptr); }

void SceneFade::FrameStart() {
  // The first new frame sets the clock to 0 without adding its delta, so both parts of the fade
  // run in full.
  if (pending_) {
    pending_ = false;
    since_ = 0;
  } else if (since_ >= 0) {
    since_ += Time::unscaledDeltaTime();
    if (since_ >= kOut + kIn) {
      since_ = -1;
      snapshot_.reset();
    }
  }
}

void SceneFade::Render() {
  if (!world_.HasPendingSceneChange() || pending_) return;
  pending_ = true;
  // With pending_ already set, the returns below still leave a fade, only without the old picture.
  RenderDevice* device = render_.device();
  if (!device) return;
  // The old picture is for eyes and screenshots; a run with neither keeps none (no drawing,
  // no pictures decoded at every restart).
  if (!render_.drawEveryFrame() && !Application::picturesWanted()) {
    snapshot_.reset();
    return;
  }
  // Headless runs draw on demand: draw this last frame of the old scene now.
  if (!render_.drawEveryFrame()) render_.DrawFrame();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  std::string error;
  if (!device->ReadPixels(rgba, w, h, error)) {
    LogError("scene fade: " + error);
    snapshot_.reset();
    return;
  }
  // A texture of the same size is refilled in place; after a resize a new one is made.
  if (snapshot_ && snapshot_->width() == w && snapshot_->height() == h) snapshot_->SetPixels(w, h, rgba.data(), w * 4);
  else snapshot_ = Texture::FromPixels(w, h, rgba.data(), w * 4);
}

// At 0.09 s this gives 0.09 / 0.18 = 0.5; at 0.30 s, 1 - 0.12 / 0.24 = 0.5 again on the way back.
float SceneFade::darkness() const {
  if (since_ < 0) return 0;
  if (since_ < kOut) return static_cast<float>(since_ / kOut);
  return static_cast<float>(std::max(0.0, 1 - (since_ - kOut) / kIn));
}

void SceneFade::DrawOverlay(RenderDevice& device, DrawList&) {
  if (since_ < 0) return;
  const float w = static_cast<float>(device.width()), h = static_cast<float>(device.height());
  const int quad[] = {0, 1, 2, 0, 2, 3};
  auto fill = [&](Texture* t, Color32 c) {
    Vertex v[4] = {{0, 0, c, 0, 0}, {w, 0, c, 1, 0}, {w, h, c, 1, 1}, {0, h, c, 0, 1}};
    device.Geometry(t, v, 4, quad, 6);
  };
  if (showsOldPicture()) fill(snapshot_.get(), Color32{});
  // Drawn last, so it darkens whatever is below; adding 0.5 rounds, so darkness 0.5 gives alpha
  // 128.
  fill(nullptr, Color32{0, 0, 0, static_cast<uint8_t>(darkness() * 255.0f + 0.5f)});
}

}  // namespace engine
