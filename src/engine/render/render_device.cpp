/*
 * Draws triangle batches and plain fills through one SDL renderer, and estimates on the CPU how
 * many pixels they cover. Drawing calls fetch the renderer through R(), which makes a deferred one
 * on first use; until then the size comes from stored numbers. clip_ mirrors the rectangle given
 * to SDL, so coverage is counted without asking SDL for it. Textures keep GPU copies tied to the
 * renderer, so these are released before it is destroyed.
 */
#include "engine/render/render_device.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace engine {
namespace {
RenderDevice* gCurrent = nullptr;
uint32_t gNextSerial = 1;

// Geometry hands Vertex arrays to SDL by reinterpret_cast, so a change to either layout has to
// stop the build here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

// The area of triangle abc inside the rectangle [x0, x1) x [y0, y1).
double ClippedArea(const Vertex& a, const Vertex& b, const Vertex& c, float x0, float y0, float x1, float y1) {
  float minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
  float miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
  // A triangle whose bounding box misses the rectangle, or only touches its edge, covers nothing
  // and skips the cutting.
  if (maxx <= x0 || minx >= x1 || maxy <= y0 || miny >= y1) return 0;
  struct P { float x, y; };
  // Each of the four cuts adds at most one corner to a convex shape, so 3 + 4 = 7 corners fit in
  // 10.
  P poly[10] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, tmp[10];
  int n = 3;
  if (minx < x0 || maxx > x1 || miny < y0 || maxy > y1) {
    // Cuts the polygon along one side of the rectangle: inner corners stay, and each edge that
    // changes side adds its crossing point. The result replaces poly, so the next cut works on
    // what is left.
    auto cut = [&](int axis, float limit, bool keepBelow) {
      int m = 0;
      for (int i = 0; i < n; ++i) {
        const P& p = poly[i];
        const P& q = poly[(i + 1) % n];
        float dp = (axis ? p.y : p.x) - limit, dq = (axis ? q.y : q.x) - limit;
        if (keepBelow) dp = -dp, dq = -dq;
        if (dp >= 0) tmp[m++] = p;
        if ((dp >= 0) != (dq >= 0)) {
          // The signs differ here, so the divisor is never zero. From x = -2 to x = 6 with limit
          // 0, t is -2 / -8 = 0.25, which lands on x = 0.
          float t = dp / (dp - dq);
          tmp[m++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
        }
      }
      n = m;
      std::copy(tmp, tmp + m, poly);
    };
    cut(0, x0, false);
    cut(0, x1, true);
    cut(1, y0, false);
    cut(1, y1, true);
  }
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const P& p = poly[i];
    const P& q = poly[(i + 1) % n];
    twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  // The sum's sign depends on the winding, so it is dropped. Corners (0,0), (4,0), (0,3) sum to
  // 12, an area of 6.
  return std::abs(twice) * 0.5;
}

SDL_Color ToSdl(Color c) {
  Color32 q = Color32::From(c);
  return {q.r, q.g, q.b, q.a};
}
}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer) : renderer_(renderer), serial_(gNextSerial++) {
  gCurrent = this;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // The flags are read only after the query succeeds; a failed one counts as not software.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

RenderDevice::RenderDevice(int width, int height, std::function<SDL_Renderer*()> makeSoftware)
    : renderer_(nullptr), serial_(gNextSerial++), make_(std::move(makeSoftware)), width_(width), height_(height) {
  gCurrent = this;
  // Set up front, because there is no renderer to ask yet.
  software_ = true;
}

SDL_Renderer* RenderDevice::R() const {
  if (!renderer_ && make_) {
    renderer_ = make_();
    // Cleared only after the call returns: if it throws, the next use tries again.
    make_ = nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  return renderer_;
}

RenderDevice::~RenderDevice() {
  // GPU copies die with the renderer; pixels stay for the next device.
  for (Texture* t : Texture::Live()) t->ReleaseGpu();
  // Still null when a deferred renderer was never needed.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  // A device made later may have taken over as current, and must stay so.
  if (gCurrent == this) gCurrent = nullptr;
}

RenderDevice* RenderDevice::Current() { return gCurrent; }

int RenderDevice::width() const {
  // Answers without making the renderer, so asking for the size alone does not start SDL.
  if (!renderer_ && make_) return width_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int RenderDevice::height() const {
  if (!renderer_ && make_) return height_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

const char* RenderDevice::driverName() const {
  static SDL_RendererInfo info;
  if (SDL_GetRendererInfo(R(), &info) != 0) return "unknown";
  return info.name;
}

void RenderDevice::Clear(Color c) {
  SDL_Color s = ToSdl(c);
  // The clip is lifted for good, not just for the clear: later draws are unclipped until the next
  // SetClip.
  clip_ = {0, 0, -1, -1};
  SDL_RenderSetClipRect(R(), nullptr);
  SDL_SetRenderDrawColor(R(), s.r, s.g, s.b, s.a);
  SDL_RenderClear(R());
}

void RenderDevice::FillRect(const PixelRect& r, Color c) {
  SDL_Color s = ToSdl(c);
  SDL_Rect rr{r.x, r.y, r.w, r.h};
  {
    // Counts only the part inside the target and the clip. On a 100 x 50 target without a clip,
    // {-5, 10, 20, 10} spans x 0 to 15 and y 10 to 20: 150 pixels.
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0), x1 = std::min(r.x + r.w, width()), y1 = std::min(r.y + r.h, height());
    if (clip_.w >= 0) {
      x0 = std::max(x0, clip_.x), y0 = std::max(y0, clip_.y);
      x1 = std::min(x1, clip_.x + clip_.w), y1 = std::min(y1, clip_.y + clip_.h);
    }
    if (x1 > x0 && y1 > y0) pixels_ += static_cast<double>(x1 - x0) * (y1 - y0);
  }
  SDL_SetRenderDrawBlendMode(R(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(R(), s.r, s.g, s.b, s.a);
  SDL_RenderFillRect(R(), &rr);
  // Geometry without a texture relies on the renderer being left in blend mode.
  SDL_SetRenderDrawBlendMode(R(), SDL_BLENDMODE_BLEND);
}

void RenderDevice::SetClip(const PixelRect* r) {
  if (!r) {
    clip_ = {0, 0, -1, -1};
    SDL_RenderSetClipRect(R(), nullptr);
    return;
  }
  // Negative sizes become 0 here, since a negative width in clip_ would mean no clip.
  clip_ = {r->x, r->y, std::max(0, r->w), std::max(0, r->h)};
  SDL_Rect rr{r->x, r->y, r->w, r->h};
  SDL_RenderSetClipRect(R(), &rr);
}

void RenderDevice::Geometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, bool blend) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  SDL_Texture* t = nullptr;
  if (texture) {
    t = static_cast<SDL_Texture*>(texture->Gpu(*this));
    // Without a GPU copy the batch is dropped before it is counted.
    if (!t) return;
  }
  ++batches_;
  {
    float x0 = 0, y0 = 0, x1 = static_cast<float>(width()), y1 = static_cast<float>(height());
    if (clip_.w >= 0) {
      x0 = std::max(x0, static_cast<float>(clip_.x)), y0 = std::max(y0, static_cast<float>(clip_.y));
      x1 = std::min(x1, static_cast<float>(clip_.x + clip_.w)), y1 = std::min(y1, static_cast<float>(clip_.y + clip_.h));
    }
    double area = 0;
    if (x1 > x0 && y1 > y0)
      for (int k = 0; k + 2 < indexCount; k += 3)
        area += ClippedArea(vertices[indices[k]], vertices[indices[k + 1]], vertices[indices[k + 2]], x0, y0, x1, y1);
    pixels_ += area;
    if (blend) blended_ += area;
  }
  // The mode is taken when the call is queued, so it goes back to blending at once.
  const SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  // A textured batch takes its mode from the texture, a solid one from the renderer, which already
  // blends between calls.
  if (t) SDL_SetTextureBlendMode(t, mode);
  else if (!blend) SDL_SetRenderDrawBlendMode(R(), mode);
  // The draw stands first in the condition, so it runs even after a failure has been logged.
  if (SDL_RenderGeometry(R(), t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                         indexCount) != 0 &&
      !geometryFailed_) {
    // Once: a refused batch draws nothing, and would otherwise go unseen.
    geometryFailed_ = true;
    LogError(std::string("drawing: ") + SDL_GetError());
  }
  if (t && !blend) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  else if (!blend) SDL_SetRenderDrawBlendMode(R(), SDL_BLENDMODE_BLEND);
}

bool RenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h, std::string& error) {
  w = width();
  h = height();
  // Widened before multiplying, so a large target does not overflow int.
  rgba.resize(static_cast<size_t>(w) * h * 4);
  clip_ = {0, 0, -1, -1};
  SDL_RenderSetClipRect(R(), nullptr);
  if (SDL_RenderReadPixels(R(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
    error = std::string("cannot read pixels: ") + SDL_GetError();
    return false;
  }
  return true;
}

void RenderDevice::ResetTextures() {
  for (Texture* t : Texture::Live()) t->ReleaseGpu();
}

void RenderDevice::Present() { SDL_RenderPresent(R()); }

}  // namespace engine
