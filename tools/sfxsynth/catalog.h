#pragma once
// The full catalogue of clips the game ships: effects first, then music.
#include <string_view>
#include <vector>

#include "sfxsynth/clip_spec.h"

namespace sfxsynth {

/// Every clip, in a stable order.
const std::vector<ClipSpec>& Catalog();

/// The clip called `name`, or nullptr.
const ClipSpec* FindClip(std::string_view name);

/// The effect recipes (effects.cpp, creature_effects.cpp) and the songs (music.cpp).
std::vector<ClipSpec> EffectClips();
std::vector<ClipSpec> CreatureClips();
std::vector<ClipSpec> MusicClips();

}  // namespace sfxsynth
