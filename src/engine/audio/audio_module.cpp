// Plugs the audio system into the run loop: a sound card in window runs,
// none headless (the same state is still kept and recorded).
#include "engine/audio/audio_system.h"
#include "engine/object/world.h"
#include "engine/platform/module.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<AudioSystem> gSystem;
World* gWorld = nullptr;

void StopAudio() {
  if (gWorld && gSystem) gWorld->RemoveSystem(gSystem.get());
  gSystem.reset();
  gWorld = nullptr;
}

}  // namespace

// After the window (render, 50): the window shows before the sound card is looked for.
CD_ENGINE_MODULE_WITH_STOP(audio, 55, &StopAudio) {
  gSystem = ctx.headless ? std::make_unique<AudioSystem>(false) : AudioSystem::OpenInBackground();
  gWorld = &ctx.world;
  ctx.world.AddSystem(gSystem.get());
}

}  // namespace engine
