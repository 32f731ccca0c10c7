/*
 * Produces one sample per call from a running phase measured in cycles. Next reads the waveform at
 * the phase plus its offset, then advances the stored phase alone, so modulation does not add up
 * over time. The constructor and Restart share one reset, so a restarted oscillator repeats its
 * stream.
 */
#include "sfxsynth/oscillator.h"

#include <algorithm>
#include <cmath>

#include "sfxsynth/audio_format.h"

namespace sfxsynth {
namespace {

double Wrap(double p) { return p - std::floor(p); }

// Residual that turns a naive step at phase 0 into a band-limited one.
double PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  // The residual climbs from 0 to +1 just before the wrap and from -1 to 0 just after it, so
  // adding it smooths a rise of 2 and subtracting it a fall.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, uint64_t seed) : wave(wave), seed(seed), rng(seed) { Restart(); }

void Oscillator::Restart() {
  rng = Rng(seed);
  phase = 0.0;
  held = rng.Bipolar();
}

double Oscillator::Next(double freq, double duty, double phaseMod) {
  const double dt = std::clamp(freq / kSampleRate, 0.0, 0.5);
  const double p = Wrap(phase + phaseMod);
  double v = 0.0;
  switch (wave) {
    case Wave::Sine:
      v = std::sin(2.0 * kPi * p);
      break;
    case Wave::Triangle: {
      // Shifted a quarter cycle so it starts at zero, rising, like the sine.
      const double q = Wrap(p + 0.25);
      v = 1.0 - 4.0 * std::abs(q - 0.5);
      break;
    }
    case Wave::Saw: {
      const double q = Wrap(p + 0.5);
      v = 2.0 * q - 1.0 - PolyBlep(q, dt);
      break;
    }
    case Wave::Square: {
      const double d = std::clamp(duty, 0.02, 0.98);
      v = (p < d ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 1.0 - d), dt);
      v -= 2.0 * d - 1.0;
      break;
    }
    case Wave::Noise:
      if (freq <= 0.0 || freq >= kSampleRate) {
        v = rng.Bipolar();
      } else {
        v = held;
        // The new value is drawn on a period's last sample and first heard on the next.
        if (phase + freq / kSampleRate >= 1.0) held = rng.Bipolar();
      }
      phase = Wrap(phase + freq / kSampleRate);
      return v;
  }
  phase = Wrap(phase + dt);
  return v;
}

}  // namespace sfxsynth
