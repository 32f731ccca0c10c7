/*
 * Builds a textured strip along a list of points and reports the world rectangle used for it. Draw
 * places two vertices per point, one on either side of the line, and joins each pair to the one
 * before with two triangles. Points go through the object's matrix unless they are already in
 * world space, but widths are applied after that, so they are world units and the object's scale
 * does not thicken the strip.
 */
#include "engine/render/line_renderer.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"

#include <algorithm>

namespace engine {

CD_REGISTER_COMPONENT(LineRenderer, "LineRenderer") {
  r.Base<Renderer>();
  r.Field("positions", &LineRenderer::positions);
  r.Field("startWidth", &LineRenderer::startWidth);
  r.Field("endWidth", &LineRenderer::endWidth);
  r.Field("startColor", &LineRenderer::startColor);
  r.Field("endColor", &LineRenderer::endColor);
  r.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  r.Field("loop", &LineRenderer::loop);
  r.Field("sprite", &LineRenderer::sprite);
}

Rect LineRenderer::bounds() const {
  Rect b = EmptyBounds();
  Affine m = useWorldSpace ? Affine{} : object().WorldMatrix();
  for (Vec2 p : positions) Encapsulate(b, m.Apply(p));
  // Returned unpadded, because padding could make the negative width that marks an empty rect
  // positive: -1 + 2 * 1 = 1.
  if (b.w < 0) return b;  // no geometry
  float pad = std::max(startWidth, endWidth) * 0.5f;
  return {b.x - pad, b.y - pad, b.w + 2 * pad, b.h + 2 * pad};
}

void LineRenderer::Draw(DrawList& list, const CameraView& view) {
  size_t n = positions.size();
  if (n < 2) return;
  Affine toWorld = useWorldSpace ? Affine{} : object().WorldMatrix();
  const Sprite* s = sprite.get();
  BeginItem(list, s ? s->texture.get() : nullptr);
  UvRect uv = s ? UvRect::Of(*s) : UvRect{};
  // A loop visits the first point again as its last: 3 points give count 4 with t = 0, 1/3, 2/3,
  // 1. The repeat needs its own vertices, since it carries the end width, colour and u.
  size_t count = loop ? n + 1 : n;
  auto at = [&](size_t i) { return toWorld.Apply(positions[i % n]); };
  int prevA = -1, prevB = -1;
  for (size_t i = 0; i < count; ++i) {
    float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    Vec2 p = at(i);
    // The normal at a joint bisects its two segments; the miter is limited so sharp turns stay bounded.
    Vec2 dIn = i > 0 ? (p - at(i - 1)).Normalized() : Vec2{};
    Vec2 dOut = i + 1 < count ? (at(i + 1) - p).Normalized() : Vec2{};
    if (loop && i == 0) dIn = (p - at(n - 1)).Normalized();
    if (loop && i + 1 == count) dOut = (at(1) - p).Normalized();
    Vec2 d = (dIn + dOut).Normalized();
    // On a full reversal the two directions cancel out, (1, 0) + (-1, 0), so one segment's
    // direction is used instead.
    if (d.LengthSquared() < 1e-12f) d = dOut.LengthSquared() > 0 ? dOut : dIn;
    Vec2 normal{-d.y, d.x};
    float half = Lerp(startWidth, endWidth, t) * 0.5f;
    Vec2 segN = dOut.LengthSquared() > 0 ? Vec2{-dOut.y, dOut.x} : Vec2{-dIn.y, dIn.x};
    // Dividing by the cosine of half the turn keeps the strip's width constant through a joint: a
    // 90 degree turn gives 0.707, so the offset grows 1.41 times. The floor of 0.5 is reached at
    // 120 degrees and caps it at twice the half-width.
    float cosHalf = std::max(0.5f, std::abs(Vec2::Dot(normal, segN)));
    Vec2 off = normal * (half / cosHalf);
    Color32 c = Color32::From(Color::Lerp(startColor, endColor, t));
    Vec2 pa = view.worldToPixel.Apply(p + off), pb = view.worldToPixel.Apply(p - off);
    float u = uv.u0 + (uv.u1 - uv.u0) * t;
    int a = list.AddVertex(pa.x, pa.y, c, u, uv.v0);
    int b = list.AddVertex(pb.x, pb.y, c, u, uv.v1);
    if (prevA >= 0) {
      list.AddTriangle(prevA, prevB, b);
      list.AddTriangle(prevA, b, a);
    }
    prevA = a;
    prevB = b;
  }
}

}  // namespace engine
