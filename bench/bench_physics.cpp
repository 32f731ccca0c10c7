// Physics step time in a level-like layout: ground chains, static boxes,
// coin triggers and a few dynamic bodies, one of them a player that runs by
// its transform through the coins with a trigger area. Sizes 100, 500, 2000.
#include "engine/object/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/chain_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using engine::Object;
using engine::Vec2;

constexpr float kDt = 1.0f / 60.0f;

class CoinCounter : public engine::Component {
 public:
  int seen = 0;
  // Counts entries, not distinct coins: a coin met again after the player wraps round is counted
  // again.
  void OnTriggerEnter(engine::Collider&) override { ++seen; }
};

struct Level {
  engine::World world;
  // Must stay below world: it is built from it, and members are destroyed in reverse order, so the
  // physics goes first.
  engine::PhysicsWorld physics{world};
  Object* player = nullptr;
  float length = 0;

  explicit Level(int bodies) {
    engine::Time::Reset();
    world.AddSystem(&physics);
    // Splits the body budget, with the boxes taking what is left. 500 gives 12 dynamic, 5 chains,
    // 175 coins and 308 boxes. At 100 the division would give 2 dynamic bodies, so the minimum of
    // 3 applies.
    int dynamic = std::max(3, bodies / 40);
    int chains = std::max(1, bodies / 100);
    int coins = bodies * 35 / 100;
    int boxes = bodies - dynamic - chains - coins;
    // Length grows with the count, 60 units for 100 bodies and 1,200 for 2,000, so density stays
    // about the same and the sizes compare like with like.
    length = static_cast<float>(bodies) * 0.6f;
    // Ground: closed outlines with bumps, as merged tiles come out.
    float seg = length / static_cast<float>(chains);
    for (int c = 0; c < chains; ++c) {
      Object* g = world.CreateObject("ground" + std::to_string(c));
      auto* chain = g->AddComponent<engine::ChainCollider2D>();
      chain->loop = true;
      float x0 = static_cast<float>(c) * seg, x1 = x0 + seg;
      // The outline runs counter-clockwise: along the bottom from left to right, then back over
      // the top from right to left, with loop closing the left side. Changing the order of the
      // points turns the winding round.
      chain->points.push_back({x0, -4});
      chain->points.push_back({x1, -4});
      // Odd points are raised by 0.25. Both ends, i = 20 and i = 0, are even and lie at height 0,
      // so neighbouring chains meet without a step.
      for (int i = 20; i >= 0; --i) {
        float x = x0 + seg * static_cast<float>(i) / 20;
        chain->points.push_back({x, (i % 2) ? 0.25f : 0.0f});
      }
    }
    for (int i = 0; i < boxes; ++i) {
      Object* o = world.CreateObject("box");
      float x = length * static_cast<float>(i) / static_cast<float>(boxes);
      o->SetPosition({x, 1.5f + static_cast<float>(i % 4) * 1.5f});
      o->AddComponent<engine::BoxCollider2D>()->size = {1, 0.5f};
    }
    for (int i = 0; i < coins; ++i) {
      Object* o = world.CreateObject("coin");
      o->SetLayer(8);
      // Coins span heights 0.6 to 1.2, within reach of the player's trigger area, which has radius
      // 0.7 and starts at height 1.
      o->SetPosition({length * static_cast<float>(i) / static_cast<float>(coins), 0.9f});
      auto* c = o->AddComponent<engine::CircleCollider2D>();
      c->radius = 0.3f;
      c->isTrigger = true;
    }
    for (int i = 0; i < dynamic; ++i) {
      Object* o = world.CreateObject(i == 0 ? "player" : "crate");
      o->SetPosition({2 + length * static_cast<float>(i) / static_cast<float>(dynamic), 1});
      auto* rb = o->AddComponent<engine::Rigidbody2D>();
      // Only the player, the first dynamic body, keeps upright; crates may tip over.
      rb->fixedRotation = i == 0;
      o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
      if (i == 0) {
        player = o;
        auto* area = o->AddComponent<engine::CircleCollider2D>();
        area->radius = 0.7f;
        area->isTrigger = true;
        o->AddComponent<CoinCounter>();
      }
    }
    // Comes after every object has been created, and before any timed step.
    physics.Prepare();
  }

  void Step() {
    // The run: a fixed distance per step, wrapping round at the end of the level.
    Vec2 p = player->position();
    // Only x is forced, by 0.07 a step or 4.2 units a second; y is kept from the simulation. With
    // 100 bodies a lap from x = 2 to 58 takes about 800 steps, after which the coins can be met
    // afresh.
    player->SetPosition(p.x > length - 2 ? Vec2{2, 1} : Vec2{p.x + 0.07f, p.y});
    physics.Step(kDt);
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) level.Step();  // settle
  for (auto _ : state) level.Step();
  state.counters["bodies"] = static_cast<double>(level.physics.BodyCount());
  state.counters["contacts"] = static_cast<double>(level.physics.ContactCount());
  // Includes the 60 settling steps and grows with the number of iterations, so it shows that
  // triggers fire but can't be compared between runs.
  state.counters["coins_seen"] = level.player->GetComponent<CoinCounter>()->seen;
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The player's per-step probes: two forward rays, a ground circle, a ray down.
void BM_PlayerQueries(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  // One step runs before the queries. None follows, so the player stands still and each iteration
  // repeats the same four probes.
  level.Step();
  for (auto _ : state) {
    Vec2 p = level.player->position();
    // The mask -2049 is ~2048, every bit but bit 11, while the ground probes pass 1, bit 0 alone.
    // DoNotOptimize keeps the compiler from dropping results nobody reads.
    benchmark::DoNotOptimize(engine::Physics2D::Raycast(p + Vec2{0, 2}, {1, 0}, 2, -2049));
    benchmark::DoNotOptimize(engine::Physics2D::Raycast(p + Vec2{0, 0.5f}, {1, 0}, 2, -2049));
    benchmark::DoNotOptimize(engine::Physics2D::OverlapCircle(p - Vec2{0, 0.5f}, 0.5f, 1));
    benchmark::DoNotOptimize(engine::Physics2D::Raycast(p, {0, -1}, 2, 1));
  }
}
BENCHMARK(BM_PlayerQueries)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
