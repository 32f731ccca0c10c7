/*
 * Builds one Box2D circle in body coordinates from the radius and offset, and hashes the radius so
 * that a change is noticed.
 */
#include "engine/physics/circle_collider2d.h"

#include "engine/object/registry.h"
#include "engine/physics/shape_geometry.h"

#include <box2d/b2_circle_shape.h>

#include <cmath>

namespace engine {

CD_REGISTER_COMPONENT(CircleCollider2D, "CircleCollider2D") {
  r.Base<Collider>();
  r.Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::BuildShapes(const Affine& toBody, ShapeList& out) const {
  // Radius 0.5 under scale (2, 3) gives 1.5; a negative radius counts as positive.
  float r = std::fabs(radius) * shapes::MaxAxisScale(toBody);
  // A circle less than kWeld across gets no shape.
  if (r < shapes::kWeld * 0.5f) return;
  auto circle = std::make_unique<b2CircleShape>();
  Vec2 c = toBody.Apply(offset);
  circle->m_p.Set(c.x, c.y);
  circle->m_radius = r;
  out.shapes.push_back(std::move(circle));
}

void CircleCollider2D::AddShapeKey(ShapeKey& key) const { key.Add(radius); }

}  // namespace engine
