#pragma once
// Rigidbody2D: puts its object under the physics simulation as one Box2D
// body. Colliders on the object and on its children (down to the next
// Rigidbody2D) are the body's shapes. World y is up, one unit is one metre,
// angles are degrees (Box2D's radians stay inside the module).
//
// Fields are data (scenes and prefabs set them). Writing a field directly
// takes effect at the next physics step; the Set... methods apply at once.
#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/field_codec.h"

class b2Body;

namespace engine {

struct BodyRecord;
class PhysicsWorld;

enum class BodyType {
  kDynamic = 0,    ///< moved by forces, gravity and contacts
  kKinematic = 1,  ///< moved by its velocity or transform only; pushes dynamic bodies
  kStatic = 2,     ///< does not move under the simulation
};

enum class ForceMode {
  kForce = 0,    ///< newtons, integrated over the next step: dv = F * dt / m
  kImpulse = 1,  ///< newton-seconds, applied at once: dv = J / m
};

class Rigidbody2D : public Component {
 public:
  BodyType bodyType = BodyType::kDynamic;
  /// Total mass in kilograms; the shapes' density is scaled so they add up to it. > 0.
  float mass = 1;
  /// Multiplies world gravity for this body.
  float gravityScale = 1;
  /// Linear damping, 1/s (Box2D's: v /= 1 + dt * drag each step).
  float linearDrag = 0;
  /// Angular damping, 1/s.
  float angularDrag = 0.05f;
  /// Keeps the body from rotating (the object may still be rotated by code).
  bool fixedRotation = false;
  /// Off: the body and its colliders leave the simulation and the queries.
  bool simulated = true;
  /// Continuous collision against dynamic bodies too (Box2D bullet); use for small fast bodies.
  bool continuous = false;
  /// Lets Box2D put the body to sleep when it rests. Off by default: game code often moves
  /// bodies by their transform, which should always be felt at once.
  bool canSleep = false;
  /// Velocity in m/s the body starts with when it enters the simulation.
  Vec2 startVelocity{};

  Rigidbody2D() = default;
  /// Copies the fields only; a clone gets a body of its own, at rest (or at startVelocity).
  Rigidbody2D(const Rigidbody2D&) = default;
  ~Rigidbody2D() override;

  /// Joins the simulation; the body is made at the next step, query or call that needs it.
  void OnEnable() override;
  /// Leaves it: the body goes at once (its contacts end with exit events) and its
  /// colliders fall back to a parent's body or to static bodies of their own.
  void OnDisable() override;

