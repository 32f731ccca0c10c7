// Plugs the audio system into the run loop: a sound card in window runs,
// none headless (the same state is still kept and recorded).
#include "engine/audio/audio_system.h"
#include "engine/object/world.h"
#include "engine/platform/module.h"

#include <memory>

namespace engine {
// After the window (render, 50): the window shows before the sound card is looked for.
CD_ENGINE_MODULE(audio, 55) {
  ctx.world.Own(ctx.headless ? std::make_unique<AudioSystem>(false) : AudioSystem::OpenInBackground());
}

}  // namespace engine
