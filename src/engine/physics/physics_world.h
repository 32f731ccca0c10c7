#pragma once
// PhysicsWorld: the engine's 2D physics, a System over one Box2D world.
//
// Each physics step (after the components' FixedUpdate) it
//   1. builds bodies and fixtures for components enabled since the last step,
//   2. pushes game-side changes to Box2D: fields, moved transforms (teleports;
//      kinematic bodies are driven there by velocity), shape and layer changes,
//   3. steps Box2D by the fixed step (8 velocity, 3 position iterations),
//   4. writes dynamic and kinematic body poses back to their objects,
//   5. delivers the contact events queued during the step: OnTriggerEnter/Exit
//      and OnCollisionEnter/Exit, to every component of both objects.
// Box2D is never changed from inside its callbacks: the listener only counts
// and queues, and game code runs after the step, where it may destroy objects,
// switch body types or move bodies freely.
//
// Overlaps are counted per pair of objects (the objects owning the colliders),
// separately for triggers and solid contacts: enter comes with the first
// touching pair of fixtures, exit when the last one ends. Components get the
// events even when disabled (so they can enable themselves), but not on
// inactive or destroyed objects. Objects destroyed by a scene load leave
// their overlaps silently.
//
// Box2D makes contacts only where at least one of the two bodies is dynamic:
// a kinematic body and a static collider (or two kinematic bodies) never
// touch, triggers included. Speeds are capped at 120 m/s (2 m per step).
//
// World y is up, one unit is one metre, gravity (0, -9.81) by default.
#include "engine/core/math.h"
#include "engine/object/system.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/raycast_hit.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class b2World;

namespace engine {

struct BodyRecord;
class Collider;
class ContactLedger;
class Object;
class Rigidbody2D;
class World;
struct LifeToken;

class PhysicsWorld : public System {
 public:
  /// Longest ray the queries trace, in metres; longer (and unbounded) rays are clamped.
  static constexpr float kMaxRayDistance = 10000.0f;

  /// Creates the simulation for `world` and adopts the colliders and bodies already
  /// active in it. Becomes Current(). Add it with world.AddSystem to have it stepped.
  explicit PhysicsWorld(World& world);
  /// Uses World::Current().
  PhysicsWorld();
  /// Detaches every component (they keep their fields) and leaves the world's systems.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The current world's simulation (its most recently created live one), or nullptr.
  static PhysicsWorld* Current();
  /// `world`'s simulation (its most recently created live one), or nullptr.
  static PhysicsWorld* Of(World& world);

  // ---- settings ----
  /// Gravity in m/s².
  /// Gravity in m/s²; wakes every body.
  void SetGravity(Vec2 g);
  /// Gravity in m/s².
  Vec2 gravity() const;
  /// Solver iterations per step (Box2D's velocity and position iterations), each >= 1.
  void SetIterations(int velocity, int position);
  /// Velocity iterations per step (default 8).
  int velocityIterations() const { return velocityIterations_; }
  /// Position iterations per step (default 3).
  int positionIterations() const { return positionIterations_; }
  /// Stops (or restores) contacts between layers `a` and `b`, both 0..31; existing ones end at the next step.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when contacts between the two layers are switched off.
  bool GetIgnoreLayerCollision(int a, int b) const { return !layers_.Collides(a, b); }
  /// Replaces the whole collision matrix.
  void SetLayerMatrix(const LayerMatrix& m);
  /// The collision matrix in force.
  const LayerMatrix& layerMatrix() const { return layers_; }
  /// Queries report trigger colliders too (default true).
  bool queriesHitTriggers = true;
  /// Ray casts report a collider that contains their origin, at the origin (default true).
  bool queriesStartInColliders = true;

  /// Applies settings in the form of assets/config/physics.json:
  ///   {"gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
  ///    "queriesHitTriggers": true, "queriesStartInColliders": true,
  ///    "ignoreLayerCollisions": [[8, 9], [11, 11]]}
  /// Keys are optional; others are errors. Throws DataError naming `file` and the key.
  void ApplySettings(const nlohmann::json& j, const std::string& file = "physics settings");
  /// Reads and applies a settings file; false when it does not exist. Throws DataError when malformed.
  bool LoadSettingsFile(const std::string& path);

  // ---- System ----
  /// Steps before the other systems.
  int Order() const override { return -100; }
  /// One fixed step of `dt` seconds (the run loop passes 1/60).
  void Step(float dt) override;
  /// Ends the silence of a scene unload.
  void FrameStart() override;
  /// Objects destroyed by the load leave their overlaps without events.
  void SceneUnloading() override;

