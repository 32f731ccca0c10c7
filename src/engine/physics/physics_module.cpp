// Plugs the physics into the run loop: one PhysicsWorld for the game's world,
// with the settings of assets/config/physics.json when present.
#include "engine/core/log.h"
#include "engine/object/field_codec.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/module.h"
#include "engine/platform/paths.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<PhysicsWorld> gPhysics;

void StopPhysics() { gPhysics.reset(); }

}  // namespace

CD_ENGINE_MODULE_WITH_STOP(physics, 10, &StopPhysics) {
  gPhysics = std::make_unique<PhysicsWorld>(ctx.world);
  ctx.world.AddSystem(gPhysics.get());
  // A bad file is a DataError for the run loop: silently playing with other
  // physics than the designer wrote would be worse.
  gPhysics->LoadSettingsFile(Paths::Asset("config/physics.json"));
}

}  // namespace engine
