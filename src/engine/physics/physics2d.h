#pragma once
// Physics2D: static forms of the queries and settings of the current
// PhysicsWorld, for game code. With no simulation running, queries find
// nothing. Layer masks have one bit per layer; -1 selects every layer.
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

#include <limits>
#include <vector>

namespace engine {

class Collider;

class Physics2D {
 public:
  static constexpr int kAllLayers = -1;
  /// The layer that default masks leave out.
  static constexpr int kIgnoreRaycastLayer = 2;
  /// Every layer but kIgnoreRaycastLayer: the mask of queries that name none.
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  /// An unbounded ray length.
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// First collider (triggers included) along the ray from `origin` in `direction` (any length,
  /// normalised here) within `distance` metres, among `layerMask`. A collider containing the origin
  /// is hit at the origin with normal -direction and distance 0. Unbounded rays stop at 10 km.
  static RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                            int layerMask = kDefaultRaycastLayers);
  /// Every collider along the ray, nearest first, each once.
  static std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers);
  /// A collider overlapping the circle (centre and radius in metres), or nullptr.
  static Collider* OverlapCircle(Vec2 center, float radius, int layerMask = kDefaultRaycastLayers);
  /// Every collider overlapping the circle, each once.
  static std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kDefaultRaycastLayers);
  /// A collider containing the world point, or nullptr. Edges and chains contain nothing.
  static Collider* OverlapPoint(Vec2 point, int layerMask = kDefaultRaycastLayers);

  /// Gravity in m/s²; (0, -9.81) unless changed.
  static Vec2 gravity();
  /// Sets gravity in m/s² and wakes every body.
  static void SetGravity(Vec2 g);
  /// Stops (or restores) contacts between two layers, 0..31; existing ones end at the next step.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when contacts between the two layers are switched off (false without a simulation).
  static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
