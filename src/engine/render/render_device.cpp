#include "engine/render/render_device.h"

#include "engine/render/texture.h"

#include <SDL.h>

#include <cstddef>

namespace engine {
namespace {
RenderDevice* gCurrent = nullptr;
uint32_t gNextSerial = 1;

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

SDL_Color ToSdl(Color c) {
  Color32 q = Color32::From(c);
  return {q.r, q.g, q.b, q.a};
}
}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer) : renderer_(renderer), serial_(gNextSerial++) {
  gCurrent = this;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

RenderDevice::~RenderDevice() {
  // GPU copies die with the renderer; pixels stay for the next device.
  for (Texture* t : Texture::Live()) t->ReleaseGpu();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (gCurrent == this) gCurrent = nullptr;
}

RenderDevice* RenderDevice::Current() { return gCurrent; }

int RenderDevice::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int RenderDevice::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

const char* RenderDevice::driverName() const {
  static SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return "unknown";
  return info.name;
}

void RenderDevice::Clear(Color c) {
  SDL_Color s = ToSdl(c);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  SDL_RenderClear(renderer_);
}

void RenderDevice::FillRect(const PixelRect& r, Color c) {
  SDL_Color s = ToSdl(c);
  SDL_Rect rr{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  SDL_RenderFillRect(renderer_, &rr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderDevice::SetClip(const PixelRect* r) {
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect rr{r->x, r->y, r->w, r->h};
  SDL_RenderSetClipRect(renderer_, &rr);
}

void RenderDevice::Geometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  SDL_Texture* t = nullptr;
  if (texture) {
    t = static_cast<SDL_Texture*>(texture->Gpu(*this));
    if (!t) return;
  }
  ++batches_;
  SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
}

bool RenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h, std::string& error) {
  w = width();
  h = height();
  rgba.resize(static_cast<size_t>(w) * h * 4);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
    error = std::string("cannot read pixels: ") + SDL_GetError();
    return false;
  }
  return true;
}

void RenderDevice::ResetTextures() {
  for (Texture* t : Texture::Live()) t->ReleaseGpu();
}

void RenderDevice::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine
