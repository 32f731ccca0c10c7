// Contact events: triggers counted per pair of objects, solid contacts,
// events caused by disabling and destroying, and changes made from callbacks.
#include "physics_fixture.h"

namespace physicstest {

class ContactTest : public PhysicsTest {
 protected:
  /// A zone at x = 5 and a runner crossing it at 6 m/s with a box and a circle.
  void SetUpCrossing() {
    zone = Trigger("zone", {5, 0}, {2, 2});
    zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody2D* rb = Body("runner", {0, 0});
    runner = &rb->object();
    runner->AddComponent<CircleCollider2D>()->radius = 0.6f;
    runnerLog = runner->AddComponent<ContactLog>();
    rb->startVelocity = {6, 0};
  }
  Object* zone = nullptr;
  Object* runner = nullptr;
  ContactLog* zoneLog = nullptr;
  ContactLog* runnerLog = nullptr;
};

TEST_F(ContactTest, BodyWithTwoCollidersEntersAndLeavesATriggerOnce) {
  SetUpCrossing();
  Frames(45);  // inside
  EXPECT_EQ(zoneLog->Count("trigger+"), 1);
  EXPECT_EQ(zoneLog->Count("trigger-"), 0);
  Frames(45);  // through and out
  ASSERT_EQ(zoneLog->events.size(), 2u);
  EXPECT_EQ(zoneLog->events[0].kind, "trigger+");
  EXPECT_EQ(zoneLog->events[0].other, runner);
  EXPECT_EQ(zoneLog->events[1].kind, "trigger-");
  ASSERT_EQ(runnerLog->events.size(), 2u);
  EXPECT_EQ(runnerLog->events[0].other, zone);
  EXPECT_EQ(runnerLog->Count("collision+"), 0);
}

TEST_F(ContactTest, ChildCollidersReportToTheirOwnObject) {
  SetUpCrossing();
  Object* nose = world.CreateObject("nose", runner);
  nose->SetLocalPosition({1, 0});
  nose->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
  ContactLog* noseLog = nose->AddComponent<ContactLog>();
  Frames(90);
  EXPECT_EQ(noseLog->Count("trigger+"), 1);
  EXPECT_EQ(noseLog->Count("trigger-"), 1);
  EXPECT_EQ(runnerLog->Count("trigger+"), 1);
  // The zone hears each object once: the runner and its nose.
  EXPECT_EQ(zoneLog->Count("trigger+"), 2);
  EXPECT_EQ(zoneLog->Count("trigger-"), 2);
  EXPECT_EQ(zoneLog->events[0].other, nose);  // the nose goes in first
}

TEST_F(ContactTest, DisablingAColliderEndsItsOverlapAtOnce) {
  SetUpCrossing();
  Frames(50);
  runner->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  Frames(1);
  ASSERT_EQ(zoneLog->Count("trigger+"), 1);
  zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(zoneLog->Count("trigger-"), 1);
  EXPECT_EQ(runnerLog->Count("trigger-"), 1);
  zone->GetComponent<BoxCollider2D>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(zoneLog->Count("trigger+"), 2);
  // Deactivating the runner: the zone hears the exit, the inactive runner does not.
  runner->SetActive(false);
  EXPECT_EQ(zoneLog->Count("trigger-"), 2);
  EXPECT_EQ(runnerLog->Count("trigger-"), 1);
}

TEST_F(ContactTest, ChangingTheShapeInsideATriggerMakesNoEvents) {
  SetUpCrossing();
  Frames(50);
  runner->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  runner->GetComponent<BoxCollider2D>()->size = {1.2f, 1.2f};  // rebuilt at the next step
  runner->SetLocalScale({1.1f, 1.1f});
  runner->GetComponent<Rigidbody2D>()->SetFixedRotation(true);
  zone->Translate({0.1f, 0});  // leaves the shared static body for one of its own
  Frames(5);
  zone->Translate({0.1f, 0});
  Frames(1);
  EXPECT_EQ(zoneLog->Count("trigger+"), 1);
  EXPECT_EQ(zoneLog->Count("trigger-"), 0);
}

/// Destroys whatever enters, and messes with bodies while at it.
class Crusher : public engine::Component {
 public:
  static inline int entered = 0;
  void OnTriggerEnter(Collider& other) override {
    ++entered;
    Object* o = other.gameObject();
    if (auto* rb = o->GetComponent<Rigidbody2D>()) {
      rb->SetBodyType(BodyType::kStatic);
      rb->SetVelocity({0, -100});
    }
    o->world().Destroy(o);
    o->world().Destroy(gameObject());
  }
};

TEST_F(ContactTest, DestroyingObjectsInsideOnTriggerEnterIsSafe) {
  SetUpCrossing();
  Crusher::entered = 0;
  zone->AddComponent<Crusher>();
  // A second zone overlapping the first, so the runner is in two records at once.
  Object* inner = Trigger("inner", {5, 0}, {1, 1});
  inner->AddComponent<Crusher>();
  engine::Handle<Object> r(runner), z(zone);
  Frames(40);
  EXPECT_GE(Crusher::entered, 1);
  EXPECT_FALSE(r);
  EXPECT_FALSE(z);
  Frames(10);
  EXPECT_EQ(physics.BodyCount(), 0u);
  EXPECT_EQ(physics.ContactCount(), 0);
}

TEST_F(ContactTest, DestroyedObjectsSendExitToWhatTheyTouched) {
  SetUpCrossing();
  Frames(40);
  ASSERT_EQ(zoneLog->Count("trigger+"), 1);
  world.Destroy(runner);
  Frames(1);
  EXPECT_EQ(zoneLog->Count("trigger-"), 1);
}

/// Deactivates whatever enters.
class Hider : public engine::Component {
 public:
  void OnTriggerEnter(Collider& other) override { other.gameObject()->SetActive(false); }
};

TEST_F(ContactTest, DeactivatingTheOtherInsideOnTriggerEnterEndsThePairCleanly) {
  SetUpCrossing();
  zone->AddComponent<Hider>();
  Frames(40);
  EXPECT_FALSE(runner->activeInHierarchy());
  // The zone's components heard enter then exit; the runner, deactivated before its turn, nothing.
  ASSERT_EQ(zoneLog->events.size(), 2u);
  EXPECT_EQ(zoneLog->events[0].kind, "trigger+");
  EXPECT_EQ(zoneLog->events[1].kind, "trigger-");
  EXPECT_TRUE(runnerLog->events.empty());
}

TEST_F(ContactTest, CollisionEnterOnLandingAndExitOnLeaving) {
  Object* ground = StaticBox("ground", {0, -0.5f}, {20, 1});
  ContactLog* groundLog = ground->AddComponent<ContactLog>();
  Object* ball = world.CreateObject("ball");
  ball->SetPosition({0, 3});
  auto* rb = ball->AddComponent<Rigidbody2D>();
  auto* circle = ball->AddComponent<CircleCollider2D>();
  circle->radius = 0.5f;
  ContactLog* ballLog = ball->AddComponent<ContactLog>();
  Frames(90);
  ASSERT_EQ(ballLog->events.size(), 1u);
  const Collision& c = ballLog->events[0].collision;
  EXPECT_EQ(ballLog->events[0].kind, "collision+");
  EXPECT_EQ(c.other, ground);
  EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider2D>());
  EXPECT_EQ(c.ownCollider, circle);
  EXPECT_NEAR(c.normal.x, 0, 1e-4f);
  EXPECT_NEAR(c.normal.y, 1, 1e-4f);
  EXPECT_NEAR(c.point.y, 0, 0.05f);
  EXPECT_GT(c.relativeVelocity.y, 5);  // the ground came up at it at about 7 m/s
  ASSERT_EQ(groundLog->events.size(), 1u);
  EXPECT_NEAR(groundLog->events[0].collision.normal.y, -1, 1e-4f);
  EXPECT_LT(groundLog->events[0].collision.relativeVelocity.y, -5);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
  rb->SetPosition({0, 5});
  Frames(1);
  EXPECT_EQ(ballLog->Count("collision-"), 1);
  EXPECT_EQ(groundLog->Count("collision-"), 1);
}

