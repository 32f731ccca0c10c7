// Puts the tween system into the run loop.
#include "engine/object/world.h"
#include "engine/platform/module.h"
#include "engine/tween/tween.h"

#include <memory>

namespace engine {

CD_ENGINE_MODULE(tween, 20) { ctx.world.Own(std::make_unique<Tween>(ctx.world)); }

}  // namespace engine
