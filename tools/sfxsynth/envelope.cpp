/*
 * The level is a pure function of time: EnvelopeAt takes the held level, and after the gate scales
 * it by Fall, so a note let go mid-attack fades from where it stood.
 */
#include "sfxsynth/envelope.h"

#include <algorithm>
#include <cmath>

namespace sfxsynth {
namespace {

// Falls from 1 to 0 as x goes 0 -> 1, steep at first like a ringing string.
double Fall(double x) {
  constexpr double k = 4.0;
  static const double tail = std::exp(-k);
  if (x >= 1.0) return 0.0;
  x = std::max(x, 0.0);
  return (std::exp(-k * x) - tail) / (1.0 - tail);
}

double HeldLevel(const Adsr& env, double t) {
  if (t < env.attack) return t / env.attack;
  // Zero decay gives x = 1, where Fall is 0: straight to sustain.
  const double x = env.decay > 0.0 ? (t - env.attack) / env.decay : 1.0;
  return env.sustain + (1.0 - env.sustain) * Fall(x);
}

}  // namespace

double EnvelopeAt(const Adsr& env, double gate, double t) {
  if (t < 0.0) return 0.0;
  if (t < gate) return HeldLevel(env, t);
  const double r = t - gate;
  if (env.release <= 0.0 || r >= env.release) return 0.0;
  return HeldLevel(env, gate) * Fall(r / env.release);
}

}  // namespace sfxsynth
