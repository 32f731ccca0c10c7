/*
 * Measures and cleans up plane outlines and turns them into Box2D polygons. MakeConvexShape welds
 * and hulls its points, then checks corner count and area before Box2D sees them. Triangulate
 * merges close corners and then cuts the outline into triangles, while IsConvex tells whether an
 * outline has no inward corner. The functions work on plain point lists and keep no state between
 * calls.
 */
#include "engine/physics/shape_geometry.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace engine::shapes {
namespace {

// Twice the signed area of triangle oab: positive when o, a, b run counter-clockwise, zero when
// they are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

bool Close(Vec2 a, Vec2 b) { return (a - b).LengthSquared() < kWeld * kWeld; }

// Inside or on the border of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

Affine RigidInverse(Vec2 p, float deg) {
  float r = deg * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  // [R^T, -R^T p]
  return {cs, -sn, sn, cs, -(cs * p.x + sn * p.y), -(-sn * p.x + cs * p.y)};
}

float MaxAxisScale(const Affine& m) {
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

bool Near(const Affine& x, const Affine& y) {
  // The tolerance is absolute near zero and relative for large values: about 0.00001 around 0,
  // about 0.01 around 1000.
  auto near = [](float u, float v) { return std::fabs(u - v) <= 1e-5f * (1.0f + std::max(std::fabs(u), std::fabs(v))); };
  return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) &&
         near(x.ty, y.ty);
}

float SignedArea(const std::vector<Vec2>& poly) {
  double s = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % n];
    s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(s * 0.5);
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
  // The chain below needs its points from left to right, ties from bottom to top.
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> welded;
  // Compares with all kept points, not just the last: sorting by x can put (0.001, 1) between (0,
  // 0) and (0.002, 0).
  for (Vec2 p : pts)
    if (std::none_of(welded.begin(), welded.end(), [&](Vec2 q) { return Close(p, q); })) welded.push_back(p);
  if (welded.size() < 3) return welded;
  // Andrew's monotone chain; non-positive turns (collinear points) are dropped.
  std::vector<Vec2> h(welded.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < welded.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], welded[i]) <= 0) --k;
    h[k++] = welded[i];
  }
  // The way back builds the upper side; t stops its pops from eating into the finished lower side.
  for (size_t i = welded.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], welded[i]) <= 0) --k;
    h[k++] = welded[i];
  }
  // The way back ends on the starting point, so that repeat is cut off. Points all in line leave
  // two, which MakeConvexShape rejects.
  h.resize(k > 0 ? k - 1 : 0);
  return h;
}

bool IsConvex(const std::vector<Vec2>& poly) {
  size_t n = poly.size();
  if (n < 3) return false;
  float area = SignedArea(poly);
  if (std::fabs(area) < kMinArea) return false;
  float sign = area > 0 ? 1.0f : -1.0f;
  double turning = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % n], c = poly[(i + 2) % n];
    Vec2 e1 = b - a, e2 = c - b;
    if (Vec2::Cross(e1, e2) * sign < -1e-7f) return false;
    // The outer angles of a simple convex outline add up to one full turn; a five-pointed star
    // makes 5 x 144 = 720 degrees.
    turning += std::atan2(Vec2::Cross(e1, e2), Vec2::Dot(e1, e2));
  }
  // A star turns the same way at every corner too, but twice around.
  return std::fabs(std::fabs(turning) - 2 * kPi) < 0.01;
}

std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& poly) {
  std::vector<Vec2> ring = MergeClosePoints(poly, true);
  // The ear test below takes a positive cross product as an outward corner, which holds only
  // counter-clockwise.
  if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  // Collinear corners are never ears and only get in the way.
  for (bool dropped = true; dropped && ring.size() > 3;) {
    dropped = false;
    for (size_t i = 0; i < ring.size() && ring.size() > 3; ++i) {
      size_t n = ring.size();
      Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (std::fabs(Cross(a, b, c)) < 1e-9f) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        // The erase moves the next corner into place i and the loop steps past it, so another pass
        // is needed.
        dropped = true;
      }
    }
  }
  std::vector<std::array<Vec2, 3>> tris;
  if (ring.size() < 3) return tris;
  while (ring.size() > 3) {
    size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;  // reflex
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        if (InTriangle(ring[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      tris.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // Triangles already cut are discarded too, so the caller gets a full cover or nothing.
    if (!clipped) return {};  // self-intersecting
  }
  if (Cross(ring[0], ring[1], ring[2]) <= 0) return {};
  tris.push_back({ring[0], ring[1], ring[2]});
  return tris;
}

std::vector<Vec2> MergeClosePoints(const std::vector<Vec2>& pts, bool loop) {
  std::vector<Vec2> out;
  out.reserve(pts.size());
  // Measured from the last kept point, so slow drift is not swallowed: of x = 0, 0.003, 0.006 the
  // first and last stay.
  for (Vec2 p : pts)
    if (out.empty() || !Close(p, out.back())) out.push_back(p);
  if (loop)
    while (out.size() > 1 && Close(out.back(), out.front())) out.pop_back();
  return out;
}

bool MakeConvexShape(const std::vector<Vec2>& pts, b2PolygonShape& out) {
  std::vector<Vec2> hull = ConvexHull(pts);
  // The upper bound also protects the fixed array v. On false, out is left untouched.
  if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  if (SignedArea(hull) < kMinArea) return false;
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < hull.size(); ++i) v[i].Set(hull[i].x, hull[i].y);
  out.Set(v, static_cast<int32>(hull.size()));
  return true;
}

}  // namespace engine::shapes
