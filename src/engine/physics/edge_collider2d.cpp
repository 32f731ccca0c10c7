/*
 * Builds a separate two-sided Box2D edge between each two neighbouring points, after moving them
 * into body coordinates and merging close ones.
 */
#include "engine/physics/edge_collider2d.h"

#include "engine/object/registry.h"
#include "engine/physics/shape_geometry.h"

#include <box2d/b2_edge_shape.h>

namespace engine {

CD_REGISTER_COMPONENT(EdgeCollider2D, "EdgeCollider2D") {
  r.Base<Collider>();
  r.Field("points", &EdgeCollider2D::points);
  r.Field("loop", &EdgeCollider2D::loop);
}

void EdgeCollider2D::BuildShapes(const Affine& toBody, ShapeList& out) const {
  std::vector<Vec2> moved;
  moved.reserve(points.size());
  for (Vec2 p : points) moved.push_back(toBody.Apply(p + offset));
  moved = shapes::MergeClosePoints(moved, loop);
  size_t n = moved.size();
  // Four merged points give 3 edges, or 4 with loop, the last running from index 3 to (3 + 1) % 4
  // = 0. Two points give one edge even with loop; fewer give none.
  size_t segments = loop && n >= 3 ? n : (n >= 2 ? n - 1 : 0);
  for (size_t i = 0; i < segments; ++i) {
    Vec2 a = moved[i], b = moved[(i + 1) % n];
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
    out.shapes.push_back(std::move(edge));
  }
}

void EdgeCollider2D::AddShapeKey(ShapeKey& key) const {
  key.Add(loop);
  key.Add(static_cast<float>(points.size()));
  for (Vec2 p : points) key.Add(p);
}

}  // namespace engine
