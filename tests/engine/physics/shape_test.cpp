// Shapes: compound bodies from child colliders, the object's scale, shapes
// changed at run time, polygons and settings from data.
#include "physics_fixture.h"

#include "engine/object/field_codec.h"
#include "engine/physics/chain_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace physicstest {

using engine::Physics2D;

float HitX(Vec2 from, Vec2 dir) {
  auto h = Physics2D::Raycast(from, dir, 50, -1);
  return h ? h.point.x : -999.0f;
}

TEST_F(PhysicsTest, ChildCollidersAttachToTheParentBody) {
  Rigidbody2D* rb = Body("cart", {0, 0});
  Object* wheel = world.CreateObject("wheel", &rb->object());
  wheel->SetLocalPosition({2, 0});
  auto* circle = wheel->AddComponent<CircleCollider2D>();
  circle->radius = 0.5f;
  Object* other = world.CreateObject("other", &rb->object());  // balances it, so it turns about its origin
  other->SetLocalPosition({-2, 0});
  other->AddComponent<CircleCollider2D>()->radius = 0.5f;
  Frames(1);
  EXPECT_EQ(physics.BodyCount(), 1u);
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  EXPECT_EQ(circle->fixtures().front()->GetBody(), rb->body());
  // Spin the body a quarter turn: the wheel goes round with it, as one body.
  rb->SetAngularVelocity(90);
  rb->angularDrag = 0;
  Frames(60);
  EXPECT_NEAR(rb->object().rotation(), 90, 0.5f);
  EXPECT_NEAR(wheel->position().y, 2, 0.02f);
  auto hit = Physics2D::Raycast({0, 5}, {0, -1}, 10, -1);
  EXPECT_EQ(hit.object, wheel);
  EXPECT_NEAR(hit.point.y, 2.5f, 0.02f);
}

TEST_F(PhysicsTest, StaticCollidersShareABodyUntilTheyMove) {
  StaticBox("floor", {0, -5}, {10, 1});
  Object* root = world.CreateObject("rotater");
  Object* bar = world.CreateObject("bar", root);
  bar->SetLocalPosition({3, 0});
  bar->AddComponent<BoxCollider2D>()->size = {2, 0.2f};
  Frames(1);
  EXPECT_EQ(physics.BodyCount(), 0u);
  EXPECT_EQ(bar->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  root->SetRotation(90);  // moving a static collider's parent moves it
  Frames(1);
  EXPECT_EQ(physics.BodyCount(), 1u);  // the bar, now on a body of its own
  EXPECT_NEAR(Physics2D::Raycast({0, 10}, {0, -1}, 20, -1).point.y, 4, 1e-4f);
  root->SetRotation(180);
  Frames(1);
  EXPECT_NEAR(HitX({-10, 0}, {1, 0}), -4, 1e-4f);
  EXPECT_EQ(physics.BodyCount(), 1u);
  // Adding a body to the parent takes the child over.
  auto* rb = root->AddComponent<Rigidbody2D>();
  Frames(1);
  EXPECT_EQ(physics.BodyCount(), 1u);
  EXPECT_EQ(bar->GetComponent<Collider>()->attachedRigidbody(), rb);
}

TEST_F(PhysicsTest, ScaleAppliesToShapes) {
  Object* box = StaticBox("box", {0, 0}, {1, 1});
  box->SetLocalScale({4, 1});
  Object* ball = world.CreateObject("ball");
  ball->SetPosition({0, 10});
  ball->SetLocalScale({-3, 1});  // mirrored; the larger axis sets the radius
  ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
  EXPECT_NEAR(HitX({-10, 0}, {1, 0}), -2, 1e-4f);
  EXPECT_NEAR(HitX({-10, 10}, {1, 0}), -1.5f, 1e-4f);
  // Changing the scale (a walker turning round) rebuilds the shape at the next step.
  box->SetLocalScale({-2, 1});
  Frames(1);
  EXPECT_NEAR(HitX({-10, 0}, {1, 0}), -1, 1e-4f);
}

TEST_F(PhysicsTest, FieldChangesRebuildAtTheNextStep) {
  Object* o = StaticBox("box", {0, 0}, {1, 1});
  auto* box = o->GetComponent<BoxCollider2D>();
  Frames(1);
  box->size = {3, 1};
  box->offset = {1, 0};
  EXPECT_NEAR(HitX({10, 0}, {-1, 0}), 0.5f, 1e-4f);  // not yet
  Frames(1);
  EXPECT_NEAR(HitX({10, 0}, {-1, 0}), 2.5f, 1e-4f);
  EXPECT_NEAR(HitX({-10, 0}, {1, 0}), -0.5f, 1e-4f);
  box->isTrigger = true;
  physics.queriesHitTriggers = false;
  Frames(1);
  EXPECT_FALSE(Physics2D::Raycast({-10, 0}, {1, 0}, 50, -1));
}

TEST_F(PhysicsTest, ConcavePolygonsKeepTheirNotch) {
  Object* o = world.CreateObject("ell");
  // An L: the notch is the square (0..1, 1..2); clockwise, to check the winding does not matter.
  o->AddComponent<engine::PolygonCollider2D>()->points = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  // A ray down through the notch lands on the inner step at y = 1, not on the hull's top.
  auto hit = Physics2D::Raycast({1.5f, 5}, {0, -1}, 10, -1);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  EXPECT_NEAR(Physics2D::Raycast({0.5f, 5}, {0, -1}, 10, -1).point.y, 2, 1e-4f);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}, -1), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({0.5f, 1.5f}, -1), nullptr);
}

