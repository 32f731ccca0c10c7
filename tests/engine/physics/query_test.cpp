// Queries: ray casts (nearest hit, layer masks, triggers, rays starting inside
// a collider, one-sided chains) and circle and point overlaps.
#include "physics_fixture.h"

#include "engine/physics/chain_collider2d.h"
#include "engine/physics/physics2d.h"

namespace physicstest {

using engine::Physics2D;

class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // Along +x: a box on layer 11 at 2, a box at 5, a trigger at 8.
    near11 = StaticBox("near11", {2, 0}, {1, 1}, 11);
    far = StaticBox("far", {5, 0}, {1, 1});
    coin = Trigger("coin", {8, 0}, {1, 1}, 8);
  }
  Object* near11 = nullptr;
  Object* far = nullptr;
  Object* coin = nullptr;
};

TEST_F(QueryTest, RaycastReturnsTheNearestHitInTheMask) {
  auto hit = Physics2D::Raycast({0, 0}, {2, 0}, 20, -1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, near11);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.fraction, 1.5f / 20, 1e-5f);
  // Every layer but 11.
  hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, -2049);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, far);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
  EXPECT_EQ(hit.collider, far->GetComponent<BoxCollider2D>());
}

TEST_F(QueryTest, RaycastStopsAtItsDistanceAndReportsTriggers) {
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f, -1));
  auto hit = Physics2D::Raycast({6, 0}, {1, 0}, 5, -1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, coin);
  physics.queriesHitTriggers = false;
  EXPECT_FALSE(Physics2D::Raycast({6, 0}, {1, 0}, 5, -1));
}

TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtTheOrigin) {
  auto hit = Physics2D::Raycast({5.2f, 0.1f}, {0, -3}, 10, -1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, far);
  EXPECT_EQ(hit.point, (Vec2{5.2f, 0.1f}));
  EXPECT_NEAR(hit.normal.y, 1, 1e-6f);
  EXPECT_EQ(hit.distance, 0);
  // Masked out, the ray goes on to what lies beyond.
  hit = Physics2D::Raycast({5.2f, 0}, {1, 0}, 10, ~1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, coin);
  physics.queriesStartInColliders = false;
  hit = Physics2D::Raycast({5.2f, 0}, {1, 0}, 10, -1);
  EXPECT_EQ(hit.object, coin);
}

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
  auto hits = Physics2D::RaycastAll({-1, 0}, {1, 0}, 20, -1);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object, near11);
  EXPECT_EQ(hits[1].object, far);
  EXPECT_EQ(hits[2].object, coin);
  hits = Physics2D::RaycastAll({5, 0}, {1, 0}, 20, -1);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, far);
  EXPECT_EQ(hits[0].distance, 0);
}

TEST_F(QueryTest, OverlapCircleFindsByMask) {
  // The coin's top is at y = 0.5.
  EXPECT_EQ(Physics2D::OverlapCircle({8, 0.9f}, 0.5f, 1 << 8), coin->GetComponent<Collider>());
  EXPECT_EQ(Physics2D::OverlapCircle({8, 0.9f}, 0.5f, ~(1 << 8)), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({8, 1.1f}, 0.5f, -1), nullptr);  // 10 cm clear
  EXPECT_NE(Physics2D::OverlapCircle({8, 1.1f}, 0.65f, -1), nullptr);
  auto all = Physics2D::OverlapCircleAll({3.5f, 0}, 1.2f, -1);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(Physics2D::OverlapPoint({5.4f, 0.4f}, -1), far->GetComponent<Collider>());
  EXPECT_EQ(Physics2D::OverlapPoint({5.6f, 0}, -1), nullptr);
}

TEST_F(QueryTest, DefaultMasksSkipTheIgnoreRaycastLayer) {
  far->SetLayer(Physics2D::kIgnoreRaycastLayer);
  EXPECT_EQ(Physics2D::Raycast({3, 0}, {1, 0}).object, coin);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

TEST_F(QueryTest, QueriesSeeCollidersMadeThisFrameAndBodiesMovedSince) {
  Object* fresh = StaticBox("fresh", {0, 3}, {1, 1});
  EXPECT_EQ(Physics2D::Raycast({0, 10}, {0, -1}, 20, -1).object, fresh);
  Frames(1);
  fresh->SetPosition({0, 6});
  Frames(1);
  EXPECT_NEAR(Physics2D::Raycast({0, 10}, {0, -1}, 20, -1).point.y, 6.5f, 1e-4f);
}

TEST_F(QueryTest, ChainsCollideOneSidedButRaysHitThemFromBothSides) {
  Object* ground = world.CreateObject("ground");
  ground->SetPosition({0, -5});
  // Listed right to left: solid below, walkable from above.
  ground->AddComponent<engine::ChainCollider2D>()->points = {{20, 0}, {-20, 0}};
  auto down = Physics2D::Raycast({0, 0}, {0, -1}, 10, -1);
  ASSERT_TRUE(down);
  EXPECT_EQ(down.object, ground);
  EXPECT_NEAR(down.point.y, -5, 1e-4f);
  EXPECT_NEAR(down.normal.y, 1, 1e-5f);
  auto up = Physics2D::Raycast({0, -8}, {0, 1}, 5, -1);
  ASSERT_TRUE(up);
  EXPECT_NEAR(up.normal.y, -1, 1e-5f);  // facing the ray
  // A body coming from below passes; from above it lands.
  Rigidbody2D* riser = Body("riser", {0, -7}, {1, 1}, -1);
  Rigidbody2D* faller = Body("faller", {5, -3}, {1, 1}, 1);
  Frames(60);
  EXPECT_GT(riser->object().position().y, -4);  // went up through y = -5
  EXPECT_NEAR(faller->object().position().y, -4.5f, 0.03f);
}

TEST_F(QueryTest, NoSimulationNoHits) {
  world.RemoveSystem(&physics);
  {
    engine::PhysicsWorld other(world);  // the newest is current; when it goes, none is
  }
  EXPECT_EQ(engine::PhysicsWorld::Current(), nullptr);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 20, -1));
  EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 1, -1), nullptr);
}

}  // namespace physicstest
