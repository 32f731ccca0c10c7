#pragma once
// Collider: the base of every 2D collision shape. A collider attaches to the
// nearest active Rigidbody2D at or above its object (with its transform
// relative to that body) or, without one, to a static body of its own object.
// The object's scale, and its parents', apply to the shape; its layer decides
// what it collides with and which queries see it.
//
// Fields are data; changes (and changes of the object's transform relative to
// its body, or of its layer) are picked up at the next physics step. Enabling
// and disabling take effect at once: disabling ends the collider's overlaps
// with exit events, delivered right away (or after the callback in progress).
#include "engine/core/math.h"
#include "engine/object/component.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

class b2Fixture;
class b2Shape;

namespace engine {

struct BodyRecord;
class PhysicsWorld;
class Rigidbody2D;

/// Box2D shapes in body coordinates, as a collider describes itself.
struct ShapeList {
  std::vector<std::unique_ptr<b2Shape>> shapes;
};

/// A running hash of a collider's parameters: a changed value rebuilds its fixtures.
/// Each step is a bijection of the running value, so changing any one input always
/// changes the result; it is checked every physics step, so it must be cheap.
class ShapeKey {
 public:
  void Add(float v) { h_ = std::rotl(h_, 7) ^ std::bit_cast<uint32_t>(v); }
  void Add(Vec2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(bool b) { Add(b ? 1.0f : 0.0f); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0x9E3779B97F4A7C15ull;
};

class Collider : public Component {
 public:
  Collider() = default;
  /// Copies the fields only; a clone builds its own fixtures.
  Collider(const Collider&) = default;
  ~Collider() override;

  /// A trigger reports overlaps (OnTriggerEnter/Exit) and is never pushed or pushes.
  bool isTrigger = false;
  /// Shape offset in the object's local coordinates (scaled with the object).
  Vec2 offset{};
  /// Relative density; the body's mass is shared out by it. Triggers carry no mass.
  float density = 1;
  /// Coulomb friction, usually 0..1 (Box2D mixes two as sqrt(a * b)).
  float friction = 0.4f;
  /// Restitution 0..1 (Box2D keeps the larger of two); applies above 1 m/s of approach.
  float bounciness = 0;

  /// Joins the simulation; the fixtures are built at the next step or query.
  void OnEnable() override;
  /// Leaves it: the fixtures go at once and overlaps end with exit events.
  void OnDisable() override;

  /// The body this collider is attached to; nullptr for colliders without a Rigidbody2D.
  Rigidbody2D* attachedRigidbody() const;
  /// True when the world point (metres) lies inside the shape. Edges and chains contain nothing.
  bool OverlapPoint(Vec2 worldPoint) const;
  /// The owning object's layer, 0..31.
  int layer() const;
  /// The Box2D fixtures made for this collider (empty until built). Do not change them.
  const std::vector<b2Fixture*>& fixtures() const { return rt_.fixtures; }

 protected:
  /// Appends Box2D shapes in body coordinates; `toBody` maps the object's local
  /// coordinates into the body's. Degenerate pieces are left out.
  virtual void BuildShapes(const Affine& toBody, ShapeList& out) const = 0;
  /// Adds every shape parameter to `key`, so that a change rebuilds the fixtures.
  virtual void AddShapeKey(ShapeKey& key) const = 0;

 private:
  friend class PhysicsWorld;
  uint64_t Key() const;

  // Live physics state; a clone starts without any.
  struct Runtime {
    PhysicsWorld* physics = nullptr;
    BodyRecord* record = nullptr;
    std::vector<b2Fixture*> fixtures;
    uint64_t builtKey = 0;
    Affine builtToBody{};
    int builtLayer = -1;
    uint64_t signature = 0;  // TransformSignature of a collider on another object than its body's
    bool signatureValid = false;
    size_t index = 0;
    bool pending = false;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  } rt_;
};

}  // namespace engine
