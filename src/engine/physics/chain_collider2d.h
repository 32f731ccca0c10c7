#pragma once
// A Box2D chain: connected one-sided segments that bodies slide along without
// catching on the joints (ground outlines). The solid side is on the LEFT of
// the direction of travel, and only bodies on the right side collide: a
// counter-clockwise loop is solid inside, a clockwise loop (a hole) solid
// outside, and an open ground line listed from right to left is walkable from
// above. Mirroring by a negative scale keeps the solid side. Ray casts hit a
// chain from both sides (Box2D 2.4 casts against its edges two-sided), with
// the normal facing the ray. For lines solid from both sides use EdgeCollider2D.
#include "engine/physics/collider.h"

namespace engine {

class ChainCollider2D : public Collider {
 public:
  /// Vertices in local units (offset added); consecutive points closer than 5 mm are merged.
  /// Empty by default: no shape until points are given.
  std::vector<Vec2> points;
  /// Closes the chain from the last point back to the first (needs three points).
  bool loop = false;

 protected:
  void BuildShapes(const Affine& toBody, ShapeList& out) const override;
  void AddShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
