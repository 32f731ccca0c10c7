#pragma once
// A solid simple polygon of any winding. Convex polygons of up to eight points
// are one Box2D shape; others are cut into triangles (ear clipping), and a
// self-intersecting outline falls back to its convex hull.
#include "engine/physics/collider.h"

namespace engine {

class PolygonCollider2D : public Collider {
 public:
  /// Outline in local units (offset added); at least three points.
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

 protected:
  void BuildShapes(const Affine& toBody, ShapeList& out) const override;
  void AddShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
