#pragma once
// Cutting a rectangle into convex shards, the geometry behind SpriteFracture.
//
// Design notes. Shards come from repeated straight cuts: the largest piece is
// split by a line roughly across its longest extent, through a point near its
// centroid. Every cut point is computed once and shared by both halves, so the
// shards tile the rectangle exactly (no gaps, no overlaps) and any count works,
// unlike a triangulation, whose triangle count is fixed by its point set.
// Cutting across the long axis near the centroid keeps shards chunky: each half
// of a convex piece cut through its centroid holds at least 4/9 of it.
#include "engine/core/math.h"
#include "engine/render/rect.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A small seeded generator (splitmix64): the same seed gives the same shards and burst.
class FractureRandom {
 public:
  explicit FractureRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  /// Uniform in [lo, hi].
  float Range(float lo, float hi);

 private:
  uint64_t state_;
};

/// The signed area of a polygon (positive when counter-clockwise).
float PolygonArea(const std::vector<Vec2>& poly);
/// The area centroid of a simple polygon (the vertex mean when degenerate).
Vec2 PolygonCentroid(const std::vector<Vec2>& poly);
/// True when `p` lies inside the convex counter-clockwise polygon, `tolerance` units
/// outside its edges included (a negative tolerance asks for strictly inside).
bool ConvexContains(const std::vector<Vec2>& poly, Vec2 p, float tolerance = 0);

/// `poly` without the corners that lie on the line through their neighbours
/// (within `eps`), such as those a neighbouring shard's cut adds to an edge.
std::vector<Vec2> DropCollinear(const std::vector<Vec2>& poly, float eps);

/// Cuts `rect` into `count` (at least 1) convex counter-clockwise polygons that
/// together cover it exactly, corner to corner: a corner of one polygon is never
/// inside an edge of another. Deterministic for a seed.
std::vector<std::vector<Vec2>> CutRect(const Rect& rect, int count, uint64_t seed);

}  // namespace engine
