/*
 * Holds what all collision shapes share: the registered fields, joining and leaving the physics
 * world, and the hash of the parameters. A set rt_.physics means the collider is registered, which
 * OnEnable checks before adding it and OnDisable and the destructor check before removing it.
 */
#include "engine/physics/collider.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/body_record.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

#include <box2d/b2_fixture.h>

namespace engine {

CD_REGISTER_COMPONENT(Collider, "Collider") {
  r.Field("isTrigger", &Collider::isTrigger);
  r.Field("offset", &Collider::offset);
  r.Field("density", &Collider::density);
  r.Field("friction", &Collider::friction);
  r.Field("bounciness", &Collider::bounciness);
}

Collider::~Collider() {
  // Normally gone through OnDisable already; this covers a component deleted while registered.
  if (rt_.physics) rt_.physics->RemoveCollider(this);
}

void Collider::OnEnable() {
  PhysicsWorld* p = PhysicsWorld::Of(object().world());
  if (p && !rt_.physics) p->AddCollider(this);
}

void Collider::OnDisable() {
  if (rt_.physics) rt_.physics->RemoveCollider(this);
}

// Inactive or disabled bodies are passed over, so the search can end at one higher up.
Rigidbody2D* Collider::attachedRigidbody() const {
  if (rt_.record) return rt_.record->rigidbody;
  // Not built yet: the body it will attach to.
  for (const Object* o = gameObject(); o; o = o->parent())
    if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>(); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
  // Fixtures are built lazily; without this a collider enabled just now would have none to test.
  if (rt_.physics) rt_.physics->Prepare();
  for (b2Fixture* f : rt_.fixtures)
    if (f->TestPoint(b2Vec2(worldPoint.x, worldPoint.y))) return true;
  return false;
}

int Collider::layer() const { return object().layer(); }

// Layer and pose relative to the body are not hashed here; rt_ keeps builtLayer and builtToBody
// for those.
uint64_t Collider::Key() const {
  ShapeKey key;
  key.Add(isTrigger);
  key.Add(offset);
  key.Add(density);
  key.Add(friction);
  key.Add(bounciness);
  AddShapeKey(key);
  return key.value();
}

}  // namespace engine
