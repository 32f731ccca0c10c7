// Puts the tween system into the run loop.
#include "engine/platform/module.h"
#include "engine/tween/tween.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<Tween>& Instance() {
  static std::unique_ptr<Tween> t;
  return t;
}

void StopTween() { Instance().reset(); }

}  // namespace

CD_ENGINE_MODULE_WITH_STOP(tween, 20, &StopTween) { Instance() = std::make_unique<Tween>(ctx.world); }

}  // namespace engine
