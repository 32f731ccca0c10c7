// PhysicsWorld: component bookkeeping, building bodies and fixtures, the
// transform sync and the step. Queries are in physics_queries.cpp, settings
// in physics_settings.cpp, contact events in contact_ledger.cpp.
//
// Sections (each opens with a "// ---- name" line):
//   lifetime               the Box2D world made and torn down; components already there adopted
//   settings               gravity, iterations and the layer matrix applied to the world
//   components             rigidbodies and colliders joining and leaving; work pending for the step
//   building               bodies and fixtures made from the components' fields
//   body fields and mass   field changes carried into live bodies
//   the step               transforms into bodies, the step, results back into transforms
#include "engine/physics/physics_world.h"

#include "engine/object/object.h"
#include "engine/object/world.h"
#include "engine/physics/body_record.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_ledger.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_geometry.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// A world's simulation.
struct Simulation : WorldState {
  PhysicsWorld* physics = nullptr;
};

// A kinematic body moved farther than this by its transform in one step is teleported
// instead of driven; Box2D also caps motion at 2 m per step.
constexpr float kMaxDriveStep = 1.0f;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::kKinematic: return b2_kinematicBody;
    case BodyType::kStatic: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

struct Pose {
  Affine matrix;
  Vec2 position;
  float rotation;  // degrees
};

// One way of reading an object's pose everywhere, so that comparing a pose with
// one read earlier is exact.
Pose ReadPose(const Object& o) {
  Affine m = o.WorldMatrix();
  return {m, {m.tx, m.ty}, o.rotation()};
}

// A body made from `d` for `owner` at `pose`, in a new record at the end of `bodies`.
BodyRecord* ListRecord(b2World& world, std::vector<std::unique_ptr<BodyRecord>>& bodies, const b2BodyDef& d,
                       Object& owner, const Pose& pose) {
  auto rec = std::make_unique<BodyRecord>();
  rec->body = world.CreateBody(&d);
  rec->owner = &owner;
  rec->ownerMatrix = pose.matrix;
  rec->ownerRotation = pose.rotation;
  rec->syncedPosition = pose.position;
  rec->syncedRotation = pose.rotation;
  rec->index = bodies.size();
  bodies.push_back(std::move(rec));
  return bodies.back().get();
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h = (h ^ v) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

uint64_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace

uint64_t TransformSignature(const Object& o) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (const Object* p = &o; p; p = p->parent()) {
    Vec2 t = p->localPosition(), s = p->localScale();
    h = Mix(h, Bits(t.x) | (Bits(t.y) << 32));
    h = Mix(h, Bits(s.x) | (Bits(s.y) << 32));
    h = Mix(h, Bits(p->localRotation()) | (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) << 32));
    h = Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
  }
  return h;
}

// ------------------------------------------------------------------ lifetime

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), worldLife_(world.Life()), b2_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      ledger_(std::make_unique<ContactLedger>(layers_)) {
  b2_->SetContactListener(ledger_.get());
  b2_->SetContactFilter(ledger_.get());
  OpenGround();
  world.State<Simulation>().physics = this;
  Adopt();
}

PhysicsWorld::PhysicsWorld() : PhysicsWorld(World::Current()) {}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) {
    c->rt_.physics = nullptr;
    c->rt_.record = nullptr;
    c->rt_.fixtures.clear();
    c->rt_.builtKey = 0;
    c->rt_.pending = false;
  }
  for (Rigidbody2D* rb : rigidbodies_) {
    rb->rt_.physics = nullptr;
    rb->rt_.record = nullptr;
    rb->rt_.pending = false;
  }
  // Box2D frees its bodies without calling the listener.
  b2_->SetContactListener(nullptr);
  b2_->SetContactFilter(nullptr);
  b2_.reset();
  grounds_.clear();
  if (worldLife_->target) {
    world_.RemoveSystem(this);
    if (PhysicsWorld*& mine = world_.State<Simulation>().physics; mine == this) mine = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::Current() { return World::HasCurrent() ? Of(World::Current()) : nullptr; }

PhysicsWorld* PhysicsWorld::Of(World& world) { return world.State<Simulation>().physics; }

void PhysicsWorld::Adopt() {
  // Components enabled before the simulation existed.
  world_.ForEachComponent([this](Component& c) {
    if (!c.IsActiveAndEnabled()) return;
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) {
      if (!rb->rt_.physics) AddRigidbody(rb);
    } else if (auto* col = dynamic_cast<Collider*>(&c)) {
      if (!col->rt_.physics) AddCollider(col);
    }
  });
}

