// Puts the animator system into the run loop.
#include "engine/anim/animator_system.h"
#include "engine/platform/module.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<AnimatorSystem>& Instance() {
  static std::unique_ptr<AnimatorSystem> s;
  return s;
}

void StopAnim() { Instance().reset(); }

}  // namespace

CD_ENGINE_MODULE_WITH_STOP(anim, 21, &StopAnim) { Instance() = std::make_unique<AnimatorSystem>(ctx.world); }

}  // namespace engine
