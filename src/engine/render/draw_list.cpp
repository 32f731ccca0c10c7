/*
 * Gathers triangles into shared vertex and index arrays, records which run of them belongs to
 * which item, and turns the items into device calls. Begin opens an item, and AddVertex and
 * AddTriangle fill it. Sort moves only the item records, so indices stay valid. Submit then walks
 * the items, building batch_ and batchVertices_, and Flush hands these over whenever texture, clip
 * or blending changes. For a software device the triangles are cut and split first; otherwise an
 * item's vertex run is copied whole.
 */
#include "engine/render/draw_list.h"

#include "engine/render/render_device.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {
// Shared by all lists and not owned: the vector must outlive its use here, until CollectTextures
// is called with nullptr, which also turns drawing back on.
std::vector<Texture*>* gCollect = nullptr;
}

void DrawList::CollectTextures(std::vector<Texture*>* sink) { gCollect = sink; }

// Indices handed out earlier by AddVertex and AddClip mean nothing after this.
void DrawList::Clear() {
  culled_ = false;
  vertices_.clear();
  indices_.clear();
  items_.clear();
  clips_.clear();
}

void DrawList::Begin(Texture* texture, int layer, int order, float depth, int clip) {
  // Must come before the push, because it closes whichever item is last. The new item gets
  // UINT32_MAX as its vertexEnd, which marks it as still open.
  CloseLast();
  items_.push_back({texture, layer, order, depth, static_cast<uint32_t>(items_.size()),
                    static_cast<uint32_t>(indices_.size()), 0, clip, static_cast<uint32_t>(vertices_.size()),
                    UINT32_MAX});
}

void DrawList::CloseLast() {
  // An item already closed is left alone, so Begin, Sort and Submit can all call this. Vertices
  // added after closing fall outside the item's run, so finish its geometry before Sort.
  if (!items_.empty() && items_.back().vertexEnd == UINT32_MAX)
    items_.back().vertexEnd = static_cast<uint32_t>(vertices_.size());
}

void DrawList::AddTriangle(int a, int b, int c) {
  if (items_.empty()) {
    // Geometry before any Begin: an untextured item owning every vertex so far.
    items_.push_back({nullptr, 0, 0, 0, 0, 0, 0, -1, 0, UINT32_MAX});
  }
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  items_.back().indexCount += 3;
}

void DrawList::AddQuad(const Vec2 p[4], const Vec2 uv[4], Color32 c) {
  int i0 = AddVertex(p[0].x, p[0].y, c, uv[0].x, uv[0].y);
  int i1 = AddVertex(p[1].x, p[1].y, c, uv[1].x, uv[1].y);
  int i2 = AddVertex(p[2].x, p[2].y, c, uv[2].x, uv[2].y);
  int i3 = AddVertex(p[3].x, p[3].y, c, uv[3].x, uv[3].y);
  // Both triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
  // quad, not zigzag.
  AddTriangle(i0, i1, i2);
  AddTriangle(i0, i2, i3);
}

int DrawList::AddClip(const PixelRect& r) {
  // Equal rectangles are not merged. Submit compares clips by index, so reuse one index to let
  // items share a batch.
  clips_.push_back(r);
  return static_cast<int>(clips_.size() - 1);
}

void DrawList::Sort() {
  CloseLast();
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    // std::sort does not keep ties in order; seq, the item's position when it was begun, does.
    return a.seq < b.seq;
  });
}

void DrawList::Flush(RenderDevice& device, Texture* texture, bool blend) {
  if (batch_.empty()) return;
  device.Geometry(texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()), batch_.data(),
                  static_cast<int>(batch_.size()), blend);
  // Emptying both together matters: batch_ indexes into batchVertices_, and the next batch counts
  // from 0 again.
  batch_.clear();
  batchVertices_.clear();
}

namespace {
Vertex Mix(const Vertex& a, const Vertex& b, float t) {
  // Adding 0.5 rounds, since the cast truncates: 10 and 13 at t = 0.5 give 11.5 + 0.5 = 12.
  // Subtracting as int lets the difference go negative.
  auto m8 = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (static_cast<int>(y) - x) * t + 0.5f); };
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
          {m8(a.color.r, b.color.r), m8(a.color.g, b.color.g), m8(a.color.b, b.color.b), m8(a.color.a, b.color.a)},
          a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

/// Cuts a convex polygon by one edge of the clip rectangle (Sutherland-Hodgman).
int ClipEdge(const Vertex* in, int n, Vertex* out, int axis, float limit, bool keepBelow) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Vertex& a = in[i];
    const Vertex& b = in[(i + 1) % n];
    float da = (axis == 0 ? a.x : a.y) - limit, db = (axis == 0 ? b.x : b.y) - limit;
    if (keepBelow) {
      // Flipping the signs makes "inside" mean zero or more for both kinds of edge, so the code
      // below serves both.
      da = -da;
      db = -db;
    }
    bool ina = da >= 0, inb = db >= 0;
    if (ina) out[m++] = a;
    // Exactly one end is inside, so da - db cannot be zero. With da = 3 and db = -1 the crossing
    // lies at t = 0.75.
    if (ina != inb) out[m++] = Mix(a, b, da / (da - db));
  }
  return m;
}
}  // namespace

