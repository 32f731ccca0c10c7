#include "engine/render/fracture_cut.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

uint64_t FractureRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float FractureRandom::Range(float lo, float hi) {
  // 24 bits: exact in a float, so the ends are reachable and nothing overshoots.
  float t = static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
  return lo + (hi - lo) * t;
}

float PolygonArea(const std::vector<Vec2>& poly) {
  double a = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) a += Vec2::Cross(poly[i], poly[(i + 1) % n]);
  return static_cast<float>(a * 0.5);
}

Vec2 PolygonCentroid(const std::vector<Vec2>& poly) {
  if (poly.empty()) return {};
  // Relative to the first vertex, so large coordinates keep their precision.
  const Vec2 o = poly[0];
  double a = 0, cx = 0, cy = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    Vec2 p = poly[i] - o, q = poly[(i + 1) % n] - o;
    double c = Vec2::Cross(p, q);
    a += c;
    cx += (p.x + q.x) * c;
    cy += (p.y + q.y) * c;
  }
  if (std::fabs(a) < 1e-12) {
    Vec2 m{};
    for (Vec2 p : poly) m += p;
    return m / static_cast<float>(poly.size());
  }
  return {o.x + static_cast<float>(cx / (3 * a)), o.y + static_cast<float>(cy / (3 * a))};
}

bool ConvexContains(const std::vector<Vec2>& poly, Vec2 p, float tolerance) {
  if (poly.size() < 3) return false;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % n];
    Vec2 e = b - a;
    float len = e.Length();
    if (len <= 0) continue;
    // Distance of p to the left of edge a->b; inside is left for counter-clockwise outlines.
    if (Vec2::Cross(e, p - a) / len < -tolerance) return false;
  }
  return true;
}

std::vector<Vec2> DropCollinear(const std::vector<Vec2>& poly, float eps) {
  std::vector<Vec2> out;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 prev = poly[(i + n - 1) % n], v = poly[i], next = poly[(i + 1) % n];
    Vec2 e = next - prev;
    float len = e.Length();
    if (len > 0 && std::fabs(Vec2::Cross(e, v - prev)) / len <= eps) continue;
    out.push_back(v);
  }
  return out.size() >= 3 ? out : poly;
}

namespace {

using Poly = std::vector<Vec2>;

/// Splits convex `p` by the line through `q` along `dir`: `left` gets what lies to
/// its left. Crossing points are computed once and go to both halves, so the two
/// halves meet exactly.
void Split(const Poly& p, Vec2 q, Vec2 dir, float eps, Poly& left, Poly& right) {
  left.clear();
  right.clear();
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n];
    float sa = Vec2::Cross(dir, a - q), sb = Vec2::Cross(dir, b - q);
    // A vertex (almost) on the line belongs to both halves.
    if (std::fabs(sa) <= eps) sa = 0;
    if (std::fabs(sb) <= eps) sb = 0;
    if (sa >= 0) left.push_back(a);
    if (sa <= 0) right.push_back(a);
    if ((sa > 0 && sb < 0) || (sa < 0 && sb > 0)) {
      Vec2 x = a + (b - a) * (sa / (sa - sb));
      left.push_back(x);
      right.push_back(x);
    }
  }
}

/// The two vertices farthest apart: the piece's longest extent.
void Diameter(const Poly& p, Vec2& from, Vec2& to) {
  float best = -1;
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j) {
      float d = (p[j] - p[i]).LengthSquared();
      if (d > best) {
        best = d;
        from = p[i];
        to = p[j];
      }
    }
}

/// Adds `v` to `poly` as a corner where it lies inside one of its edges.
void InsertOnEdge(Poly& poly, Vec2 v, float eps) {
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % n];
    if (v == a || v == b) return;
    Vec2 e = b - a;
    float len2 = e.LengthSquared();
    if (len2 <= 0) continue;
    float t = Vec2::Dot(v - a, e) / len2;
    if (t <= 0 || t >= 1) continue;
    if (std::fabs(Vec2::Cross(e, v - a)) / std::sqrt(len2) > eps) continue;
    poly.insert(poly.begin() + static_cast<std::ptrdiff_t>(i) + 1, v);
    return;
  }
}

Vec2 Rotate(Vec2 v, float rad) {
  float c = std::cos(rad), s = std::sin(rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

std::vector<std::vector<Vec2>> CutRect(const Rect& rect, int count, uint64_t seed) {
  std::vector<Poly> out;
  out.push_back({{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}});
  if (!(rect.w > 0) || !(rect.h > 0)) return out;
  FractureRandom rng(seed);
  Poly left, right;
  while (static_cast<int>(out.size()) < count) {
    size_t pick = 0;
    for (size_t i = 1; i < out.size(); ++i)
      if (PolygonArea(out[i]) > PolygonArea(out[pick])) pick = i;
    const Poly& p = out[pick];
    const float area = PolygonArea(p);
    Vec2 a, b;
    Diameter(p, a, b);
    const float diameter = (b - a).Length();
    const Vec2 along = (b - a) / diameter;
    const Vec2 across{-along.y, along.x};
    const Vec2 center = PolygonCentroid(p);
    const float eps = diameter * 1e-5f;
    bool done = false;
    // A few random tries for a tilted, off-centre cut; halves under a quarter are slivers.
    for (int attempt = 0; attempt < 8 && !done; ++attempt) {
      Vec2 dir = Rotate(across, rng.Range(-0.6f, 0.6f));
      Vec2 q = center + along * (rng.Range(-0.15f, 0.15f) * diameter);
      Split(p, q, dir, eps, left, right);
      done = left.size() >= 3 && right.size() >= 3 && PolygonArea(left) >= 0.25f * area &&
             PolygonArea(right) >= 0.25f * area;
    }
    if (!done) Split(p, center, across, eps, left, right);  // straight through the centroid always divides
    if (left.size() < 3 || right.size() < 3) break;       // too small to cut any further
    // The cut's new corners lie on edges that neighbours share: give the neighbours
    // those corners too, so no corner ends on another shard's edge (a T-junction,
    // where rasterisers leave pinhole cracks).
    std::vector<Vec2> fresh;
    for (Vec2 v : left)
      if (std::find(p.begin(), p.end(), v) == p.end()) fresh.push_back(v);
    for (size_t i = 0; i < out.size(); ++i)
      if (i != pick)
        for (Vec2 v : fresh) InsertOnEdge(out[i], v, eps);
    out[pick] = left;
    out.push_back(right);
  }
  return out;
}

}  // namespace engine
