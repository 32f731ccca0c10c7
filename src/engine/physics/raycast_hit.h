#pragma once
// The result of a ray cast. The pointers stay valid until the collider or its
// object is destroyed; keep a Handle to hold on to them across frames.
#include "engine/core/math.h"

namespace engine {

class Collider;
class Object;
class Rigidbody2D;

struct RaycastHit {
  /// The collider hit; nullptr when the ray hit nothing.
  Collider* collider = nullptr;
  /// The object that owns `collider` (for a child collider, that child).
  Object* object = nullptr;
  /// The body the collider is attached to; nullptr for colliders without one.
  Rigidbody2D* rigidbody = nullptr;
  /// World point where the ray entered the collider, in metres (the origin when it started inside).
  Vec2 point{};
  /// Unit surface normal at `point` (minus the ray direction when the ray started inside).
  Vec2 normal{};
  /// Metres from the origin to `point`.
  float distance = 0;
  /// `distance` divided by the ray's length (the clamped length for unbounded rays).
  float fraction = 0;
  /// True when something was hit.
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
