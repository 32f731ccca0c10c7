#pragma once
// An axis-aligned box in the object's local coordinates (rotated and scaled with it).
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider2D : public Collider {
 public:
  /// Full width and height in local units.
  Vec2 size{1, 1};

 protected:
  void BuildShapes(const Affine& toBody, ShapeList& out) const override;
  void AddShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
