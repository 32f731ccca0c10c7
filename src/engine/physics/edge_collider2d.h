#pragma once
// A line of two-sided segments: solid from both sides, but a body sliding
// along it may catch on the joints (prefer ChainCollider2D for ground).
#include "engine/physics/collider.h"

namespace engine {

class EdgeCollider2D : public Collider {
 public:
  /// Vertices in local units (offset added); at least two. Empty by default.
  std::vector<Vec2> points;
  /// Adds a segment from the last point back to the first.
  bool loop = false;

 protected:
  void BuildShapes(const Affine& toBody, ShapeList& out) const override;
  void AddShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
