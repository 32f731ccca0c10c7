#pragma once
// Internal to the physics module: the plane geometry that turns collider data
// into shapes Box2D accepts. Box2D asserts on degenerate input (welded
// points, zero area, more than eight vertices), so everything is checked here
// first and bad pieces are dropped rather than handed over.
#include "engine/core/math.h"

#include <array>
#include <vector>

class b2PolygonShape;

namespace engine::shapes {

/// Points closer than this (metres) are one point: Box2D's linear slop.
constexpr float kWeld = 0.005f;
/// Smallest polygon area kept, m².
constexpr float kMinArea = 1e-5f;

/// Inverse of the rigid motion (rotation by `deg`, then translation by `p`).
Affine RigidInverse(Vec2 p, float deg);
inline float Determinant(const Affine& m) { return m.a * m.d - m.b * m.c; }
/// Length of the longer of the two transformed unit axes.
float MaxAxisScale(const Affine& m);
/// True when the two transforms agree within a small tolerance.
bool Near(const Affine& x, const Affine& y);
/// Signed area, m² (counter-clockwise positive).
float SignedArea(const std::vector<Vec2>& poly);
/// Counter-clockwise convex hull with welded and collinear points removed.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts);
/// True for a simple convex outline of either winding (collinear points allowed).
bool IsConvex(const std::vector<Vec2>& poly);
/// Triangles of a simple polygon of either winding (ear clipping), counter-clockwise;
/// empty when the outline intersects itself.
std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& poly);
/// Drops points within kWeld of the previous kept one (and, for loops, of the first).
std::vector<Vec2> MergeClosePoints(const std::vector<Vec2>& pts, bool loop);
/// Makes `out` the convex hull of `pts`; false when it is degenerate or has more than eight vertices.
bool MakeConvexShape(const std::vector<Vec2>& pts, b2PolygonShape& out);

}  // namespace engine::shapes
