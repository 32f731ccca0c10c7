#pragma once
// The object layers of a level and which of them meet in the physics.
// assets/levels/README.md ("Layers") says what goes where.
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"

namespace game::layers {

inline constexpr int kDefault = 0;
/// Ground chains, platforms, lifts, bridges, obstacles: what the character stands on.
inline constexpr int kGround = 8;
/// Pickups and trigger areas the character collects or passes through (coins, checkpoint, kill zone).
inline constexpr int kPickups = 9;
/// Solid feet of creatures that stand or land on the ground: they meet the ground alone.
inline constexpr int kFeet = 10;
/// The character and every collider of its own. The forward probes skip exactly this layer.
inline constexpr int kPlayer = 11;
inline constexpr int kEnemies = 12;
inline constexpr int kWater = 13;
inline constexpr int kBullets = 14;

inline constexpr int Bit(int layer) { return 1 << layer; }
/// The character's ground test.
inline constexpr int kStandableMask = Bit(kGround);
/// The forward probes' mask: every layer but the character's own.
inline constexpr int kProbeMask = ~Bit(kPlayer);
static_assert(kProbeMask == -2049);

/// The collision matrix of a level: pickups and trigger areas meet only the
/// character (and its magnet field); creatures' feet meet only the ground;
/// bullets never meet the character, a pickup or another bullet.
inline engine::LayerMatrix LevelMatrix(engine::LayerMatrix m) {
  for (int other : {kDefault, kGround, kPickups, kEnemies, kWater, kBullets}) m.Set(kPickups, other, false);
  for (int other : {kDefault, kPickups, kFeet, kPlayer, kEnemies, kWater, kBullets}) m.Set(kFeet, other, false);
  m.Set(kBullets, kPlayer, false);
  m.Set(kBullets, kBullets, false);
  return m;
}

/// Puts the level matrix into the running simulation (no-op without one or when already in force).
inline void ApplyLevelMatrix() {
  engine::PhysicsWorld* p = engine::PhysicsWorld::Current();
  if (!p) return;
  engine::LayerMatrix m = LevelMatrix(p->layerMatrix());
  if (!(m == p->layerMatrix())) p->SetLayerMatrix(m);
}

}  // namespace game::layers
