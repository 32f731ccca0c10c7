/*
 * Turns Box2D's begin and end callbacks into enter and exit events between pairs of objects. Both
 * callbacks go through Touch, which counts touching fixture pairs in the record of the two objects
 * and lists the record's key in touched_ when the count leaves or reaches zero. Dispatch works
 * through that list later, passes a copy of each changed record to Deliver, and then moves records
 * that ended at zero to spare_, from where Touch takes them again.
 */
#include "engine/physics/contact_ledger.h"

#include "engine/object/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cassert>
#include <functional>

namespace engine {
namespace {

Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

// Calls `fn` on every component of `o` that may hear contact events now.
template <class Fn>
void ForEachListener(Object* o, Fn&& fn) {
  // A callback may destroy the object or add components, so the handle, the size and the active
  // state are read again on every pass instead of being held across calls.
  Handle<Object> h(o);
  for (size_t i = 0; h && i < o->components().size(); ++i) {
    if (o->IsDestroying() || !o->activeInHierarchy()) return;
    Component* c = o->components()[i].get();
    if (!c->IsDestroying()) fn(*c);
  }
}

bool CanHear(const Object* o) { return o && !o->IsDestroying() && o->activeInHierarchy(); }

}  // namespace

size_t ContactLedger::KeyHash::operator()(const Key& k) const {
  size_t a = std::hash<const void*>{}(k.lo), b = std::hash<const void*>{}(k.hi);
  return (a * 0x9E3779B97F4A7C15ull) ^ (b + 0x7F4A7C159E3779B9ull + (a << 6) + (a >> 2)) ^ (k.trigger ? 1u : 0u);
}

bool ContactLedger::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider* ca = ColliderOf(a);
  Collider* cb = ColliderOf(b);
  // A fixture without a collider is not filtered by layer; Touch ignores it, so it collides
  // without events.
  if (!ca || !cb) return true;
  return layers_.Collides(ca->object().layer(), cb->object().layer());
}

ContactLedger::Record* ContactLedger::Touch(b2Contact* contact, bool begin) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* ca = ColliderOf(fa);
  Collider* cb = ColliderOf(fb);
  if (!ca || !cb) return nullptr;
  Object* oa = ca->gameObject();
  Object* ob = cb->gameObject();
  // Contacts between two colliders of the same object are not recorded.
  if (!oa || !ob || oa == ob) return nullptr;
  const void* ta = oa->Life().get();
  const void* tb = ob->Life().get();
  bool trigger = fa->IsSensor() || fb->IsSensor();
  // Ordering the two tokens makes the key the same whichever fixture Box2D calls A. The trigger
  // flag is part of it, so one pair of objects can have a solid and a trigger record at once.
  Key k{ta < tb ? ta : tb, ta < tb ? tb : ta, trigger};
  Record* r;
  if (begin) {
    auto it = records_.find(k);
    const bool fresh = it == records_.end();
    // A key can be changed only while its node is outside the map, so the spare node is given its
    // new key before it goes back in. Dispatch has already reset its record, so it starts with a
    // count of 0 like a new one.
    if (fresh && !spare_.empty()) {
      auto node = std::move(spare_.back());
      spare_.pop_back();
      node.key() = k;
      it = records_.insert(std::move(node)).position;
    } else if (fresh) {
      it = records_.try_emplace(k).first;
    }
    r = &it->second;
    if (fresh) {
      r->first = oa;
      r->second = ob;
      r->trigger = trigger;
    }
  } else {
    auto it = records_.find(k);
    if (it == records_.end()) return nullptr;
    r = &it->second;
  }
  // Later contacts of the pair may come with A and B swapped; this maps them onto the order stored
  // when the record was made.
  bool aFirst = r->first.Get() == oa;
  int before = r->count;
  // Two fixture pairs that touch and then part take the count through 1, 2, 1, 0; only the first
  // and last of these steps list the key, so the objects hear one enter and one exit.
  r->count = begin ? r->count + 1 : (r->count > 0 ? r->count - 1 : 0);
  // The fixtures that start an overlap, or end it, are the ones the events name.
  if ((begin && before == 0) || (!begin && r->count == 0)) {
    r->firstCollider = aFirst ? ca : cb;
    r->secondCollider = aFirst ? cb : ca;
  }
  if (begin && before == 0 && !trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    b2Vec2 p(0, 0);
    for (int i = 0; i < n; ++i) p += wm.points[i];
    if (n > 0) p *= 1.0f / static_cast<float>(n);
    b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
    b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(p);
    Vec2 normal = ToVec(wm.normal);  // from A to B
    Vec2 rel = ToVec(vb - va);
    r->point = ToVec(p);
    // The record holds the normal from first to second and the velocity of second minus first, so
    // both are negated when A is the second object.
    r->normal = aFirst ? normal : -normal;
    r->relativeVelocity = aFirst ? rel : -rel;
  }
  if ((begin && before == 0) || (!begin && r->count == 0)) touched_.push_back(k);
  return r;
}

