// PhysicsWorld queries: ray casts, circle and point overlaps, with layer masks.
// Every query first builds colliders enabled since the last step, so a
// collider made this frame is found; bodies are where the last step left them
// (plus teleports made through Rigidbody2D).
#include "engine/object/object.h"
#include "engine/physics/body_record.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

// BuildFixtures stores the Collider's address in each fixture's user data; this reads it back.
Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

struct Filter {
  int mask;
  bool triggers;
  // Returns the collider if the query may report it, else null. The layer is read from the object
  // at query time, so a layer change counts before the next step refilters the fixtures.
  Collider* Accept(b2Fixture* f) const {
    Collider* c = ColliderOf(f);
    if (!c || (f->IsSensor() && !triggers)) return nullptr;
    return InLayerMask(c->object().layer(), mask) ? c : nullptr;
  }
};

struct FixtureHit {
  b2Fixture* fixture;
  Collider* collider;
  b2Vec2 point, normal;
  float fraction;
};

class ClosestRay : public b2RayCastCallback {
 public:
  explicit ClosestRay(Filter f) : filter_(f) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    Collider* c = filter_.Accept(f);
    if (!c) return -1;  // ignore and go on
    // Each accepted hit shortens the ray, so the last one stored is the nearest: a hit at 0.7
    // followed by one at 0.4 leaves 0.4, and a fixture at 0.5 is then out of reach.
    hit = {f, c, p, n, fraction};
    found = true;
    return fraction;  // clip the ray: only nearer hits follow
  }
  FixtureHit hit{};
  bool found = false;

 private:
  Filter filter_;
};

class AllRay : public b2RayCastCallback {
 public:
  explicit AllRay(Filter f) : filter_(f) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    if (Collider* c = filter_.Accept(f)) hits.push_back({f, c, p, n, fraction});
    // Returning 1 keeps the ray at full length, so farther fixtures are still reported. They
    // arrive in no order of distance; RaycastAll sorts them.
    return 1;
  }
  std::vector<FixtureHit> hits;

 private:
  Filter filter_;
};

// The fixtures of one box query. Queries run every physics step (ground and wall probes):
// they fill vectors kept for the thread rather than new ones, and never nest.
class AabbQuery : public b2QueryCallback {
 public:
  // The vector is shared by the whole thread, so making a second AabbQuery empties the results of
  // the first.
  AabbQuery() { fixtures.clear(); }
  bool ReportFixture(b2Fixture* f) override {
    // Chains report once per child proxy; keep each fixture once.
    if (std::find(fixtures.begin(), fixtures.end(), f) == fixtures.end()) fixtures.push_back(f);
    return true;
  }
  static inline thread_local std::vector<b2Fixture*> fixtures;
};

// The colliders found by the queries that answer one of them.
thread_local std::vector<Collider*> tFound;

b2AABB Around(Vec2 c, float r) {
  b2AABB box;
  box.lowerBound.Set(c.x - r, c.y - r);
  box.upperBound.Set(c.x + r, c.y + r);
  return box;
}

RaycastHit MakeHit(Collider* c, Vec2 point, Vec2 normal, float distance, float fraction) {
  RaycastHit h;
  h.collider = c;
  h.object = c->gameObject();
  h.rigidbody = c->attachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.fraction = fraction;
  return h;
}

