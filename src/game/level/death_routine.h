#pragma once
// How a creature that was touched ends: its sound once, its reward on the
// score, its effect left where it was (unturned), and the object destroyed.
#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "engine/object/object.h"

namespace game {

/// Sound, score and effect of a death, without the removal.
void DeathRewards(engine::Object& self, const engine::AudioClipRef& sound, int score);
/// Clones `fx` at the object's position with no rotation (nothing when unset).
void LeaveEffect(engine::Object& self, const engine::PrefabRef& fx);
/// The whole routine: rewards, effect, then the object is destroyed.
void DeathRoutine(engine::Object& self, const engine::AudioClipRef& sound, int score, const engine::PrefabRef& fx);

}  // namespace game
