// Bodies: forces and impulses, gravity scale, mass, body types at run time,
// kinematic moves, simulation on/off and continuous collision.
#include "physics_fixture.h"

#include <box2d/b2_body.h>

#include <cmath>

namespace physicstest {

struct ForceCase {
  float mass;
  Vec2 size;  // the collider's area must not change the mass
  Vec2 amount;
  ForceMode mode;
};

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ChangesVelocityByForceTimesStepOverMass) {
  const ForceCase& c = GetParam();
  Rigidbody2D* rb = Body("b", {0, 0}, c.size);
  rb->mass = c.mass;
  Frames(1);
  ASSERT_EQ(rb->velocity(), (Vec2{0, 0}));
  rb->AddForce(c.amount, c.mode);
  // A force acts for one step, an impulse in full: 300 as a force on mass 2.5 gives 300 / 60 / 2.5
  // = 2 m/s, while -300 as an impulse on mass 4 gives -75 m/s.
  Vec2 expected = c.mode == ForceMode::kForce ? c.amount * (kDt / c.mass) : c.amount / c.mass;
  if (c.mode == ForceMode::kImpulse) {
    // An impulse acts at once, before any step.
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-5f * std::fabs(expected.x) + 1e-6f);
    EXPECT_NEAR(rb->velocity().y, expected.y, 1e-5f * std::fabs(expected.y) + 1e-6f);
  } else {
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
  }
  // The step spends the waiting force; an impulse, already in the velocity, must not count again.
  Frames(1);
  EXPECT_NEAR(rb->velocity().x, expected.x, 1e-5f * std::fabs(expected.x) + 1e-6f);
  EXPECT_NEAR(rb->velocity().y, expected.y, 1e-5f * std::fabs(expected.y) + 1e-6f);
  // A force lasts one step only.
  Frames(3);
  EXPECT_NEAR(rb->velocity().x, expected.x, 1e-5f * std::fabs(expected.x) + 1e-6f);
  EXPECT_NEAR(rb->velocity().y, expected.y, 1e-5f * std::fabs(expected.y) + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{1, {1, 1}, {0, 391}, ForceMode::kForce},
                                           ForceCase{2.5f, {0.5f, 3}, {300, 0}, ForceMode::kForce},
                                           ForceCase{0.2f, {4, 4}, {-12, 7}, ForceMode::kForce},
                                           ForceCase{1, {1, 1}, {0, 6.5f}, ForceMode::kImpulse},
                                           ForceCase{4, {2, 0.25f}, {-300, 0}, ForceMode::kImpulse}));

TEST_F(PhysicsTest, RelativeForceActsInTheBodysCurrentAxes) {
  Rigidbody2D* rb = Body("b", {0, 0});
  Frames(1);
  // Turned and placed by code between steps, then pushed at once, as a cannon does.
  rb->object().SetRotation(90);
  rb->object().SetPosition({3, 4});
  rb->SetVelocity({0, 0});
  // The rotation was written to the object only, so the body has to take it in before the push. At
  // 90 degrees the local push {2, 0} points along world +y; stale axes would put the 2 m/s on x.
  rb->AddRelativeForce({2, 0}, ForceMode::kImpulse);
  EXPECT_NEAR(rb->velocity().x, 0, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, 2, 1e-5f);
  EXPECT_EQ(rb->position(), (Vec2{3, 4}));
  Frames(1);
  EXPECT_NEAR(rb->object().position().y, 4 + 2 * kDt, 1e-5f);
}

TEST_F(PhysicsTest, GravityScaleSetsTheFallDistance) {
  // Semi-implicit Euler: after n steps the fall is g * s * dt^2 * n(n+1)/2.
  const int n = 30;
  for (float scale : {0.0f, 1.0f, 2.0f}) {
    // Ten metres apart so the bodies never touch; the scale is in the name so the second loop can
    // find each one.
    Rigidbody2D* rb = Body("b" + std::to_string(scale), {10 * scale, 0}, {1, 1}, scale);
    rb->mass = 3;  // mass does not matter
  }
  Frames(n);
  for (float scale : {0.0f, 1.0f, 2.0f}) {
    Object* o = world.Find("b" + std::to_string(scale));
    // At scale 1 this is 9.81 * 465 / 3600 = 1.267 m. The continuous g * t^2 / 2 would give 1.226
    // m, far outside the tolerance, so the check pins the integrator.
    float expected = -9.81f * scale * kDt * kDt * n * (n + 1) / 2;
    EXPECT_NEAR(o->position().y, expected, 1e-4f) << "scale " << scale;
    EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->velocity().y, -9.81f * scale * kDt * n, 1e-4f);
  }
}