// Colliders containing `p`, in the broad phase's order.
void Containing(b2World& w, Vec2 p, const Filter& filter, bool firstOnly, std::vector<Collider*>& out) {
  out.clear();
  AabbQuery q;
  // The tiny box only gathers candidates; TestPoint below decides. Box2D's edge and chain shapes
  // have no inside, so they never contain a point.
  w.QueryAABB(&q, Around(p, 1e-4f));
  for (b2Fixture* f : q.fixtures) {
    Collider* c = filter.Accept(f);
    if (!c || !f->TestPoint(B2(p))) continue;
    // A collider can own several fixtures that cover the point; it is listed once.
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    out.push_back(c);
    if (firstOnly) break;
  }
}

}  // namespace

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  Prepare();
  Vec2 d = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is turned away along with negative
  // ones.
  if (d == Vec2{} || !(distance >= 0)) return {};
  float length = std::min(distance, kMaxRayDistance);
  Filter filter{layerMask, queriesHitTriggers};
  if (queriesStartInColliders) {
    // Box2D's ray cast skips shapes that contain the origin.
    Containing(*b2_, origin, filter, true, tFound);
    // A ray starting inside a collider hits it at once: the point is the origin, the distance 0
    // and the normal faces back along the ray.
    if (!tFound.empty()) return MakeHit(tFound.front(), origin, -d, 0, 0);
  }
  // Box2D asserts that a ray has some length, so a zero distance ends here, after the origin test
  // has had its chance.
  if (length <= 0) return {};
  ClosestRay cb(filter);
  b2_->RayCast(&cb, B2(origin), B2(origin + d * length));
  if (!cb.found) return {};
  // The fraction is of the capped length, not of the distance asked for: 0.25 along a length of 20
  // gives a distance of 5.
  return MakeHit(cb.hit.collider, V(cb.hit.point), V(cb.hit.normal), cb.hit.fraction * length, cb.hit.fraction);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  Prepare();
  std::vector<RaycastHit> out;
  Vec2 d = direction.Normalized();
  if (d == Vec2{} || !(distance >= 0)) return out;
  float length = std::min(distance, kMaxRayDistance);
  Filter filter{layerMask, queriesHitTriggers};
  if (queriesStartInColliders) {
    Containing(*b2_, origin, filter, false, tFound);
    // These go in first, at distance 0, so the list stays ordered by distance when the sorted ray
    // hits follow.
    for (Collider* c : tFound) out.push_back(MakeHit(c, origin, -d, 0, 0));
  }
  if (length <= 0) return out;
  AllRay cb(filter);
  b2_->RayCast(&cb, B2(origin), B2(origin + d * length));
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const FixtureHit& a, const FixtureHit& b) { return a.fraction < b.fraction; });
  for (const FixtureHit& h : cb.hits) {
    // Because the hits are sorted, a collider with several fixtures keeps its nearest hit, and one
    // that contains the origin keeps its entry at distance 0. The linear search suits short hit
    // lists.
    bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit& r) { return r.collider == h.collider; });
    if (!seen) out.push_back(MakeHit(h.collider, V(h.point), V(h.normal), h.fraction * length, h.fraction));
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
  std::vector<Collider*> out;
  OverlapCircleInto(center, radius, layerMask, out);
  return out;
}

void PhysicsWorld::OverlapCircleInto(Vec2 center, float radius, int layerMask, std::vector<Collider*>& out) {
  Prepare();
  // Cleared before the radius is checked, so a negative or NaN radius leaves an empty list rather
  // than the caller's old results. A radius of 0 is still tested.
  out.clear();
  if (!(radius >= 0)) return;
  Filter filter{layerMask, queriesHitTriggers};
  AabbQuery q;
  b2AABB box = Around(center, radius);
  b2_->QueryAABB(&q, box);
  b2CircleShape circle;
  // The circle sits at its own origin; the transform below moves it to the center.
  circle.m_p.SetZero();
  circle.m_radius = radius;
  b2Transform at(B2(center), b2Rot(0));
  for (b2Fixture* f : q.fixtures) {
    Collider* c = filter.Accept(f);
    if (!c || std::find(out.begin(), out.end(), c) != out.end()) continue;
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      // A cheap box test before the exact one: on a long chain only the edges near the circle
      // reach the costly shape test.
      if (!b2TestOverlap(box, f->GetAABB(child))) continue;
      if (b2TestOverlap(&circle, 0, shape, child, at, f->GetBody()->GetTransform())) {
        out.push_back(c);
        break;
      }
    }
  }
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) {
  // Gathers every match into the thread's shared list, then takes the first. That is the first in
  // the broad phase's order, not the one nearest to the center.
  OverlapCircleInto(center, radius, layerMask, tFound);
  return tFound.empty() ? nullptr : tFound.front();
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 point, int layerMask) {
  Prepare();
  std::vector<Collider*> out;
  Containing(*b2_, point, Filter{layerMask, queriesHitTriggers}, false, out);
  return out;
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) {
  Prepare();
  // Stops at the first match, so with overlapping colliders the broad phase's order decides which
  // one is returned.
  Containing(*b2_, point, Filter{layerMask, queriesHitTriggers}, true, tFound);
  return tFound.empty() ? nullptr : tFound.front();
}

}  // namespace engine
