#include "engine/physics/chain_collider2d.h"

#include "engine/object/registry.h"
#include "engine/physics/shape_geometry.h"

#include <box2d/b2_chain_shape.h>

#include <algorithm>

namespace engine {

CD_REGISTER_COMPONENT(ChainCollider2D, "ChainCollider2D") {
  r.Base<Collider>();
  r.Field("points", &ChainCollider2D::points);
  r.Field("loop", &ChainCollider2D::loop);
}

void ChainCollider2D::BuildShapes(const Affine& toBody, ShapeList& out) const {
  std::vector<Vec2> moved;
  moved.reserve(points.size());
  for (Vec2 p : points) moved.push_back(toBody.Apply(p + offset));
  moved = shapes::MergeClosePoints(moved, loop);
  // A mirror swaps left and right; reversing keeps the solid side where the data put it.
  if (shapes::Determinant(toBody) < 0) std::reverse(moved.begin(), moved.end());
  std::vector<b2Vec2> v;
  v.reserve(moved.size());
  for (Vec2 p : moved) v.emplace_back(p.x, p.y);
  auto chain = std::make_unique<b2ChainShape>();
  if (loop) {
    if (v.size() < 3) return;
    chain->CreateLoop(v.data(), static_cast<int32>(v.size()));
  } else {
    if (v.size() < 2) return;
    // Ghost vertices straight on, so the ends behave like the middle.
    b2Vec2 prev = v[0] + (v[0] - v[1]);
    b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
    chain->CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
  }
  out.shapes.push_back(std::move(chain));
}

void ChainCollider2D::AddShapeKey(ShapeKey& key) const {
  key.Add(loop);
  key.Add(static_cast<float>(points.size()));
  for (Vec2 p : points) key.Add(p);
}

}  // namespace engine
