/*
 * Turns the outline into Box2D polygon shapes in body space. An outline that is convex and small
 * enough becomes one shape; others become triangles, taken from the hull when triangulation
 * returns nothing. Each piece goes through AddConvex, which maps the points with toBody before
 * making the shape.
 */
#include "engine/physics/polygon_collider2d.h"

#include "engine/object/registry.h"
#include "engine/physics/shape_geometry.h"

#include <box2d/b2_polygon_shape.h>

namespace engine {

CD_REGISTER_COMPONENT(PolygonCollider2D, "PolygonCollider2D") {
  r.Base<Collider>();
  r.Field("points", &PolygonCollider2D::points);
}

namespace {

void AddConvex(const std::vector<Vec2>& pts, const Affine& toBody, ShapeList& out) {
  std::vector<Vec2> moved;
  moved.reserve(pts.size());
  for (Vec2 p : pts) moved.push_back(toBody.Apply(p));
  auto poly = std::make_unique<b2PolygonShape>();
  // A piece that cannot be made into a shape is dropped and the rest are kept, so a collider may
  // end up with fewer shapes than pieces, or none.
  if (shapes::MakeConvexShape(moved, *poly)) out.shapes.push_back(std::move(poly));
}

}  // namespace

void PolygonCollider2D::BuildShapes(const Affine& toBody, ShapeList& out) const {
  if (points.size() < 3) return;
  std::vector<Vec2> local;
  local.reserve(points.size());
  for (Vec2 p : points) local.push_back(p + offset);
  // Convexity survives any affine map, so it is decided in local coordinates.
  if (local.size() <= static_cast<size_t>(b2_maxPolygonVertices) && shapes::IsConvex(local)) {
    AddConvex(local, toBody, out);
    return;
  }
  auto tris = shapes::Triangulate(local);
  if (tris.empty()) {
    // Self-intersecting: the hull, as a fan when it has too many corners.
    std::vector<Vec2> hull = shapes::ConvexHull(local);
    if (hull.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
      AddConvex(hull, toBody, out);
      return;
    }
    // The fan shares corner 0: a hull of 10 corners gives 8 triangles, from (0, 1, 2) to (0, 8,
    // 9).
    for (size_t i = 1; i + 1 < hull.size(); ++i) tris.push_back({hull[0], hull[i], hull[i + 1]});
  }
  for (auto& t : tris) AddConvex({t[0], t[1], t[2]}, toBody, out);
}

void PolygonCollider2D::AddShapeKey(ShapeKey& key) const {
  key.Add(static_cast<float>(points.size()));
  for (Vec2 p : points) key.Add(p);
}

}  // namespace engine