void ContactLedger::BeginContact(b2Contact* contact) {
  // Box2D begins contacts only inside its step; nothing here may change the world.
  assert(contact->GetFixtureA()->GetBody()->GetWorld()->IsLocked());
  Touch(contact, true);
}

void ContactLedger::EndContact(b2Contact* contact) { Touch(contact, false); }

void ContactLedger::Deliver(const Record& r, bool enter) {
  Object* a = r.first.Get();
  Object* b = r.second.Get();
  Collider* ca = r.firstCollider.Get();
  Collider* cb = r.secondCollider.Get();
  if (r.trigger) {
    if (CanHear(a) && cb)
      ForEachListener(a, [&](Component& c) {
        // Looked up for each listener, because the one before may have destroyed the other
        // collider.
        if (Collider* other = r.secondCollider.Get()) enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
      });
    b = r.second.Get();
    if (CanHear(b) && r.firstCollider)
      ForEachListener(b, [&](Component& c) {
        if (Collider* other = r.firstCollider.Get()) enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
      });
    return;
  }
  if (CanHear(a) && cb && b) {
    // If ground is first and a ball lands on it at 5 m/s, the record holds normal (0, 1) and
    // velocity (0, -5). The ground hears (0, -1) and (0, -5) here; the ball hears (0, 1) and (0,
    // 5) below.
    Collision info{cb, b, enter ? -r.normal : Vec2{}, enter ? r.point : Vec2{}, enter ? r.relativeVelocity : Vec2{}, ca};
    ForEachListener(a, [&](Component& c) { enter ? c.OnCollisionEnter(info) : c.OnCollisionExit(info); });
  }
  // The first object's callbacks may have destroyed either side, so the pointers above can be
  // stale by now.
  a = r.first.Get();
  b = r.second.Get();
  ca = r.firstCollider.Get();
  cb = r.secondCollider.Get();
  if (CanHear(b) && ca && a) {
    Collision info{ca, a, enter ? r.normal : Vec2{}, enter ? r.point : Vec2{}, enter ? -r.relativeVelocity : Vec2{}, cb};
    ForEachListener(b, [&](Component& c) { enter ? c.OnCollisionEnter(info) : c.OnCollisionExit(info); });
  }
}

void ContactLedger::Dispatch(size_t from) {
  if (dispatching_) return;
  // A mark beyond the end would make the final resize add empty keys instead of trimming the list.
  from = std::min(from, touched_.size());
  dispatching_ = true;
  // Game code may throw (bad data while spawning); what is left is delivered next time.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{dispatching_};
  // touched_ grows while callbacks run; the index loop delivers those changes too.
  for (size_t i = from; i < touched_.size(); ++i) {
    Key k = touched_[i];
    auto it = records_.find(k);
    if (it == records_.end()) continue;
    Record& r = it->second;
    // A pair that touched and parted before this point has count 0 and was not reported, so nobody
    // hears of it.
    bool enter = r.count > 0 && !r.reported;
    bool exit = r.count == 0 && r.reported;
    if (!enter && !exit) continue;
    // Updated before the callbacks and also when nobody is called, so a key listed twice finds
    // nothing left to deliver the second time.
    r.reported = enter;
    if (silent_ || !r.first || !r.second) continue;
    Record copy = r;  // callbacks may add records and rehash
    Deliver(copy, enter);
  }
  // Recycling waits until all callbacks have run, since a later one may still change a count.
  for (size_t i = from; i < touched_.size(); ++i) {
    auto it = records_.find(touched_[i]);
    if (it == records_.end()) continue;
    Record& r = it->second;
    if (r.count == 0 && !r.reported) {
      // Kept for the next pair, so contacts beginning in play allocate nothing.
      auto node = records_.extract(it);
      node.mapped() = Record{};  // lets go of the objects' life tokens
      spare_.push_back(std::move(node));
    }
  }
  // Entries before `from` stay for whoever dispatches from an earlier mark.
  touched_.resize(from);
}

size_t ContactLedger::ActivePairs() const {
  size_t n = 0;
  for (auto& [k, r] : records_) n += r.reported ? 1 : 0;
  return n;
}

}  // namespace engine