TEST_F(PhysicsTest, MassIsSharedOverEveryColliderOfTheBody) {
  Rigidbody2D* rb = Body("b", {0, 0}, {1, 1});
  rb->mass = 2;
  Object* child = world.CreateObject("arm", &rb->object());
  child->SetLocalPosition({3, 0});
  // Area pi against the box's 1: at one density the circle holds about 76% of the mass, which puts
  // the centre of mass near x = 2.28.
  child->AddComponent<CircleCollider2D>()->radius = 1;
  child->AddComponent<BoxCollider2D>()->isTrigger = true;  // triggers weigh nothing
  // Builds the Box2D body without running a frame, so the mass can be read before anything moves.
  physics.Prepare();
  ASSERT_NE(rb->body(), nullptr);
  EXPECT_NEAR(rb->body()->GetMass(), 2, 1e-5f);
  // The circle has pi times the box's area: the centre of mass sits well towards it.
  EXPECT_NEAR(rb->body()->GetLocalCenter().x, 3 * engine::kPi / (1 + engine::kPi), 1e-3f);
  rb->SetMass(5);
  EXPECT_NEAR(rb->body()->GetMass(), 5, 1e-5f);
}

TEST_F(PhysicsTest, KinematicMadeDynamicFallsAndKinematicAgainStops) {
  Rigidbody2D* rb = Body("b", {0, 5}, {1, 1}, 1);
  rb->bodyType = BodyType::kKinematic;
  Frames(10);
  EXPECT_EQ(rb->object().position(), (Vec2{0, 5}));
  rb->SetKinematic(false);
  Frames(20);
  float fallen = rb->object().position().y;
  // Twenty steps fall 9.81 * 210 / 3600 = 0.57 m and reach 3.27 m/s, just past both limits.
  EXPECT_LT(fallen, 5 - 0.5f);
  EXPECT_LT(rb->velocity().y, -3);
  rb->SetBodyType(BodyType::kKinematic);
  // A kinematic body still moves by its velocity, so the switch has to clear the speed of the fall
  // or the body would sink on.
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
  Frames(20);
  EXPECT_FLOAT_EQ(rb->object().position().y, fallen);
  // Writing the field works too, from the next step.
  rb->bodyType = BodyType::kDynamic;
  Frames(5);
  EXPECT_LT(rb->object().position().y, fallen);
}

TEST_F(PhysicsTest, TransformMovesTeleportBodiesAndKeepTheirVelocity) {
  Rigidbody2D* rb = Body("b", {0, 0});
  rb->SetVelocity({1, 0});
  Frames(1);
  rb->object().Translate({0.07f, 3});  // how game code runs the character
  Frames(1);
  // Two steps at 1 m/s plus the jump: 2/60 + 0.07 = 0.103.
  EXPECT_NEAR(rb->object().position().x, 1 * kDt * 2 + 0.07f, 1e-5f);
  EXPECT_NEAR(rb->object().position().y, 3, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-6f);
  EXPECT_NEAR(rb->position().x, rb->object().position().x, 1e-6f);
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStepAndKeepsItsVelocity) {
  Rigidbody2D* rb = Body("lift", {0, 0});
  rb->bodyType = BodyType::kKinematic;
  Frames(1);
  rb->MovePosition({1, 0.5f});
  rb->MoveRotation(30);
  Frames(1);
  EXPECT_NEAR(rb->object().position().x, 1, 1e-5f);
  EXPECT_NEAR(rb->object().position().y, 0.5f, 1e-5f);
  EXPECT_NEAR(rb->object().rotation(), 30, 1e-3f);
  // Covering a metre in one step means 60 m/s; none of it may stay in the velocity, or the next
  // three frames would carry the lift past its target.
  EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
  Frames(3);
  EXPECT_NEAR(rb->object().position().x, 1, 1e-5f);
}

