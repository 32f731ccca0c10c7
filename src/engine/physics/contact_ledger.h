#pragma once
// Internal to the physics module: Box2D's contact listener and filter.
//
// Inside Box2D's step the listener only counts: every touching fixture pair
// adds one to the record of its two objects (triggers and solid contacts
// kept apart) and marks the record as touched. After the step, Dispatch()
// compares each touched record with what its objects last heard: count > 0
// and not yet reported -> enter; count 0 and reported -> exit. So a body with
// several colliders enters once and leaves once, and a fixture rebuilt before
// the step (destroyed, then touching again) makes no event at all.
//
// Records are keyed by the objects' life tokens, which the record keeps alive
// through its handles, so an address is never reused while a record holds it.
// Callbacks may change anything (they run outside Box2D's lock); the loop
// re-reads the record after each call and picks up events queued meanwhile.
#include "engine/core/math.h"
#include "engine/object/handle.h"
#include "engine/physics/layer_matrix.h"

#include <box2d/b2_world_callbacks.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Object;

class ContactLedger : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactLedger(const LayerMatrix& layers) : layers_(layers) {}

  // Box2D callbacks (inside the step or inside fixture destruction).
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  /// Where the touched list ends now; pass it to Dispatch to deliver only later changes.
  size_t Mark() const { return touched_.size(); }
  /// Delivers enter and exit events for records touched since `from`. Re-entrant
  /// calls return at once: the outer call delivers what they would have.
  void Dispatch(size_t from);
  /// While silent, records settle without calling anyone (scene unloading).
  void SetSilent(bool s) { silent_ = s; }
  bool silent() const { return silent_; }
  /// Records with an overlap reported and not yet ended.
  size_t ActivePairs() const;

 private:
  struct Key {
    const void* lo;
    const void* hi;
    bool trigger;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Record {
    // Oriented as Box2D first reported the pair, so delivery order is deterministic.
    Handle<Object> first, second;
    Handle<Collider> firstCollider, secondCollider;
    bool trigger = false;
    int count = 0;
    bool reported = false;
    Vec2 point{}, normal{};     // normal from first towards second
    Vec2 relativeVelocity{};    // second's velocity minus first's
  };
  Record* Touch(b2Contact* contact, bool begin);
  void Deliver(const Record& r, bool enter);

  const LayerMatrix& layers_;
  std::unordered_map<Key, Record, KeyHash> records_;
  std::vector<std::unordered_map<Key, Record, KeyHash>::node_type> spare_;
  std::vector<Key> touched_;
  bool dispatching_ = false;
  bool silent_ = false;
};

}  // namespace engine
