#pragma once
// What a solid contact tells each of the two objects involved. Event data is
// transient: the pointers are valid during the callback only.
#include "engine/core/math.h"

namespace engine {

class Collider;
class Object;

struct Collision {
  /// The other object's collider that touched (the incoming one).
  Collider* collider = nullptr;
  /// The object that owns `collider`.
  Object* other = nullptr;
  /// Unit contact normal pointing from the other collider towards this one
  /// (a body landing on flat ground hears (0, 1)). Zero on exit.
  Vec2 normal{};
  /// World contact point in metres (mean of the manifold points). Zero on exit and for edges without points.
  Vec2 point{};
  /// Velocity of the other body minus this one's at the contact point, in m/s, when the contact began.
  Vec2 relativeVelocity{};
  /// This object's own collider in the contact.
  Collider* ownCollider = nullptr;
};

}  // namespace engine
