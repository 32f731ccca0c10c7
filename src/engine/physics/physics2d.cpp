/*
 * Forwards static calls to the world that PhysicsWorld::Current() returns at that moment. Nothing
 * is kept here, so the world is looked up on every call and its absence is handled each time:
 * queries come back empty and setters do nothing.
 */
#include "engine/physics/physics2d.h"

#include "engine/physics/physics_world.h"

namespace engine {

RaycastHit Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  PhysicsWorld* p = PhysicsWorld::Current();
  return p ? p->Raycast(origin, direction, distance, layerMask) : RaycastHit{};
}

std::vector<RaycastHit> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  PhysicsWorld* p = PhysicsWorld::Current();
  return p ? p->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit>{};
}

Collider* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
  PhysicsWorld* p = PhysicsWorld::Current();
  return p ? p->OverlapCircle(center, radius, layerMask) : nullptr;
}

std::vector<Collider*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
  PhysicsWorld* p = PhysicsWorld::Current();
  return p ? p->OverlapCircleAll(center, radius, layerMask) : std::vector<Collider*>{};
}

Collider* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  PhysicsWorld* p = PhysicsWorld::Current();
  return p ? p->OverlapPoint(point, layerMask) : nullptr;
}

Vec2 Physics2D::gravity() {
  PhysicsWorld* p = PhysicsWorld::Current();
  // Without a world this is the default, whatever an earlier SetGravity asked for.
  return p ? p->gravity() : Vec2{0.0f, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) {
  if (PhysicsWorld* p = PhysicsWorld::Current()) p->SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  // With no current world the request is dropped, not saved for a later one, so set layers up once
  // the simulation exists.
  if (PhysicsWorld* p = PhysicsWorld::Current()) p->IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* p = PhysicsWorld::Current();
  // No world reads as false, that is, as layers that do collide.
  return p && p->GetIgnoreLayerCollision(a, b);
}

}  // namespace engine