TEST_F(PhysicsTest, DegenerateShapesAreLeftOut) {
  Object* o = world.CreateObject("junk");
  o->AddComponent<BoxCollider2D>()->size = {0, 1};
  o->AddComponent<engine::PolygonCollider2D>()->points = {{0, 0}, {1, 1}, {2, 2}};
  o->AddComponent<engine::ChainCollider2D>()->points = {{0, 0}, {0.001f, 0}};
  o->AddComponent<engine::EdgeCollider2D>()->points = {{1, 1}};
  o->AddComponent<CircleCollider2D>()->radius = 0;
  Frames(2);
  EXPECT_FALSE(Physics2D::Raycast({-5, 0.5f}, {1, 0}, 50, -1));
  for (auto* c : o->GetComponents<Collider>()) EXPECT_TRUE(c->fixtures().empty());
}

TEST_F(PhysicsTest, GroundChainLoopHoldsABodyAndEdgesAreTwoSided) {
  Object* ground = world.CreateObject("ground");
  // A counter-clockwise outline: solid inside.
  auto* chain = ground->AddComponent<engine::ChainCollider2D>();
  chain->points = {{-10, -2}, {10, -2}, {10, 0}, {-10, 0}};
  chain->loop = true;
  Object* roof = world.CreateObject("roof");
  roof->AddComponent<engine::EdgeCollider2D>()->points = {{-10, 3}, {10, 3}};
  Rigidbody2D* rb = Body("crate", {0, 1}, {1, 1}, 1);
  Rigidbody2D* up = Body("balloon", {3, 1}, {1, 1}, -1);
  Frames(60);
  EXPECT_NEAR(rb->object().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(up->object().position().y, 2.5f, 0.03f);
}

TEST_F(PhysicsTest, SettingsFromData) {
  physics.ApplySettings(nlohmann::json::parse(R"({"gravity": [0, -20], "ignoreLayerCollisions": [[3, 4]],
                                                   "velocityIterations": 10, "queriesHitTriggers": false})"));
  EXPECT_EQ(physics.gravity(), (Vec2{0, -20}));
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(4, 3));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(3, 3));
  EXPECT_EQ(physics.velocityIterations(), 10);
  EXPECT_FALSE(physics.queriesHitTriggers);
  for (const char* bad : {R"({"gravity": 3})", R"({"ignoreLayerCollisions": [[3, 40]]})", R"({"gravityy": [0, 1]})",
                          R"({"positionIterations": 0})"}) {
    try {
      physics.ApplySettings(nlohmann::json::parse(bad), "physics.json");
      ADD_FAILURE() << bad;
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find("physics.json: field '"), std::string::npos) << e.what();
    }
  }
  // Bad data changed nothing.
  EXPECT_EQ(physics.gravity(), (Vec2{0, -20}));
  EXPECT_EQ(physics.positionIterations(), 3);
}

TEST_F(PhysicsTest, TheShippedSettingsFileLoads) {
  EXPECT_TRUE(physics.LoadSettingsFile(std::string(CD_ASSET_DIR) + "/config/physics.json"));
  EXPECT_FALSE(physics.LoadSettingsFile(std::string(CD_ASSET_DIR) + "/config/no-such-file.json"));
}

}  // namespace physicstest