bool PhysicsWorld::IsLocked() const { return b2_->IsLocked(); }

int PhysicsWorld::ContactCount() const { return b2_->GetContactCount(); }

// ------------------------------------------------------------------ settings

void PhysicsWorld::SetGravity(Vec2 g) {
  b2_->SetGravity(B2(g));
  for (auto& rec : bodies_) rec->body->SetAwake(true);
}

Vec2 PhysicsWorld::gravity() const { return V(b2_->GetGravity()); }

void PhysicsWorld::SetIterations(int velocity, int position) {
  velocityIterations_ = std::max(1, velocity);
  positionIterations_ = std::max(1, position);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  layers_.Set(a, b, !ignore);
  RefilterAll();
}

void PhysicsWorld::SetLayerMatrix(const LayerMatrix& m) {
  layers_ = m;
  RefilterAll();
}

void PhysicsWorld::RefilterAll() {
  // Existing contacts are filtered again at the next step; new pairs are looked for.
  for (Collider* c : colliders_)
    for (b2Fixture* f : c->rt_.fixtures) f->Refilter();
}

// ------------------------------------------------------------------ components

// Each member of the collider and body lists knows its place (rt_.index), so leaving is a swap
// with the last; the pending lists are short and searched.
template <class T>
void PhysicsWorld::Enlist(std::vector<T*>& list, T* x) {
  x->rt_.index = list.size();
  list.push_back(x);
}

template <class T>
void PhysicsWorld::Delist(std::vector<T*>& list, T* x) {
  if (size_t i = x->rt_.index; i < list.size() && list[i] == x) {
    list[i] = list.back();
    list[i]->rt_.index = i;
    list.pop_back();
  }
}

template <class T>
void PhysicsWorld::Unpend(std::vector<T*>& pending, T* x) {
  if (!x->rt_.pending) return;
  std::erase(pending, x);
  x->rt_.pending = false;
}

void PhysicsWorld::AddCollider(Collider* c) {
  c->rt_.physics = this;
  Enlist(colliders_, c);
  MarkPending(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  assert(!IsLocked());
  size_t mark = ledger_->Mark();
  Unpend(pendingColliders_, c);
  Detach(*c);
  Delist(colliders_, c);
  c->rt_.physics = nullptr;
  DispatchSince(mark);
}

void PhysicsWorld::AddRigidbody(Rigidbody2D* rb) {
  rb->rt_.physics = this;
  Enlist(rigidbodies_, rb);
  rb->rt_.pending = true;
  pendingBodies_.push_back(rb);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D* rb) {
  assert(!IsLocked());
  size_t mark = ledger_->Mark();
  Unpend(pendingBodies_, rb);
  if (BodyRecord* rec = rb->rt_.record) {
    // Its colliders fall back to a parent's body or to static bodies of their own.
    DestroyRecord(rec);
    rb->rt_.record = nullptr;
  }
  Delist(rigidbodies_, rb);
  rb->rt_.physics = nullptr;
  DispatchSince(mark);
}

void PhysicsWorld::MarkPending(Collider* c) {
  if (c->rt_.pending || c->rt_.physics != this) return;
  c->rt_.pending = true;
  pendingColliders_.push_back(c);
}

void PhysicsWorld::MarkSubtreePending(Object& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>()) MarkPending(c);
}

void PhysicsWorld::DispatchSince(size_t mark) {
  if (!IsLocked()) ledger_->Dispatch(mark);
}

// ------------------------------------------------------------------ building

void PhysicsWorld::Prepare() {
  assert(!IsLocked());
  if (!pendingBodies_.empty()) {
    for (size_t i = 0; i < pendingBodies_.size(); ++i) {
      Rigidbody2D* rb = pendingBodies_[i];
      if (rb->rt_.pending && !rb->rt_.record && rb->IsActiveAndEnabled()) CreateRecord(rb);
    }
    std::erase_if(pendingBodies_, [](Rigidbody2D* rb) { return !rb->rt_.pending; });
  }
  if (!pendingColliders_.empty()) {
    // Attaching may create bodies, which queue more colliders: index, do not iterate.
    for (size_t i = 0; i < pendingColliders_.size(); ++i) {
      Collider* c = pendingColliders_[i];
      if (!c->rt_.pending || !c->IsActiveAndEnabled()) continue;  // inactive ones wait
      c->rt_.pending = false;
      Attach(*c);
    }
    std::erase_if(pendingColliders_, [](Collider* c) { return !c->rt_.pending; });
  }
  ApplyAllMass();
}

