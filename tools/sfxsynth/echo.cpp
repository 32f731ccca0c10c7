/*
 * Runs a delay line as long as one repeat: each frame reads what was written one delay ago, adds
 * it to the output, then stores the new input plus the damped, scaled repeat.
 */
#include "sfxsynth/echo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sfxsynth/audio_format.h"
#include "sfxsynth/filter.h"

namespace sfxsynth {

double EchoTail(const Echo& echo) {
  if (echo.mix <= 0.0 || echo.time <= 0.0) return 0.0;
  const double fb = std::clamp(echo.feedback, 0.0, 0.95);
  // Solves mix * fb^n = 0.001. With mix and fb both 0.3, n is 4.74, rounded up to 5; the first
  // repeat comes before any feedback, hence + 1: six delays.
  const double repeats = fb > 0.0 ? std::ceil(std::log(0.001 / echo.mix) / std::log(fb)) : 1.0;
  return echo.time * std::max(1.0, repeats + 1.0);
}

void ApplyEcho(const Echo& echo, const Buffer& send, Buffer& out) {
  if (echo.mix <= 0.0 || echo.time <= 0.0) return;
  const auto delay = static_cast<size_t>(std::lround(echo.time * kSampleRate));
  if (delay == 0) return;
  const size_t frames = send.Frames();
  const double fb = std::clamp(echo.feedback, 0.0, 0.95);
  std::vector<double> left(delay, 0.0), right(delay, 0.0);
  OnePole dampL, dampR;
  for (size_t i = 0; i < frames; ++i) {
    // Slot k holds the value from `delay` frames ago, so it must be read before it is overwritten
    // below.
    const size_t k = i % delay;
    const double outL = left[k];
    const double outR = right[k];
    if (send.channels == 1) {
      out.samples[i] += echo.mix * outL;
      left[k] = send.samples[i] + fb * dampL.LowPass(outL, echo.damp);
    } else {
      out.At(i, 0) += echo.mix * outL;
      out.At(i, 1) += echo.mix * outR;
      // Ping-pong: the sum goes in on the left, each repeat crosses to the other side.
      const double in = 0.5 * (send.At(i, 0) + send.At(i, 1));
      left[k] = in + fb * dampR.LowPass(outR, echo.damp);
      right[k] = fb * dampL.LowPass(outL, echo.damp);
    }
  }
}

}  // namespace sfxsynth
