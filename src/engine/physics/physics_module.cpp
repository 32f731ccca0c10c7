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

CD_ENGINE_MODULE(physics, 10) {
  PhysicsWorld* physics = ctx.world.Own(std::make_unique<PhysicsWorld>(ctx.world));
  // A bad file is a DataError for the run loop: silently playing with other
  // physics than the designer wrote would be worse.
  physics->LoadSettingsFile(Paths::Asset("config/physics.json"));
}

}  // namespace engine