void DrawList::AddClipped(uint32_t first, uint32_t count, const PixelRect& clip) {
  const float x0 = static_cast<float>(clip.x), y0 = static_cast<float>(clip.y);
  const float x1 = static_cast<float>(clip.x + clip.w), y1 = static_cast<float>(clip.y + clip.h);
  const uint32_t end = first + count;
  for (uint32_t k = first; k + 2 < end; k += 3) {
    // These references stay valid through the loop because EmitSoftware appends to batchVertices_,
    // not vertices_.
    const Vertex& a = vertices_[indices_[k]];
    const Vertex& b = vertices_[indices_[k + 1]];
    const Vertex& c = vertices_[indices_[k + 2]];
    float minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
    float miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
    // Triangles that merely touch the rectangle's border are dropped too, as they cover no area in
    // it.
    if (maxx <= x0 || minx >= x1 || maxy <= y0 || miny >= y1) continue;
    if (minx >= x0 && maxx <= x1 && miny >= y0 && maxy <= y1) {
      EmitSoftware(a, b, c, 0);
      continue;
    }
    // Each cut adds at most one corner to a convex polygon, so four cuts of a triangle give at
    // most 7. The cuts alternate between the two arrays and end in p.
    Vertex p[9] = {a, b, c}, t[9];
    int n = 3;
    n = ClipEdge(p, n, t, 0, x0, false);
    n = ClipEdge(t, n, p, 0, x1, true);
    n = ClipEdge(p, n, t, 1, y0, false);
    n = ClipEdge(t, n, p, 1, y1, true);
    if (n < 3) continue;
    for (int i = 1; i + 1 < n; ++i) EmitSoftware(p[0], p[i], p[i + 1], 0);
  }
}

void DrawList::EmitSoftware(const Vertex& a, const Vertex& b, const Vertex& c, int depth) {
  // SDL's software triangle filler interpolates texel coordinates in 32-bit
  // integers scaled by the triangle's area, which overflows for big triangles on
  // big atlas pages (they sample other pictures). Smaller triangles stay exact.
  constexpr float kMaxSide = 192;
  float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
  float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
  // Each split halves both sides: a triangle 400 wide goes to 200, then 100, giving 16 pieces. The
  // depth limit bounds the recursion, and at depth 8 a triangle is emitted whatever its size.
  if ((w > kMaxSide || h > kMaxSide) && depth < 8) {
    Vertex ab = Mix(a, b, 0.5f), bc = Mix(b, c, 0.5f), ca = Mix(c, a, 0.5f);
    EmitSoftware(a, ab, ca, depth + 1);
    EmitSoftware(ab, b, bc, depth + 1);
    EmitSoftware(ca, bc, c, depth + 1);
    EmitSoftware(ab, bc, ca, depth + 1);
    return;
  }
  int base = static_cast<int>(batchVertices_.size());
  batchVertices_.push_back(a);
  batchVertices_.push_back(b);
  batchVertices_.push_back(c);
  batch_.push_back(base);
  batch_.push_back(base + 1);
  batch_.push_back(base + 2);
}

