// Each world steps its own simulation: a body made in a world that is not the
// current one still joins that world's physics, not the current world's.
#include "engine/object/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

namespace physicstest {

TEST(WorldSimulation, BodiesJoinTheSimulationOfTheirOwnWorld) {
  engine::Time::Reset();
  engine::World older;
  engine::PhysicsWorld olderPhysics(older);
  older.AddSystem(&olderPhysics);
  engine::World current;
  engine::PhysicsWorld currentPhysics(current);
  current.AddSystem(&currentPhysics);

  engine::Object* crate = older.CreateObject("crate");
  crate->AddComponent<engine::Rigidbody2D>();
  crate->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
  for (int frame = 0; frame < 30; ++frame) older.Frame(1.0 / 60.0);

  EXPECT_EQ(engine::PhysicsWorld::Of(older), &olderPhysics);
  EXPECT_EQ(engine::PhysicsWorld::Current(), &currentPhysics);
  // Half a second of free fall: about 1.2 m down.
  EXPECT_LT(crate->position().y, -1.0f);
}

}  // namespace physicstest
