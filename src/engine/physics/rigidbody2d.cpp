/*
 * Keeps a component's public fields and its Box2D body in step. The fields hold the wanted state;
 * most setters store a value and call Ready, which has PhysicsWorld build the body if due and push
 * pending changes, so that forces and velocities act on an up-to-date body. Getters only look at
 * the body that exists and otherwise answer from stored values or the object's transform. While
 * there is no body, velocities are remembered but forces are dropped.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/body_record.h"
#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cctype>

namespace engine {

CD_REGISTER_COMPONENT(Rigidbody2D, "Rigidbody2D") {
  r.Field("bodyType", &Rigidbody2D::bodyType);
  r.Field("mass", &Rigidbody2D::mass);
  r.Field("gravityScale", &Rigidbody2D::gravityScale);
  r.Field("linearDrag", &Rigidbody2D::linearDrag);
  r.Field("angularDrag", &Rigidbody2D::angularDrag);
  r.Field("fixedRotation", &Rigidbody2D::fixedRotation);
  // A second name for the same member, so data may use either.
  r.Field("freezeRotation", &Rigidbody2D::fixedRotation);
  r.Field("simulated", &Rigidbody2D::simulated);
  r.Field("continuous", &Rigidbody2D::continuous);
  r.Field("canSleep", &Rigidbody2D::canSleep);
  r.Field("startVelocity", &Rigidbody2D::startVelocity);
  r.Method("SetKinematic", &Rigidbody2D::SetKinematic);
  r.Method("SetBodyType", &Rigidbody2D::SetBodyType);
  r.Method("SetSimulated", &Rigidbody2D::SetSimulated);
  r.Method("SetGravityScale", &Rigidbody2D::SetGravityScale);
  r.Method("WakeUp", &Rigidbody2D::WakeUp);
  r.Method("Sleep", &Rigidbody2D::Sleep);
}

namespace {
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // PhysicsWorld lists bodies by raw pointer, so a component destroyed while still joined must be
  // taken out here.
  if (rt_.physics) rt_.physics->RemoveRigidbody(this);
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld* p = PhysicsWorld::Of(object().world());
  // Skipped when already joined, since a PhysicsWorld adopts active bodies when it is created.
  if (p && !rt_.physics) p->AddRigidbody(this);
}

void Rigidbody2D::OnDisable() {
  if (rt_.physics) rt_.physics->RemoveRigidbody(this);
}

Rigidbody2D::Fields Rigidbody2D::CurrentFields() const {
  // Filled by position, so the order must match the declaration of Fields; swapping two floats or
  // two bools would still compile.
  return {bodyType, mass, gravityScale, linearDrag, angularDrag, fixedRotation, simulated, continuous, canSleep};
}

b2Body* Rigidbody2D::Ready() {
  if (!rt_.physics) return nullptr;
  rt_.physics->Prepare();
  // Checked only after Prepare, which is what builds a waiting body. Past this point the record
  // exists, so callers that get a non-null body may use rt_.record.
  if (!rt_.record) return nullptr;
  rt_.physics->ApplyFields(*this);
  // Mass must be current before a push: an impulse of 6 N·s changes the velocity by 3 m/s at 2 kg,
  // but by 6 at 1 kg.
  rt_.physics->ApplyMass(*rt_.record);
  // A transform moved since the step (placed at a muzzle, say) counts before a push.
  rt_.physics->CatchUp(*rt_.record);
  return rt_.record->body;
}

// Builds nothing and applies no changes, so the const getters can use it without touching the
// simulation.
b2Body* Rigidbody2D::body() const { return rt_.record ? rt_.record->body : nullptr; }

// ------------------------------------------------------------------ settings

void Rigidbody2D::SetBodyType(BodyType type) {
  bodyType = type;
  Ready();
}

void Rigidbody2D::SetMass(float kg) {
  mass = kg;
  Ready();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale = scale;
  Ready();
}

void Rigidbody2D::SetLinearDrag(float drag) {
  linearDrag = drag;
  Ready();
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag = drag;
  Ready();
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation = fixed;
  Ready();
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated = on;
  // Goes through PhysicsWorld instead of Ready; outside a simulation only the field changes.
  if (rt_.physics) rt_.physics->RefreshAndDispatch(*this);
}

void Rigidbody2D::SetBullet(bool bullet) {
  continuous = bullet;
  Ready();
}

void Rigidbody2D::SetCanSleep(bool can) {
  canSleep = can;
  Ready();
}

// ------------------------------------------------------------------ motion

Vec2 Rigidbody2D::velocity() const {
  if (b2Body* b = body()) return V(b->GetLinearVelocity());
  // The flag lets an explicit zero count: with startVelocity (5, 0), SetVelocity({0, 0}) before
  // the body exists reads back as (0, 0).
  return rt_.hasVelocity ? rt_.velocity : startVelocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (b2Body* b = Ready()) {
    if (b->GetType() == b2_staticBody) return;
    b->SetLinearVelocity(B2(v));
    b->SetAwake(true);
    return;
  }
  // No body yet, so the value is kept and velocity() reports it in place of startVelocity.
  rt_.velocity = v;
  rt_.hasVelocity = true;
}

float Rigidbody2D::angularVelocity() const {
  if (b2Body* b = body()) return b->GetAngularVelocity() * kRadToDeg;
  return rt_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
  if (b2Body* b = Ready()) {
    if (b->GetType() == b2_staticBody) return;
    b->SetAngularVelocity(degPerSecond * kDegToRad);
    b->SetAwake(true);
    return;
  }
  rt_.angularVelocity = degPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
  b2Body* b = Ready();
  // Without a dynamic body the push is lost, not stored for later as a velocity would be.
  if (!b || b->GetType() != b2_dynamicBody) return;
  // A force acts over the next step, an impulse at once: on 2 kg with a 1/60 s step, 10 N adds
  // about 0.083 m/s and 10 N·s adds 5 m/s. The final true wakes a sleeping body.
  if (mode == ForceMode::kForce) b->ApplyForceToCenter(B2(force), true);
  else b->ApplyLinearImpulseToCenter(B2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 force, ForceMode mode) {
  b2Body* b = Ready();
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Ready has run by now, so the body's angle includes recent transform changes. At 90 degrees,
  // (1, 0) becomes (0, 1).
  AddForce(V(b->GetWorldVector(B2(force))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode mode) {
  b2Body* b = Ready();
  if (!b || b->GetType() != b2_dynamicBody) return;
  // The lever arm sets the spin: (0, 3) N applied 2 m to the right of the centre of mass gives 6
  // N·m.
  if (mode == ForceMode::kForce) b->ApplyForce(B2(force), B2(point), true);
  else b->ApplyLinearImpulse(B2(force), B2(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
  b2Body* b = Ready();
  if (!b || b->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode::kForce) b->ApplyTorque(torque, true);
  else b->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
  // Only records the target, so no body is needed yet; a later call before it is used replaces it.
  rt_.hasMove = true;
  rt_.moveTarget = worldPosition;
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
  rt_.hasMoveRotation = true;
  rt_.moveRotation = worldDegrees;
}

// ------------------------------------------------------------------ pose

Vec2 Rigidbody2D::position() const {
  // A transform moved since the last sync does not show here, as nothing is caught up first.
  if (b2Body* b = body()) return V(b->GetPosition());
  return object().position();
}

float Rigidbody2D::rotation() const {
  if (b2Body* b = body()) return b->GetAngle() * kRadToDeg;
  return object().rotation();
}

void Rigidbody2D::SetPosition(Vec2 worldPosition) {
  // The object moves first because Teleport is given only the record, not a position. Without a
  // body, this move is all that happens.
  object().SetPosition(worldPosition);
  if (rt_.physics && Ready()) rt_.physics->Teleport(*rt_.record);
}

void Rigidbody2D::SetRotation(float worldDegrees) {
  object().SetRotation(worldDegrees);
  if (rt_.physics && Ready()) rt_.physics->Teleport(*rt_.record);
}

// ------------------------------------------------------------------ sleep

bool Rigidbody2D::IsAwake() const {
  b2Body* b = body();
  return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (b2Body* b = Ready()) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D clears velocities and pending forces when it puts a body to sleep, so it wakes at rest.
  if (b2Body* b = Ready()) b->SetAwake(false);
}

// ------------------------------------------------------------------ data

void FieldCodec<BodyType>::Load(BodyType& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_number_integer()) {
    auto x = j.get<int64_t>();
    // Checked at 64 bits, before the cast to the enum. 3 fails here, while 2.0 is not a JSON
    // integer and fails the string test below.
    if (x < 0 || x > 2) c.Fail("body type must be 0 (dynamic), 1 (kinematic) or 2 (static)");
    v = static_cast<BodyType>(x);
    return;
  }
  if (!j.is_string()) c.Fail("expected \"dynamic\", \"kinematic\" or \"static\"");
  std::string s = j.get<std::string>();
  // Case is ignored, so "Kinematic" loads too. The unsigned char parameter matters because tolower
  // is undefined for negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (s == "dynamic") v = BodyType::kDynamic;
  else if (s == "kinematic") v = BodyType::kKinematic;
  else if (s == "static") v = BodyType::kStatic;
  else c.Fail("unknown body type '" + j.get<std::string>() + "' (dynamic, kinematic or static)");
}

nlohmann::json FieldCodec<BodyType>::Save(const BodyType& v) {
  switch (v) {
    case BodyType::kKinematic: return "kinematic";
    case BodyType::kStatic: return "static";
    default: return "dynamic";
  }
}

bool FieldCodec<BodyType>::Set(BodyType& v, const Variant& x) {
  int i = x.AsInt();
  // An out-of-range number leaves v unchanged.
  if (i < 0 || i > 2) return false;
  v = static_cast<BodyType>(i);
  return true;
}

}  // namespace engine
