#pragma once
// A tone is one synthesised event: an oscillator with pitch sweep, arpeggio, vibrato, FM, an ADSR
// envelope and optional filters, placed on a clip's timeline. Every effect and every note of the
// music is made of tones. Fields are listed in the order designated initialisers must use.
#include <cstdint>
#include <vector>

#include "sfxsynth/buffer.h"
#include "sfxsynth/envelope.h"
#include "sfxsynth/oscillator.h"

namespace sfxsynth {

struct Tone {
  Wave wave = Wave::Square;
  double start = 0.0;         ///< seconds from the clip's start
  double length = 0.1;        ///< seconds the key is held; the release follows
  double freq = 440.0;        ///< Hz at note-on (noise: sample-and-hold rate, 0 = white)
  double freqEnd = 0.0;       ///< Hz reached after `slide`; 0 keeps `freq`
  double slide = 0.0;         ///< seconds of the sweep; 0 = the whole gate
  double slideCurve = 1.0;    ///< shape of the sweep in log-pitch: <1 fast then slow, >1 slow start
  double duty = 0.5;          ///< square: share of the cycle that is high
  double dutyEnd = -1.0;      ///< duty at the end of the tone; <0 keeps `duty`
  Adsr env;
  double volume = 0.5;
  double pan = 0.0;           ///< -1 left .. +1 right (stereo clips only)
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  ///< semitones, peak
  double vibratoDepthEnd = -1.0;  ///< depth at the end of the tone; <0 keeps `vibratoDepth`
  double vibratoDelay = 0.0;  ///< seconds before the vibrato fades in
  double tremoloHz = 0.0;
  double tremoloDepth = 0.0;  ///< 0..1 share of the level the tremolo takes away at its dip
  std::vector<int> arp;       ///< semitone offsets stepped through every `arpStep` seconds
  double arpStep = 0.05;
  bool arpRepeat = false;     ///< cycle the arpeggio; otherwise it stays on its last note
  double lowPass = 0.0;       ///< Hz; 0 = off
  double lowPassEnd = 0.0;    ///< Hz at the end of the tone; 0 keeps `lowPass`
  double highPass = 0.0;      ///< Hz; 0 = off
  int filterStages = 1;       ///< low-pass stages in series (2 = 12 dB per octave)
  double fmRatio = 0.0;       ///< sine modulator at freq x ratio; 0 = no FM
  double fmIndex = 0.0;       ///< modulation index (radians)
  double fmIndexEnd = -1.0;   ///< index at the end of the tone; <0 keeps `fmIndex`
  uint64_t seed = 1;          ///< noise stream
  int noisePeriod = 0;        ///< frames after which the noise repeats exactly; 0 = never
};

/// Seconds from note-on to the end of the release.
double ToneSeconds(const Tone& tone);

/// Adds `tone` into `out` at its start time, growing `out` as needed.
void RenderTone(const Tone& tone, Buffer& out);

}  // namespace sfxsynth