BodyRecord* PhysicsWorld::CreateRecord(Rigidbody2D* rb) {
  Object& o = rb->object();
  Pose pose = ReadPose(o);
  b2BodyDef d;
  d.type = ToB2(rb->bodyType);
  d.position = B2(pose.position);
  d.angle = pose.rotation * kDegToRad;
  if (d.type != b2_staticBody) {
    d.linearVelocity = B2(rb->rt_.hasVelocity ? rb->rt_.velocity : rb->startVelocity);
    d.angularVelocity = rb->rt_.angularVelocity * kDegToRad;
  }
  d.gravityScale = rb->gravityScale;
  d.linearDamping = std::max(0.0f, rb->linearDrag);
  d.angularDamping = std::max(0.0f, rb->angularDrag);
  d.fixedRotation = rb->fixedRotation;
  d.bullet = rb->continuous;
  d.allowSleep = rb->canSleep;
  d.awake = true;
  d.enabled = rb->simulated;

  BodyRecord* raw = ListRecord(*b2_, bodies_, d, o, pose);
  raw->rigidbody = rb;

  rb->rt_.record = raw;
  rb->rt_.pending = false;
  rb->rt_.built = rb->CurrentFields();
  rb->rt_.hasVelocity = false;
  rb->rt_.velocity = {};
  rb->rt_.angularVelocity = 0;
  MarkMassDirty(*raw);
  // Colliders below it now belong to it (unless a nearer body claims them).
  MarkSubtreePending(o);
  return raw;
}

BodyRecord* PhysicsWorld::StaticRecordFor(Object& o) {
  const LifeToken* key = o.Life().get();
  if (auto it = staticBodies_.find(key); it != staticBodies_.end()) return it->second;
  Pose pose = ReadPose(o);
  b2BodyDef d;
  d.type = b2_staticBody;
  d.position = B2(pose.position);
  d.angle = pose.rotation * kDegToRad;
  BodyRecord* raw = ListRecord(*b2_, bodies_, d, o, pose);
  raw->staticKey = key;
  staticBodies_[key] = raw;
  return raw;
}

void PhysicsWorld::DestroyRecord(BodyRecord* rec) {
  // The body takes its fixtures along; Box2D ends their contacts (EndContact) meanwhile.
  for (Collider* c : rec->colliders) {
    c->rt_.fixtures.clear();
    c->rt_.builtKey = 0;
    c->rt_.record = nullptr;
  }
  std::vector<Collider*> orphans;
  orphans.swap(rec->colliders);
  b2_->DestroyBody(rec->body);
  rec->body = nullptr;
  if (rec->staticKey) staticBodies_.erase(static_cast<const LifeToken*>(rec->staticKey));
  if (rec->massDirty) std::erase(massDirty_, rec);
  for (Collider* c : orphans) MarkPending(c);
  size_t i = rec->index;
  if (i < bodies_.size() && bodies_[i].get() == rec) {
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();  // frees rec
  }
}

BodyRecord* PhysicsWorld::TargetFor(Collider& c) {
  for (Object* o = c.gameObject(); o; o = o->parent()) {
    Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
    if (!rb || rb->rt_.physics != this) continue;
    if (!rb->rt_.record) CreateRecord(rb);
    return rb->rt_.record;
  }
  // An object that has moved before keeps its own static body.
  auto it = staticBodies_.find(c.object().Life().get());
  if (it != staticBodies_.end()) return it->second;
  // A collider stays on the ground body it is on.
  if (c.rt_.record && c.rt_.record->ground) return c.rt_.record;
  return OpenGround();
}

BodyRecord* PhysicsWorld::OpenGround() {
  constexpr size_t kGroundColliders = 256;
  if (!grounds_.empty() && grounds_.back()->colliders.size() < kGroundColliders) return grounds_.back().get();
  b2BodyDef d;
  auto rec = std::make_unique<BodyRecord>();
  rec->body = b2_->CreateBody(&d);
  rec->ground = true;
  rec->index = grounds_.size();
  grounds_.push_back(std::move(rec));
  return grounds_.back().get();
}

