#pragma once
// Axis-aligned rectangles in world or canvas units (y up) and in pixels.
#include "engine/core/math.h"
#include "engine/object/field_codec.h"

#include <algorithm>
#include <cstdint>

namespace engine {

/// A rectangle from (x, y) with width w and height h; y up unless stated.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
  static constexpr Rect MinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
  constexpr float xMax() const { return x + w; }
  constexpr float yMax() const { return y + h; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + w, y + h}; }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr Vec2 size() const { return {w, h}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool Overlaps(const Rect& o) const {
    return x <= o.x + o.w && o.x <= x + w && y <= o.y + o.h && o.y <= y + h;
  }
  constexpr bool operator==(const Rect&) const = default;
};

/// Grows `r` to hold `p` (an empty rect with w < 0 takes p as its first point).
inline void Encapsulate(Rect& r, Vec2 p) {
  if (r.w < 0) { r = {p.x, p.y, 0, 0}; return; }
  float x0 = std::min(r.x, p.x), y0 = std::min(r.y, p.y);
  float x1 = std::max(r.xMax(), p.x), y1 = std::max(r.yMax(), p.y);
  r = {x0, y0, x1 - x0, y1 - y0};
}
/// An empty rect for Encapsulate.
constexpr Rect EmptyBounds() { return {0, 0, -1, -1}; }

/// Pixel rectangle, y down from the top-left of the output.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

/// 8-bit colour as sent to the GPU.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 From(Color c) {
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  constexpr bool operator==(const Color32&) const = default;
};

/// Channel-wise product (a tint applied to a colour).
constexpr Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Scene data: [x, y, w, h].
template <>
struct FieldCodec<Rect> : codec::Plain<Rect> {
  static void Load(Rect& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_array() || j.size() != 4) c.Fail("expected [x, y, w, h]");
    for (auto& e : j)
      if (!e.is_number()) c.Fail("expected [x, y, w, h]");
    v = {codec::Float(j[0], c), codec::Float(j[1], c), codec::Float(j[2], c), codec::Float(j[3], c)};
  }
  static nlohmann::json Save(const Rect& v) { return {v.x, v.y, v.w, v.h}; }
  static Variant Get(const Rect&) { return {}; }
  static bool Set(Rect&, const Variant&) { return false; }
};

}  // namespace engine
