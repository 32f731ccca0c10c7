#include "engine/render/render_system.h"

#include "engine/object/object.h"
#include "engine/object/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {
RenderSystem::RenderSystem(RenderDevice* device) : device_(device) {
  views_.reserve(8);
  changes_.reserve(64);
}

RenderSystem::~RenderSystem() {
  for (RenderOverlay* o : std::exchange(overlays_, {})) o->RenderSystemGone();
}

RenderSystem* RenderSystem::Current() {
  return World::HasCurrent() ? World::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::AddOverlay(RenderOverlay* o) {
  if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}

void RenderSystem::RemoveOverlay(RenderOverlay* o) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), o), overlays_.end());
}

void RenderSystem::AfterUpdate(float dt) {
  const auto& all = ParticleSystem::All();
  // Stop actions may deactivate a system (leaving the list): walk by index from the end.
  for (size_t i = all.size(); i-- > 0;) {
    if (i >= all.size()) continue;
    ParticleSystem* p = all[i];
    p->Simulate(p->useUnscaledTime ? Time::unscaledDeltaTime() : dt);
  }
}

void RenderSystem::SceneUnloading() {
  prepare_ = true;
  holdLater_ = false;
  Sprites::TakeNamedPages();  // the scene left behind's: the next one names its own
}

void RenderSystem::WarmLater() {
  if (!holdLater_) return;
  holdLater_ = false;
  if (!prepare_) Texture::Prefetch(later_);  // else the first frame, still to come, starts it
}

void RenderSystem::Render() {
  if (drawEveryFrame_) DrawFrame();
}

void RenderSystem::PrepareTextures(int W, int H) {
  needed_.clear();
  DrawList::CollectTextures(&needed_);
  for (Camera* cam : Camera::allCameras()) {
    if (!cam->IsActiveAndEnabled()) continue;
    CameraView view = cam->View(W, H);
    if (view.viewport.w <= 0 || view.viewport.h <= 0) continue;
    list_.Clear();
    for (Renderer* r : Renderer::All()) {
      if (!cam->Sees(r->object().layer())) continue;
      Rect b = r->bounds();
      if (b.w < 0 || !b.Overlaps(view.worldBounds)) continue;
      r->Draw(list_, view);
    }
    list_.Submit(*device_, &view.viewport);
  }
  for (RenderOverlay* o : overlays_) {
    list_.Clear();
    o->DrawOverlay(*device_, list_);
  }
  DrawList::CollectTextures(nullptr);
  // Only the pictures of the scenes in use stay on the GPU. A scene opened again in its own
  // place (a restart) keeps them all: it draws the same ones again soon.
  // The pages the scene names but does not draw yet stay too: it would bring them back soon.
  later_.clear();
  for (const auto& t : Sprites::TakeNamedPages())
    if (std::find(needed_.begin(), needed_.end(), t.get()) == needed_.end()) later_.push_back(t.get());
  // Single frames (screenshots) decode only what they draw.
  if (!drawEveryFrame_) later_.clear();
  // Warm (and keep) only a panel's worth, in the order the scene names them: a shop row of every
  // character would otherwise hold all their pages.
  uint64_t room = kPrefetchBytes;
  std::erase_if(later_, [&room](Texture* t) {
    const uint64_t bytes = static_cast<uint64_t>(t->width()) * static_cast<uint64_t>(t->height()) * 4;
    if (bytes > room) return true;
    room -= bytes;
    return false;
  });
  const std::string scene = World::HasCurrent() ? World::Current().ActiveScene().name : std::string();
  if (scene != preparedScene_) {
    std::vector<Texture*> keep = needed_;
    keep.insert(keep.end(), later_.begin(), later_.end());
    Texture::ReleaseFilesExcept(keep);
  }
  preparedScene_ = scene;
  std::erase_if(needed_, [this](Texture* t) { return !t->NeedsDecode(*device_); });
  Texture::DecodeAll(needed_, [this](Texture& t) { t.Gpu(*device_); });
  std::erase_if(later_, [this](Texture* t) { return !t->NeedsDecode(*device_); });
}