void PhysicsWorld::RemoveGround(BodyRecord* rec) {
  b2_->DestroyBody(rec->body);
  // In order, so the last stays the one taking newcomers; there are few.
  grounds_.erase(grounds_.begin() + static_cast<std::ptrdiff_t>(rec->index));  // frees rec
  for (size_t i = 0; i < grounds_.size(); ++i) grounds_[i]->index = i;
}

Affine PhysicsWorld::ToBody(const Collider& c, const Affine& ownerMatrix, float ownerRotation) const {
  const BodyRecord& rec = *c.rt_.record;
  if (rec.ground) return c.object().WorldMatrix();
  Affine world = &c.object() == rec.owner ? ownerMatrix : c.object().WorldMatrix();
  return shapes::RigidInverse({ownerMatrix.tx, ownerMatrix.ty}, ownerRotation) * world;
}

void PhysicsWorld::Attach(Collider& c) {
  BodyRecord* target = TargetFor(c);
  if (c.rt_.record == target) return;
  Detach(c);
  c.rt_.record = target;
  target->colliders.push_back(&c);
  if (target->ground) {
    BuildFixtures(c, c.object().WorldMatrix());
    return;
  }
  // The owner may have moved since the last step; shapes are relative to where it is now.
  Pose pose = ReadPose(*target->owner);
  BuildFixtures(c, ToBody(c, pose.matrix, pose.rotation));
}

void PhysicsWorld::Detach(Collider& c) {
  BodyRecord* rec = c.rt_.record;
  if (!rec) return;
  DestroyFixtures(c);
  std::erase(rec->colliders, &c);
  c.rt_.record = nullptr;
  if (rec->ground) {
    // An empty ground body goes, unless it is the one taking newcomers.
    if (rec->colliders.empty() && rec != grounds_.back().get()) RemoveGround(rec);
  } else if (!rec->rigidbody && rec->colliders.empty()) {
    DestroyRecord(rec);
  } else if (rec->rigidbody) {
    MarkMassDirty(*rec);
  }
}

void PhysicsWorld::DestroyFixtures(Collider& c) {
  if (BodyRecord* rec = c.rt_.record)
    for (b2Fixture* f : c.rt_.fixtures) rec->body->DestroyFixture(f);
  c.rt_.fixtures.clear();
  c.rt_.builtKey = 0;
  c.rt_.builtLayer = -1;
  c.rt_.signatureValid = false;
}

void PhysicsWorld::BuildFixtures(Collider& c, const Affine& toBody) {
  assert(!IsLocked());
  BodyRecord& rec = *c.rt_.record;
  DestroyFixtures(c);
  ShapeList list;
  c.BuildShapes(toBody, list);
  for (auto& shape : list.shapes) {
    b2FixtureDef fd;
    fd.shape = shape.get();
    fd.density = c.isTrigger ? 0.0f : std::max(0.0f, c.density);
    fd.friction = std::max(0.0f, c.friction);
    fd.restitution = std::max(0.0f, c.bounciness);
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.rt_.fixtures.push_back(rec.body->CreateFixture(&fd));
  }
  c.rt_.builtKey = c.Key();
  c.rt_.builtToBody = toBody;
  c.rt_.builtLayer = c.object().layer();
  if (rec.rigidbody) MarkMassDirty(rec);
}

// ------------------------------------------------------------------ body fields and mass

void PhysicsWorld::ApplyFields(Rigidbody2D& rb) {
  BodyRecord* rec = rb.rt_.record;
  if (!rec) return;
  Rigidbody2D::Fields now = rb.CurrentFields();
  Rigidbody2D::Fields& was = rb.rt_.built;
  if (now == was) return;
  b2Body* b = rec->body;
  if (now.bodyType != was.bodyType) {
    b->SetType(ToB2(now.bodyType));
    // Box2D keeps a kinematic body's velocity; a body made kinematic here stops.
    if (now.bodyType != BodyType::kDynamic) {
      b->SetLinearVelocity(b2Vec2_zero);
      b->SetAngularVelocity(0);
    }
    rec->driven = false;
    MarkMassDirty(*rec);
  }
  if (now.gravityScale != was.gravityScale) b->SetGravityScale(now.gravityScale);
  if (now.linearDrag != was.linearDrag) b->SetLinearDamping(std::max(0.0f, now.linearDrag));
  if (now.angularDrag != was.angularDrag) b->SetAngularDamping(std::max(0.0f, now.angularDrag));
  if (now.fixedRotation != was.fixedRotation) {
    b->SetFixedRotation(now.fixedRotation);
    MarkMassDirty(*rec);
  }
  if (now.continuous != was.continuous) b->SetBullet(now.continuous);
  if (now.canSleep != was.canSleep) b->SetSleepingAllowed(now.canSleep);
  if (now.mass != was.mass) MarkMassDirty(*rec);
  if (now.simulated != was.simulated) b->SetEnabled(now.simulated);
  was = now;
  b->SetAwake(true);
}

