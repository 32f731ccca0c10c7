#pragma once
// Internal to the physics module: one Box2D body and what feeds it.
//
// Design notes. A body belongs to a Rigidbody2D, or is static. Colliders
// attach to the nearest active Rigidbody2D at or above their object, with
// their transform relative to it, so a body's children form one compound body.
// Colliders with no body above them go onto shared static bodies at the
// origin (Box2D walks every body several times per step, so thousands of
// static bodies cost more than thousands of fixtures on one), at most
// kGroundColliders colliders each: Box2D finds a fixture to destroy by
// walking its body's list, so one body for all would make clearing a level
// of 64,000 coins quadratic. The first time
// such a collider's object moves, it gets a static body of its own (one per
// object, `staticKey`) that follows the object from then on, rather than
// rebuilding shared fixtures on every move.
//
// Transforms are kept in sync by comparison rather than dirty flags: the core
// transform has no change notification, and comparing one pose per body per
// step costs far less than the step itself. `syncedPosition`/`syncedRotation`
// hold the object's pose as the physics last saw it (read back after writing),
// so any other change is a move by game code: a teleport for dynamic and
// static bodies, and for kinematic bodies a velocity that reaches the new pose
// in one step (platforms then carry what stands on them).
#include "engine/core/math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class b2Body;

namespace engine {

class Collider;
class Object;
class Rigidbody2D;

/// A hash of the object's local transforms up to its root (and of the parents
/// themselves): equal values mean an unchanged world transform.
uint64_t TransformSignature(const Object& o);

struct BodyRecord {
  b2Body* body = nullptr;
  /// Null for the static body of an object that has colliders only.
  Rigidbody2D* rigidbody = nullptr;
  /// The object whose transform drives the body.
  Object* owner = nullptr;
  std::vector<Collider*> colliders;
  size_t index = 0;  // position in PhysicsWorld::bodies_ (grounds_ for a ground body)
  /// One of the shared static bodies of colliders that never moved.
  bool ground = false;

  Vec2 syncedPosition{};
  float syncedRotation = 0;  // degrees
  /// The owner's world matrix and rotation (degrees), taken during the current sync pass.
  Affine ownerMatrix{};
  float ownerRotation = 0;
  /// TransformSignature of the owner when ownerMatrix was taken: the same value
  /// means the same pose, found without trigonometry.
  bool cacheValid = false;
  uint64_t signature = 0;
  /// ownerMatrix was taken anew in this sync pass.
  bool frameChanged = true;
  /// Key of this record among the static bodies (the owner's life token), else null.
  const void* staticKey = nullptr;

  // A kinematic body driven to a pose for one step; its own velocity is restored after.
  bool driven = false;
  Vec2 savedVelocity{};
  float savedAngularVelocity = 0;  // rad/s

  bool massDirty = false;
};

}  // namespace engine
