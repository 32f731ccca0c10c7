// Puts the animator system into the run loop.
#include "engine/anim/animator_system.h"
#include "engine/object/world.h"
#include "engine/platform/module.h"

#include <memory>

namespace engine {

CD_ENGINE_MODULE(anim, 21) { ctx.world.Own(std::make_unique<AnimatorSystem>(ctx.world)); }

}  // namespace engine