void RenderSystem::DrawFrame() {
  if (!device_) return;
  const auto began = std::chrono::steady_clock::now();
  int W = device_->width(), H = device_->height();
  const bool first = prepare_;
  if (prepare_) {
    prepare_ = false;
    PrepareTextures(W, H);
  } else {
    // One page a frame: an upload costs a few milliseconds; many would be a hitch.
    Texture::TakePrefetched(1, [this](Texture& t) { t.Gpu(*device_); });
  }
  device_->ResetStats();
  device_->Clear(Color::Black());
  size_t items = 0;
  // Every camera's list first: culled from the nearest camera back, then drawn in order.
  passes_.clear();
  for (Camera* cam : Camera::allCameras()) {
    if (!cam->IsActiveAndEnabled()) continue;
    CameraView view = cam->View(W, H);
    const PixelRect& vp = view.viewport;
    if (vp.w <= 0 || vp.h <= 0) continue;
    if (cameraLists_.size() <= passes_.size()) cameraLists_.emplace_back();
    DrawList& list = cameraLists_[passes_.size()];
    list.Clear();
    for (Renderer* r : Renderer::All()) {
      if (!cam->Sees(r->object().layer())) continue;
      Rect b = r->bounds();
      if (b.w < 0 || !b.Overlaps(view.worldBounds)) continue;
      r->Draw(list, view);
    }
    list.Sort();
    passes_.push_back({cam, vp});
  }
  // The software rasteriser steps texels in whole numbers per triangle: cut pieces would
  // sample a texel off at edges, so it draws the quads as they are.
  if (!device_->software()) {
    for (size_t i = passes_.size(); i-- > 0;) {
      const PixelRect& vp = passes_[i].viewport;
      const int x0 = std::max(0, vp.x), y0 = std::max(0, vp.y);
      const PixelRect view{x0, y0, std::min(W, vp.x + vp.w) - x0, std::min(H, vp.y + vp.h) - y0};
      // Nearer cameras hide only within the same view, and never across a clear.
      const bool carry = i + 1 < passes_.size() && hidden_.view == view &&
                         passes_[i + 1].cam->clearFlags != CameraClear::kSolidColor;
      if (!carry) hidden_.Reset(view);
      cameraLists_[i].Cull(hidden_);
    }
  }
  for (size_t i = 0; i < passes_.size(); ++i) {
    Camera* cam = passes_[i].cam;
    const PixelRect& vp = passes_[i].viewport;
    if (cam->clearFlags == CameraClear::kSolidColor) {
      if (vp.x == 0 && vp.y == 0 && vp.w == W && vp.h == H) device_->Clear(cam->backgroundColor);
      else device_->FillRect(vp, cam->backgroundColor);
    }
    cameraLists_[i].Submit(*device_, &vp);
    items += cameraLists_[i].itemCount();
  }
  for (RenderOverlay* o : overlays_) {
    list_.Clear();
    o->DrawOverlay(*device_, list_);
    items += list_.itemCount();
  }
  if (top_) {
    list_.Clear();
    top_->DrawOverlay(*device_, list_);
  }
  device_->SetClip(nullptr);
  // After the first frame is drawn, so it waits for nothing of this.
  if (first && !holdLater_) Texture::Prefetch(later_);
  lastItems_ = items;
  lastBatches_ = device_->batches();
  drawStats_.pixels += device_->pixelsShaded();
  drawStats_.blended += device_->pixelsBlended();
  drawStats_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

namespace {
// Bounds are only worth computing for objects that listen for visibility.
bool WantsVisibility(const Object& o) {
  for (auto& c : o.components())
    if (c->typePtr() && c->typePtr()->hasVisibility && c->IsActiveAndEnabled()) return true;
  return false;
}
}  // namespace

void RenderSystem::UpdateVisibility() {
  views_.clear();
  int W = device_ ? device_->width() : 0, H = device_ ? device_->height() : 0;
  for (Camera* cam : Camera::allCameras())
    if (cam->IsActiveAndEnabled()) views_.push_back(cam->View(W, H));
  // With nothing listening and nothing marked seen, the walk below would change nothing.
  if (!marked_ && World::HasCurrent() && World::Current().liveVisibilityListeners() == 0) return;
  marked_ = false;
  const auto& all = Renderer::All();
  for (Renderer* r : all) {
    bool seen = false;
    if (!WantsVisibility(r->object())) {
      r->visible_ = false;
      continue;
    }
    int layer = r->object().layer();
    Rect b;
    bool haveBounds = false;
    for (const CameraView& v : views_) {
      if (!((static_cast<unsigned>(v.cullingMask) >> layer) & 1u)) continue;
      if (!haveBounds) {
        b = r->bounds();
        haveBounds = true;
        if (b.w < 0) break;
      }
      if (b.Overlaps(v.worldBounds)) {
        seen = true;
        break;
      }
    }
    r->visible_ = seen;
    marked_ |= seen;
  }
  // An object is visible when any of its renderers is; its first enabled renderer keeps the state.
  changes_.clear();
  for (Renderer* r : all) {
    if (!r->visible_ && !r->objectSeen_ && !WantsVisibility(r->object())) continue;
    Renderer* owner = nullptr;
    bool any = false;
    for (auto& c : r->object().components()) {
      auto* other = ComponentAs<Renderer>(c.get());
      if (!other || !other->IsActiveAndEnabled()) continue;
      if (!owner) owner = other;
      any |= other->visible_;
    }
    if (owner != r) {
      marked_ |= r->objectSeen_;
      continue;
    }
    if (any != r->objectSeen_) {
      r->objectSeen_ = any;
      changes_.push_back({Handle<Object>(&r->object()), any});
    }
    marked_ |= r->objectSeen_;
  }
  // Callbacks may activate, deactivate or destroy objects: run them after the walk.
  for (size_t i = 0; i < changes_.size(); ++i) {
    Object* o = changes_[i].object.Get();
    if (!o || o->IsDestroying()) continue;
    bool visible = changes_[i].visible;
    for (size_t k = 0; k < o->components().size(); ++k) {
      Component* c = o->components()[k].get();
      if (!c->IsActiveAndEnabled()) continue;
      if (visible) c->OnBecameVisible();
      else c->OnBecameInvisible();
    }
  }
  changes_.clear();
}

}  // namespace engine