void PhysicsWorld::RefreshAndDispatch(Rigidbody2D& rb) {
  size_t mark = ledger_->Mark();
  rb.Ready();
  DispatchSince(mark);
}

void PhysicsWorld::MarkMassDirty(BodyRecord& rec) {
  if (rec.massDirty || !rec.rigidbody) return;
  rec.massDirty = true;
  massDirty_.push_back(&rec);
}

void PhysicsWorld::ApplyMass(BodyRecord& rec) {
  if (!rec.massDirty) return;
  rec.massDirty = false;
  std::erase(massDirty_, &rec);
  b2Body* b = rec.body;
  if (!rec.rigidbody || b->GetType() != b2_dynamicBody) return;
  // Box2D sums the fixtures' density; scale that so the total is the body's mass.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  float m = std::max(rec.rigidbody->mass, 1e-4f);
  if (md.mass > 0) {
    float cc = b2Dot(md.center, md.center);
    float aboutCenter = md.I - md.mass * cc;
    md.I = aboutCenter * (m / md.mass) + m * cc;
  } else {
    md.center.SetZero();
    md.I = 0;  // no area: no rotational inertia, so it cannot spin
  }
  md.mass = m;
  b->SetMassData(&md);
}

void PhysicsWorld::ApplyAllMass() {
  while (!massDirty_.empty()) {
    BodyRecord* rec = massDirty_.back();
    if (rec->massDirty) ApplyMass(*rec);
    else massDirty_.pop_back();
  }
}

// ------------------------------------------------------------------ the step

void PhysicsWorld::FrameStart() { ledger_->SetSilent(false); }

void PhysicsWorld::SceneUnloading() { ledger_->SetSilent(true); }

void PhysicsWorld::Teleport(BodyRecord& rec) {
  Pose pose = ReadPose(*rec.owner);
  rec.body->SetTransform(B2(pose.position), pose.rotation * kDegToRad);
  rec.body->SetAwake(true);
  rec.syncedPosition = pose.position;
  rec.syncedRotation = pose.rotation;
  rec.ownerMatrix = pose.matrix;
  rec.ownerRotation = pose.rotation;
  rec.cacheValid = false;
}


void PhysicsWorld::CatchUp(BodyRecord& rec) {
  // Kinematic bodies are driven to their new pose at the step instead.
  if (rec.body->GetType() == b2_kinematicBody) return;
  Pose pose = ReadPose(*rec.owner);
  if (pose.position != rec.syncedPosition || pose.rotation != rec.syncedRotation) Teleport(rec);
}

