// Plugs the physics into the run loop: one PhysicsWorld for the game's world,
// with the settings of assets/config/physics.json when present.
#include "engine/object/field_codec.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/platform/module.h"
#include "engine/platform/paths.h"
#include "engine/physics/physics_world.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<PhysicsWorld> gPhysics;

void StopPhysics() { gPhysics.reset(); }

}  // namespace

CD_ENGINE_MODULE_WITH_STOP(physics, 10, &StopPhysics) {
  gPhysics = std::make_unique<PhysicsWorld>(ctx.world);
  try {
    gPhysics->LoadSettingsFile(Paths::Asset("config/physics.json"));
  } catch (const DataError& e) {
    // The defaults still make a working simulation.
    LogError(std::string("physics settings ignored: ") + e.what());
  }
  ctx.world.AddSystem(gPhysics.get());
}

}  // namespace engine