  // ---- queries (see Physics2D for the static forms) ----
  /// First collider along the ray from `origin` in `direction` (any length) within `distance`
  /// metres, among layers in `layerMask`. A collider containing the origin is hit at the origin.
  RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                     int layerMask = -1);
  /// Every collider along the ray, nearest first, each once.
  std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction,
                                     float distance = std::numeric_limits<float>::infinity(), int layerMask = -1);
  /// A collider overlapping the circle (centre and radius in metres), or nullptr.
  Collider* OverlapCircle(Vec2 center, float radius, int layerMask = -1);
  /// Every collider overlapping the circle, each once.
  std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, int layerMask = -1);
  /// OverlapCircleAll into `out` (cleared first), which keeps its memory for the next query.
  void OverlapCircleInto(Vec2 center, float radius, int layerMask, std::vector<Collider*>& out);
  /// A collider containing the world point, or nullptr.
  Collider* OverlapPoint(Vec2 point, int layerMask = -1);
  /// Every collider containing the world point, each once.
  std::vector<Collider*> OverlapPointAll(Vec2 point, int layerMask = -1);

  // ---- state ----
  /// Builds what was enabled since the last step now. Queries and Rigidbody2D calls do it themselves.
  void Prepare();
  /// True while Box2D steps (only engine callbacks run then).
  bool IsLocked() const;
  /// Box2D bodies of Rigidbody2Ds and of collider-only objects that have moved; colliders
  /// that never moved share one more static body, not counted.
  size_t BodyCount() const { return bodies_.size(); }
  /// Contacts Box2D currently tracks (touching or not).
  int ContactCount() const;
  /// The Box2D world. Escape hatch for engine code: do not create or destroy bodies in it.
  b2World& box2d() { return *b2_; }
  /// The object world this simulation serves.
  World& world() const { return world_; }

 private:
  friend class Collider;
  friend class Rigidbody2D;

  void Adopt();
  // components
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddRigidbody(Rigidbody2D* rb);
  void RemoveRigidbody(Rigidbody2D* rb);
  template <class T> static void Enlist(std::vector<T*>& list, T* x);
  template <class T> static void Delist(std::vector<T*>& list, T* x);
  template <class T> static void Unpend(std::vector<T*>& pending, T* x);
  void MarkPending(Collider* c);
  void MarkSubtreePending(Object& root);
  // building
  BodyRecord* CreateRecord(Rigidbody2D* rb);
  BodyRecord* StaticRecordFor(Object& o);
  void DestroyRecord(BodyRecord* rec);
  BodyRecord* TargetFor(Collider& c);
  void Attach(Collider& c);
  void Detach(Collider& c);
  void BuildFixtures(Collider& c, const Affine& toBody);
  void DestroyFixtures(Collider& c);
  Affine ToBody(const Collider& c, const Affine& ownerMatrix, float ownerRotation) const;
  void ApplyFields(Rigidbody2D& rb);
  void RefreshAndDispatch(Rigidbody2D& rb);
  void MarkMassDirty(BodyRecord& rec);
  void ApplyMass(BodyRecord& rec);
  void ApplyAllMass();
  void Teleport(BodyRecord& rec);
  void CatchUp(BodyRecord& rec);
  // stepping
  void SyncRecord(BodyRecord& rec, float dt);
  void SyncCollider(Collider& c);
  void Promote(Collider& c);
  void WriteBack();
  void DispatchSince(size_t mark);
  void RefilterAll();
  BodyRecord* OpenGround();
  void RemoveGround(BodyRecord* rec);

  World& world_;
  std::shared_ptr<LifeToken> worldLife_;  // the simulation may outlive its world (tests)
  LayerMatrix layers_;  // before ledger_, which filters with it
  std::unique_ptr<b2World> b2_;
  std::unique_ptr<ContactLedger> ledger_;
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  // The shared static bodies of colliders that never moved; the last takes newcomers.
  std::vector<std::unique_ptr<BodyRecord>> grounds_;
  std::unordered_map<const LifeToken*, BodyRecord*> staticBodies_;
  std::vector<Rigidbody2D*> rigidbodies_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody2D*> pendingBodies_;
  std::vector<Collider*> pendingColliders_;
  std::vector<BodyRecord*> massDirty_;
  float lastDt_ = 1.0f / 60.0f;
};

}  // namespace engine
