#pragma once
// ADSR envelope. Decay and release follow a natural (exponential-like) curve that still lands
// exactly on its target, so a note ends in true silence and never clicks.

namespace sfxsynth {

/// Times in seconds; sustain is a level 0..1.
struct Adsr {
  double attack = 0.002;
  double decay = 0.05;
  double sustain = 0.7;
  double release = 0.05;
};

/// Level of `env` at `t` seconds after note-on, for a key held `gate` seconds.
double EnvelopeAt(const Adsr& env, double gate, double t);

}  // namespace sfxsynth
