/*
 * Turns a box's size and offset into one convex Box2D polygon in body coordinates, and hashes the
 * size so that a change rebuilds the fixture.
 */
#include "engine/physics/box_collider2d.h"

#include "engine/object/registry.h"
#include "engine/physics/shape_geometry.h"

#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace engine {

CD_REGISTER_COMPONENT(BoxCollider2D, "BoxCollider2D") {
  r.Base<Collider>();
  r.Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::BuildShapes(const Affine& toBody, ShapeList& out) const {
  // The sign of the size is dropped: (-2, 1) gives half extents 1 and 0.5, the same box as (2, 1).
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  std::vector<Vec2> corners{toBody.Apply(offset + Vec2{-hx, -hy}), toBody.Apply(offset + Vec2{hx, -hy}),
                            toBody.Apply(offset + Vec2{hx, hy}), toBody.Apply(offset + Vec2{-hx, hy})};
  auto poly = std::make_unique<b2PolygonShape>();
  if (shapes::MakeConvexShape(corners, *poly)) out.shapes.push_back(std::move(poly));
}

void BoxCollider2D::AddShapeKey(ShapeKey& key) const { key.Add(size); }

}  // namespace engine
