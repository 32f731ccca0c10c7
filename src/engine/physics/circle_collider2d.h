#pragma once
// A circle; under non-uniform scale its radius follows the larger axis.
#include "engine/physics/collider.h"

namespace engine {

class CircleCollider2D : public Collider {
 public:
  /// Radius in local units.
  float radius = 0.5f;

 protected:
  void BuildShapes(const Affine& toBody, ShapeList& out) const override;
  void AddShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
