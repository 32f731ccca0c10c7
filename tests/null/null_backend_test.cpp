// The engine without SDL: this executable links only the SDL-free engine
// libraries, starts the modules they register and runs a world through the
// null host the way the run loop runs a headless game.
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/module.h"
#include "engine/platform/null_host.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(NullBackend, RunsAWorldWithPhysicsAndTweensHeadless) {
  Time::Reset();
  World world;
  ModuleContext ctx{world};
  ctx.headless = true;
  auto modules = Modules::All();
  for (auto& m : modules)
    if (m.start) m.start(ctx);
  std::unique_ptr<Host> host = ctx.host ? std::move(ctx.host) : std::make_unique<NullHost>(true);
  EXPECT_TRUE(host->IsHeadless());

  Object* ground = world.CreateObject("Ground");
  ground->AddComponent<Rigidbody2D>()->bodyType = BodyType::kStatic;
  ground->AddComponent<BoxCollider2D>()->size = {10, 1};
  Object* crate = world.CreateObject("Crate");
  crate->SetPosition({0, 3});
  crate->AddComponent<Rigidbody2D>()->fixedRotation = true;
  crate->AddComponent<BoxCollider2D>()->size = {1, 1};
  Object* lift = world.CreateObject("Lift");
  Tween::Move(lift, {4, 2}, 1);

  for (int frame = 0; frame < 120; ++frame) {
    Input::BeginFrame();
    ASSERT_TRUE(host->PollEvents());
    world.Frame(1.0 / 60.0);
    host->Present();
  }
  // The crate fell and rests on the ground's top (0.5) with its half height (0.5) above it.
  EXPECT_NEAR(crate->position().y, 1.0f, 0.05f);
  EXPECT_NEAR(lift->position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(lift->position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(Time::time(), 2.0, 1e-6);

  world.Clear();
  host.reset();
  for (size_t i = modules.size(); i-- > 0;)
    if (modules[i].stop) modules[i].stop();
}

}  // namespace
}  // namespace engine