TEST_F(PhysicsTest, KinematicPlatformMovedByItsTransformCarriesWhatStandsOnIt) {
  Rigidbody2D* lift = Body("lift", {0, 0}, {6, 0.5f});
  lift->bodyType = BodyType::kKinematic;
  // Half of each height, 0.25 + 0.5, makes 0.75, so the crate starts out resting on the lift.
  Rigidbody2D* crate = Body("crate", {0, 0.75f}, {1, 1}, 1);
  lift->object().GetComponent<BoxCollider2D>()->friction = 1;
  crate->object().GetComponent<BoxCollider2D>()->friction = 1;
  Frames(30);  // settle
  float x0 = crate->object().position().x;
  for (int i = 0; i < 60; ++i) {
    lift->object().Translate({0.03f, 0});  // 1.8 m/s, as a tween would
    Frames(1);
  }
  EXPECT_NEAR(lift->object().position().x, 1.8f, 1e-3f);
  // Friction alone drags the crate, so it may lag while it gets up to speed. A lift that merely
  // jumped, with no speed during the step, would leave it behind.
  EXPECT_NEAR(crate->object().position().x - x0, 1.8f, 0.15f);
  EXPECT_EQ(lift->velocity(), (Vec2{0, 0}));
}

TEST_F(PhysicsTest, UnsimulatedBodiesStandStillAndLeaveTheQueries) {
  Rigidbody2D* rb = Body("b", {0, 0}, {1, 1}, 1);
  rb->SetSimulated(false);
  Frames(10);
  EXPECT_EQ(rb->object().position(), (Vec2{0, 0}));
  EXPECT_FALSE(physics.Raycast({-5, 0}, {1, 0}, 10));
  rb->SetSimulated(true);
  // The body is back in the queries at once, with no frame in between.
  EXPECT_TRUE(physics.Raycast({-5, 0}, {1, 0}, 10));
  Frames(10);
  EXPECT_LT(rb->object().position().y, -0.1f);
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersStatic) {
  Rigidbody2D* rb = Body("b", {0, 0}, {1, 1}, 1);
  Frames(5);
  Vec2 at = rb->object().position();
  rb->SetEnabled(false);
  Frames(10);
  EXPECT_EQ(rb->object().position(), at);
  auto hit = physics.Raycast({-5, at.y}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, &rb->object());
  EXPECT_EQ(hit.rigidbody, nullptr);
  rb->SetEnabled(true);
  Frames(2);
  EXPECT_LT(rb->object().position().y, at.y);
  // Whatever static body held the collider meanwhile must be gone again, not left beside the
  // dynamic one.
  EXPECT_EQ(physics.BodyCount(), 1u);
}

struct BulletCase {
  BodyType wall;
  bool bullet;
  bool stops;
};

class BulletTest : public PhysicsTest, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(BulletTest, FastSmallBodyAndThinWall) {
  const BulletCase& c = GetParam();
  Rigidbody2D* wall = Body("wall", {5, 0}, {0.1f, 4});
  wall->bodyType = c.wall;
  // Heavy and unable to turn, so a dynamic wall hardly moves when hit: the shot's momentum is only
  // 0.05 * 60 = 3, a few millimetres per second for this mass.
  wall->mass = 1000;
  wall->fixedRotation = true;
  Object* o = world.CreateObject("shot");
  o->SetPosition({0.5f, 0});  // whole-metre steps land at 4.5 and 5.5, either side of the wall
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->mass = 0.05f;
  rb->startVelocity = {60, 0};
  rb->SetBullet(c.bullet);
  o->AddComponent<CircleCollider2D>()->radius = 0.05f;
  Frames(20);
  if (c.stops) EXPECT_LT(o->position().x, 5.0f);
  else EXPECT_GT(o->position().x, 10.0f);  // shows what the flag is for
}

// Box2D sweeps dynamic bodies against static and kinematic ones by default, but two dynamic bodies
// only when one is a bullet. So the third case alone passes through, ending near x = 20.5.
INSTANTIATE_TEST_SUITE_P(Walls, BulletTest,
                         ::testing::Values(BulletCase{BodyType::kStatic, false, true},
                                           BulletCase{BodyType::kKinematic, false, true},
                                           BulletCase{BodyType::kDynamic, false, false},
                                           BulletCase{BodyType::kDynamic, true, true},
                                           BulletCase{BodyType::kStatic, true, true}));

}  // namespace physicstest