  // ---- type and settings (apply at once) ----
  /// Switches the body type at run time. Becoming kinematic or static stops the body.
  void SetBodyType(BodyType type);
  /// True for kinematic bodies.
  bool isKinematic() const { return bodyType == BodyType::kKinematic; }
  /// true: kinematic; false: dynamic.
  void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::kKinematic : BodyType::kDynamic); }
  /// Total mass in kilograms (> 0).
  void SetMass(float kg);
  /// Multiplier of world gravity (0 floats, negative rises).
  void SetGravityScale(float scale);
  /// Linear damping in 1/s (>= 0).
  void SetLinearDrag(float drag);
  /// Angular damping in 1/s (>= 0).
  void SetAngularDrag(float drag);
  /// Stops the simulation from rotating the body; zeroes its angular velocity.
  void SetFixedRotation(bool fixed);
  /// Same as SetFixedRotation.
  void SetFreezeRotation(bool freeze) { SetFixedRotation(freeze); }
  /// Takes the body out of (false) or back into (true) the simulation; leaving ends its contacts.
  void SetSimulated(bool on);
  /// Continuous collision against dynamic bodies too, so a small fast body cannot skip a thin one.
  void SetBullet(bool bullet);
  /// Lets Box2D put the body to sleep when it rests (a sleeping body wakes when touched or pushed).
  void SetCanSleep(bool can);

  // ---- motion ----
  /// Linear velocity of the body origin, m/s.
  Vec2 velocity() const;
  /// Sets the linear velocity in m/s (wakes the body; static bodies ignore it).
  void SetVelocity(Vec2 v);
  /// Angular velocity in degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  /// Sets the angular velocity in degrees per second (wakes the body; static bodies ignore it).
  void SetAngularVelocity(float degPerSecond);
  /// Adds a force (newtons, acting over the next step) or an impulse (N·s, now) at the
  /// centre of mass, in world axes. Ignored by kinematic and static bodies.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::kForce);
  /// As AddForce, with `force` in the body's own axes: the object's current world rotation
  /// (mirroring by scale is ignored).
  void AddRelativeForce(Vec2 force, ForceMode mode = ForceMode::kForce);
  /// As AddForce, applied at a world point (metres), which also spins the body.
  void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode mode = ForceMode::kForce);
  /// Torque in N·m (or angular impulse in N·m·s), counter-clockwise positive.
  void AddTorque(float torque, ForceMode mode = ForceMode::kForce);
  /// Kinematic bodies: moves to `worldPosition` over the next step, pushing what is in the
  /// way; its velocity is left as it was. Other types are teleported there at the next step.
  void MovePosition(Vec2 worldPosition);
  /// As MovePosition for the world rotation, in degrees.
  void MoveRotation(float worldDegrees);

  // ---- pose ----
  /// World position of the body origin in metres (the object's while not simulated).
  Vec2 position() const;
  /// World rotation in degrees.
  float rotation() const;
  /// Teleports body and object now, keeping the velocity.
  void SetPosition(Vec2 worldPosition);
  /// Teleports body and object to a world rotation in degrees, keeping the velocity.
  void SetRotation(float worldDegrees);

  // ---- sleep ----
  /// False while Box2D has the body asleep (only with canSleep) or while it does not exist.
  bool IsAwake() const;
  /// Wakes the body up.
  void WakeUp();
  /// Puts the body to sleep until something touches or pushes it.
  void Sleep();

  /// The Box2D body, or nullptr while none exists. Escape hatch for engine code; the
  /// engine keeps its fixtures, user data and transform in sync, so do not change those.
  b2Body* body() const;

 private:
  friend class PhysicsWorld;
  struct Fields {
    BodyType bodyType = BodyType::kDynamic;
    float mass = 1, gravityScale = 1, linearDrag = 0, angularDrag = 0.05f;
    bool fixedRotation = false, simulated = true, continuous = false, canSleep = false;
    bool operator==(const Fields&) const = default;
  };
  Fields CurrentFields() const;
  /// Builds the body if due and applies field changes; nullptr when it cannot exist now.
  b2Body* Ready();

  // Live physics state; a clone starts without any (copying only the fields above).
  struct Runtime {
    PhysicsWorld* physics = nullptr;
    BodyRecord* record = nullptr;
    Fields built;
    size_t index = 0;
    bool pending = false;
    bool hasVelocity = false;  // set while no body existed
    Vec2 velocity{};
    float angularVelocity = 0;  // degrees per second
    bool hasMove = false, hasMoveRotation = false;
    Vec2 moveTarget{};
    float moveRotation = 0;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  } rt_;
};

/// Body types load from "dynamic", "kinematic", "static" or their numbers 0, 1, 2.
template <>
struct FieldCodec<BodyType> : codec::Plain<BodyType> {
  /// Reads a name or number; anything else fails naming the field.
  static void Load(BodyType& v, const nlohmann::json& j, LoadContext& c);
  /// Writes the name.
  static nlohmann::json Save(const BodyType& v);
  /// The number, 0..2.
  static Variant Get(const BodyType& v) { return Variant(static_cast<int>(v)); }
  /// From a number 0..2; false otherwise.
  static bool Set(BodyType& v, const Variant& x);
};

}  // namespace engine
