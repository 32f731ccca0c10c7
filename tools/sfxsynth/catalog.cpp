/*
 * Joins the recipe lists into one on first use and searches it in order, so the first match wins.
 */
#include "sfxsynth/catalog.h"

namespace sfxsynth {

const std::vector<ClipSpec>& Catalog() {
  // Static, so the pointers FindClip returns stay valid until the program exits.
  static const std::vector<ClipSpec> clips = [] {
    std::vector<ClipSpec> all = EffectClips();
    for (ClipSpec& clip : CreatureClips()) all.push_back(std::move(clip));
    for (ClipSpec& clip : MusicClips()) all.push_back(std::move(clip));
    return all;
  }();
  return clips;
}

const ClipSpec* FindClip(std::string_view name) {
  for (const ClipSpec& clip : Catalog()) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

}  // namespace sfxsynth