void DrawList::Submit(RenderDevice& device, const PixelRect* baseClip) {
  batch_.clear();
  // SDL's software renderer misbehaves on geometry far outside its target, reads
  // the texel at u * width unclamped, and copies quads it takes for upright
  // rectangles as blits (mirrored ones not at all). So: cut triangles to the
  // target, keep coordinates inside the last texel, and share no vertices
  // between triangles, which keeps every triangle on its rasteriser.
  CloseLast();
  // Returns before the device is touched. A texture used by several items is added once for each.
  if (gCollect) {
    for (const Item& it : items_)
      if (it.texture && it.indexCount) gCollect->push_back(it.texture);
    return;
  }
  // Pictures not decoded yet are decoded together, each on its own core.
  decode_.clear();
  for (const Item& it : items_)
    if (it.texture && it.indexCount && it.texture->NeedsDecode(device)) decode_.push_back(it.texture);
  if (!decode_.empty()) Texture::DecodeAll(decode_, [&device](Texture& t) { t.Gpu(device); });
  software_ = device.software();
  const PixelRect target{0, 0, device.width(), device.height()};
  batchVertices_.clear();
  if (software_) {
    for (const Item& it : items_) {
      if (!it.texture || it.indexCount == 0) continue;
      float w = static_cast<float>(std::max(1, it.texture->width()));
      float h = static_cast<float>(std::max(1, it.texture->height()));
      // Half a texel short of the edge: at width 64, umax is 63.5 / 64, so u * width gives 63.5
      // and lands in texel 63.
      float umax = (w - 0.5f) / w, vmax = (h - 0.5f) / h;
      for (uint32_t k = it.firstIndex; k < it.firstIndex + it.indexCount; ++k) {
        Vertex& v = vertices_[indices_[k]];
        v.u = std::clamp(v.u, 0.0f, umax);
        v.v = std::clamp(v.v, 0.0f, vmax);
      }
    }
  }
  Texture* current = nullptr;
  // Neither -1 (no clip) nor a valid index, so the first item always applies its clip.
  int currentClip = -2;
  bool blending = true;
  bool hidden = false;  // the current clip is empty: its items draw nothing
  auto applyClip = [&](int clip) {
    if (clip < 0) {
      device.SetClip(baseClip);
      hidden = baseClip && (baseClip->w <= 0 || baseClip->h <= 0);
      return;
    }
    PixelRect r = clips_[clip];
    if (baseClip) {
      int x0 = std::max(r.x, baseClip->x), y0 = std::max(r.y, baseClip->y);
      int x1 = std::min(r.x + r.w, baseClip->x + baseClip->w), y1 = std::min(r.y + r.h, baseClip->y + baseClip->h);
      // Rectangles that do not meet give a negative size: spans 0..10 and 20..30 yield x0 = 20, x1
      // = 10 and w = -10, which sets hidden.
      r = {x0, y0, x1 - x0, y1 - y0};
    }
    hidden = r.w <= 0 || r.h <= 0;
    if (!hidden) device.SetClip(&r);
  };
  // Adds indices [first, first + count) of `it`, drawn with or without blending.
  auto add = [&](const Item& it, Texture* texture, uint32_t first, uint32_t count, bool blend) {
    // Leaving before the state check keeps an empty part from ending the current batch.
    if (count == 0) return;
    if (texture != current || it.clip != currentClip || blend != blending) {
      // The pending triangles belong to the old clip, so they must go out before applyClip changes
      // it.
      Flush(device, current, blending);
      if (it.clip != currentClip) {
        applyClip(it.clip);
        currentClip = it.clip;
      }
      current = texture;
      blending = blend;
    }
    if (hidden) return;
    if (software_) {
      PixelRect c = it.clip >= 0 ? clips_[it.clip] : target;
      if (it.clip >= 0 || baseClip) {
        PixelRect b = baseClip ? *baseClip : target;
        if (it.clip >= 0) {
          int ax0 = std::max(c.x, b.x), ay0 = std::max(c.y, b.y);
          int ax1 = std::min(c.x + c.w, b.x + b.w), ay1 = std::min(c.y + c.h, b.y + b.h);
          c = {ax0, ay0, ax1 - ax0, ay1 - ay0};
        } else {
          c = b;
        }
      }
      // Keeps the cut inside the target even where the clip or viewport reaches past it.
      int tx0 = std::max(c.x, 0), ty0 = std::max(c.y, 0);
      int tx1 = std::min(c.x + c.w, target.w), ty1 = std::min(c.y + c.h, target.h);
      if (tx1 > tx0 && ty1 > ty0) AddClipped(first, count, {tx0, ty0, tx1 - tx0, ty1 - ty0});
      return;
    }
    // Shifts list indices to batch indices. With firstVertex 40 and 12 vertices already batched,
    // base is -28, so index 41 becomes 13. An item's triangles must therefore use only its own
    // vertices.
    int base = static_cast<int>(batchVertices_.size()) - static_cast<int>(it.firstVertex);
    batchVertices_.insert(batchVertices_.end(), vertices_.begin() + it.firstVertex, vertices_.begin() + it.vertexEnd);
    for (uint32_t k = first; k < first + count; ++k) batch_.push_back(indices_[k] + base);
  };
  for (const Item& it : items_) {
    if (it.indexCount == 0) continue;
    // An item's opaque and blended parts do not overlap: the part in the current mode goes
    // first, so consecutive items of one picture keep sharing batches.
    const uint32_t blended = it.indexCount - it.opaqueCount - it.flatCount;
    if (blending || it.opaqueCount == 0) {
      add(it, it.texture, it.firstIndex, blended, true);
      add(it, it.texture, it.firstIndex + blended, it.opaqueCount, false);
    } else {
      add(it, it.texture, it.firstIndex + blended, it.opaqueCount, false);
      add(it, it.texture, it.firstIndex, blended, true);
    }
    add(it, nullptr, it.firstIndex + blended + it.opaqueCount, it.flatCount, false);
  }
  Flush(device, current, blending);
  // Puts the viewport clip back, so the last item's own clip does not carry over to later drawing.
  device.SetClip(baseClip);
}

}  // namespace engine
