#pragma once
// One-pole filters (6 dB per octave): gentle, cheap, and the cutoff may move every sample.
#include <cmath>

#include "sfxsynth/audio_format.h"

namespace sfxsynth {

class OnePole {
 public:
  /// Low-passes one sample at `cutoffHz`.
  double LowPass(double x, double cutoffHz) {
    if (cutoffHz != cutoff) {  // most cutoffs hold still; skip the exp then
      cutoff = cutoffHz;
      a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate);
    }
    y += a * (x - y);
    return y;
  }
  /// High-passes one sample at `cutoffHz` (the input less its low-passed self).
  double HighPass(double x, double cutoffHz) { return x - LowPass(x, cutoffHz); }

 private:
  double y = 0.0;
  double cutoff = -1.0;
  double a = 0.0;
};

}  // namespace sfxsynth