void PhysicsWorld::SyncRecord(BodyRecord& rec, float dt) {
  Rigidbody2D* rb = rec.rigidbody;
  if (rb) ApplyFields(*rb);
  const Object& o = *rec.owner;
  Pose pose;
  uint64_t signature = TransformSignature(o);
  if (rec.cacheValid && signature == rec.signature) {
    pose = {rec.ownerMatrix, {rec.ownerMatrix.tx, rec.ownerMatrix.ty}, rec.ownerRotation};
    rec.frameChanged = false;
  } else {
    pose = ReadPose(o);
    rec.ownerMatrix = pose.matrix;
    rec.ownerRotation = pose.rotation;
    rec.frameChanged = true;
    rec.cacheValid = true;
    rec.signature = signature;
  }
  b2Body* b = rec.body;
  // A body out of the simulation does not move by velocity: it is teleported.
  bool kinematic = b->GetType() == b2_kinematicBody && b->IsEnabled();
  bool moved = pose.position != rec.syncedPosition || pose.rotation != rec.syncedRotation;
  Vec2 targetPos = pose.position;
  float targetRot = pose.rotation;
  bool drive = false;
  if (rb && (rb->rt_.hasMove || rb->rt_.hasMoveRotation)) {
    if (rb->rt_.hasMove) targetPos = rb->rt_.moveTarget;
    if (rb->rt_.hasMoveRotation) targetRot = rb->rt_.moveRotation;
    rb->rt_.hasMove = rb->rt_.hasMoveRotation = false;
    if (kinematic) {
      drive = true;
    } else {
      rec.owner->SetPosition(targetPos);
      rec.owner->SetRotation(targetRot);
      Teleport(rec);
      return;
    }
  } else if (moved) {
    drive = kinematic && rb && (targetPos - V(b->GetPosition())).Length() <= kMaxDriveStep;
    if (!drive) {
      Teleport(rec);
      return;
    }
  }
  if (drive) {
    // Reach the pose in one step by velocity, so what rides on it is carried along.
    if (!rec.driven) {
      rec.savedVelocity = V(b->GetLinearVelocity());
      rec.savedAngularVelocity = b->GetAngularVelocity();
      rec.driven = true;
    }
    b->SetLinearVelocity(B2((targetPos - V(b->GetPosition())) / dt));
    b->SetAngularVelocity((targetRot * kDegToRad - b->GetAngle()) / dt);
    b->SetAwake(true);
  }
  rec.syncedPosition = pose.position;
  rec.syncedRotation = pose.rotation;
}

void PhysicsWorld::SyncCollider(Collider& c) {
  BodyRecord* rec = c.rt_.record;
  if (!rec) return;
  bool keyChanged = c.Key() != c.rt_.builtKey;
  // A collider whose transform (and its body's) did not change keeps its place on the body.
  bool placed;
  uint64_t signature = 0;
  if (&c.object() == rec->owner) {
    placed = !rec->frameChanged;
  } else {
    signature = TransformSignature(c.object());
    placed = c.rt_.signatureValid && signature == c.rt_.signature;
  }
  if (rec->ground) {
    if (!placed && !shapes::Near(c.object().WorldMatrix(), c.rt_.builtToBody)) {
      Promote(c);
      return;
    }
    if (keyChanged) BuildFixtures(c, c.rt_.builtToBody);
  } else {
    Affine toBody = placed ? c.rt_.builtToBody : ToBody(c, rec->ownerMatrix, rec->ownerRotation);
    if (keyChanged || (!placed && !shapes::Near(toBody, c.rt_.builtToBody))) BuildFixtures(c, toBody);
  }
  if (&c.object() != rec->owner) {
    c.rt_.signature = signature;
    c.rt_.signatureValid = true;
  }
  if (c.object().layer() != c.rt_.builtLayer) {
    c.rt_.builtLayer = c.object().layer();
    for (b2Fixture* f : c.rt_.fixtures) f->Refilter();
  }
}

void PhysicsWorld::Promote(Collider& c) {
  Detach(c);
  BodyRecord* rec = StaticRecordFor(c.object());
  c.rt_.record = rec;
  rec->colliders.push_back(&c);
  BuildFixtures(c, ToBody(c, rec->ownerMatrix, rec->ownerRotation));
}

void PhysicsWorld::WriteBack() {
  for (auto& up : bodies_) {
    BodyRecord& rec = *up;
    b2Body* b = rec.body;
    if (!rec.rigidbody || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    if (!b->IsAwake() && !rec.driven) continue;
    rec.owner->SetPosition(V(b->GetPosition()));
    rec.owner->SetRotation(b->GetAngle() * kRadToDeg);
    Pose pose = ReadPose(*rec.owner);
    rec.syncedPosition = pose.position;
    rec.syncedRotation = pose.rotation;
    if (rec.driven) {
      b->SetLinearVelocity(B2(rec.savedVelocity));
      b->SetAngularVelocity(rec.savedAngularVelocity);
      rec.driven = false;
    }
  }
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0)) return;
  lastDt_ = dt;
  ledger_->SetSilent(false);
  Prepare();
  for (size_t i = 0; i < bodies_.size(); ++i) SyncRecord(*bodies_[i], dt);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  ApplyAllMass();
  b2_->Step(dt, velocityIterations_, positionIterations_);
  WriteBack();
  ledger_->Dispatch(0);
}

}  // namespace engine