TEST_F(ContactTest, TriggersAndSolidContactsAreCountedApart) {
  // A body with a solid box and a larger trigger area lands on ground.
  StaticBox("ground", {0, -0.5f}, {20, 1});
  Rigidbody2D* rb = Body("player", {0, 2}, {1, 1}, 1);
  auto* area = rb->object().AddComponent<CircleCollider2D>();
  area->radius = 1;
  area->isTrigger = true;
  ContactLog* log = rb->object().AddComponent<ContactLog>();
  Frames(60);
  EXPECT_EQ(log->Count("trigger+"), 1);
  EXPECT_EQ(log->Count("collision+"), 1);
  EXPECT_EQ(log->Count("trigger-") + log->Count("collision-"), 0);
}

TEST_F(ContactTest, IgnoredLayersMakeNoContacts) {
  physics.IgnoreLayerCollision(8, 9);
  StaticBox("ground", {0, -0.5f}, {20, 1}, 9);
  Rigidbody2D* rb = Body("ghost", {0, 2}, {1, 1}, 1);
  rb->object().SetLayer(8);
  ContactLog* log = rb->object().AddComponent<ContactLog>();
  Frames(60);
  EXPECT_LT(rb->object().position().y, -2);
  EXPECT_TRUE(log->events.empty());
  // Moving it to a colliding layer brings the ground back.
  rb->object().SetLayer(0);
  rb->SetPosition({0, 2});
  rb->SetVelocity({0, 0});
  Frames(60);
  EXPECT_NEAR(rb->object().position().y, 0.5f, 0.05f);
  EXPECT_EQ(log->Count("collision+"), 1);
}

}  // namespace physicstest
