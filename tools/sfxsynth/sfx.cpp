#include "sfxsynth/sfx.h"

#include <cmath>

#include "sfxsynth/audio_format.h"
#include "sfxsynth/loop.h"
#include "sfxsynth/master.h"

namespace sfxsynth {

Buffer RenderSfx(const Sfx& sfx) {
  Buffer out(1);
  for (const Tone& tone : sfx.tones) RenderTone(tone, out);
  if (sfx.echo.mix > 0.0) {
    out.EnsureFrames(out.Frames() + static_cast<size_t>(EchoTail(sfx.echo) * kSampleRate));
    const Buffer dry = out;
    ApplyEcho(sfx.echo, dry, out);
  }
  Master(out, sfx.drive, sfx.peak);
  TrimSilence(out, 1e-4, kSampleRate / 50);
  Fade(out, 0.002, 0.008);
  Normalise(out, sfx.peak);  // the fades may have shaved a peak that sat at an edge
  return out;
}

Buffer RenderPeriodicLoop(const Sfx& sfx, double loopSeconds, int repeats) {
  const auto period = static_cast<size_t>(std::lround(loopSeconds * kSampleRate));
  Buffer out(1);
  for (Tone tone : sfx.tones) {
    tone.start = 0.0;
    tone.length = (repeats + 2) * loopSeconds;
    RenderTone(tone, out);
  }
  // The first period holds the attack and the filters settling; after it is steady state.
  ExtractPeriod(out, period, period * static_cast<size_t>(repeats));
  Master(out, sfx.drive, sfx.peak);
  RotateToQuietStart(out, period / 4);
  return out;
}

}  // namespace sfxsynth
