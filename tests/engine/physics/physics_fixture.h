#pragma once
// A world with a PhysicsWorld stepped by the real frame loop (one 1/60 s step
// per frame), and small builders for bodies and colliders.
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physicstest {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider;
using engine::Collision;
using engine::ForceMode;
using engine::Object;
using engine::Rigidbody2D;
using engine::Vec2;

constexpr float kDt = 1.0f / 60.0f;

/// Records the contact events its object hears.
class ContactLog : public engine::Component {
 public:
  struct Event {
    std::string kind;  // "trigger+", "trigger-", "collision+", "collision-"
    Object* other;
    Collision collision;
  };
  std::vector<Event> events;
  void OnTriggerEnter(Collider& c) override { events.push_back({"trigger+", c.gameObject(), {}}); }
  void OnTriggerExit(Collider& c) override { events.push_back({"trigger-", c.gameObject(), {}}); }
  void OnCollisionEnter(const Collision& c) override { events.push_back({"collision+", c.other, c}); }
  void OnCollisionExit(const Collision& c) override { events.push_back({"collision-", c.other, c}); }
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& e : events) n += e.kind == kind;
    return n;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine::Time::Reset();
    world.AddSystem(&physics);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }

  Object* StaticBox(const std::string& name, Vec2 pos, Vec2 size, int layer = 0) {
    Object* o = world.CreateObject(name);
    o->SetPosition(pos);
    o->SetLayer(layer);
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
  }

  Object* Trigger(const std::string& name, Vec2 pos, Vec2 size, int layer = 0) {
    Object* o = StaticBox(name, pos, size, layer);
    o->GetComponent<BoxCollider2D>()->isTrigger = true;
    return o;
  }

  /// A dynamic body with one box collider; gravity off unless asked.
  Rigidbody2D* Body(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, float gravityScale = 0) {
    Object* o = world.CreateObject(name);
    o->SetPosition(pos);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->gravityScale = gravityScale;
    o->AddComponent<BoxCollider2D>()->size = size;
    return rb;
  }

  // The world first: it outlives the simulation, which detaches from it.
  engine::World world;
  engine::PhysicsWorld physics{world};
};

}  // namespace physicstest
