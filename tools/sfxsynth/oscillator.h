#pragma once
// Oscillators. Square and saw are band-limited with PolyBLEP so high notes stay clean; the square
// has its DC removed so any duty can start and stop without a thump.
#include <cstdint>

#include "sfxsynth/rng.h"

namespace sfxsynth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

class Oscillator {
 public:
  explicit Oscillator(Wave wave, uint64_t seed = 1);

  /// Next sample in [-1, 1] at `freq` Hz. `duty` is the high share of a square's cycle (0..1);
  /// `phaseMod` (in cycles) shifts the phase, for FM. Noise holds each random value for one
  /// period of `freq` (freq <= 0: a new value every sample, white noise).
  double Next(double freq, double duty, double phaseMod = 0.0);

  /// Restarts the noise stream and the phase, so a tone can repeat itself exactly (loops).
  void Restart();

 private:
  Wave wave;
  uint64_t seed;
  Rng rng;
  double phase = 0.0;
  double held = 0.0;
};

}  // namespace sfxsynth
