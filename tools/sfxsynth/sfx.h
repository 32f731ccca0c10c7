#pragma once
// A one-shot effect: tones on a timeline, an optional echo, then mastered with short edge fades.
#include <vector>

#include "sfxsynth/buffer.h"
#include "sfxsynth/echo.h"
#include "sfxsynth/tone.h"

namespace sfxsynth {

struct Sfx {
  std::vector<Tone> tones;
  Echo echo;
  double drive = 1.0;  ///< >1 pushes the peaks into the soft clipper, for punch
  double peak = 0.89;  ///< final peak (-1 dBFS)

  Sfx& Add(Tone tone) {
    tones.push_back(std::move(tone));
    return *this;
  }
};

/// Renders a mono one-shot: starts and ends on silence.
Buffer RenderSfx(const Sfx& sfx);

/// Renders a seamless mono loop of `loopSeconds` (`repeats` of them back to back). Every tone is
/// held for the whole render and must be periodic in that time: whole cycles of pitch, tremolo
/// and noise (`noisePeriod` = the loop's frames) per loop, and no pitch glide or vibrato.
Buffer RenderPeriodicLoop(const Sfx& sfx, double loopSeconds, int repeats = 1);

}  // namespace sfxsynth
