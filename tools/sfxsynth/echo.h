#pragma once
// A feedback delay with damping; on stereo buffers the repeats bounce between the sides.
#include "sfxsynth/buffer.h"

namespace sfxsynth {

struct Echo {
  double time = 0.0;      ///< seconds between repeats
  double feedback = 0.0;  ///< level kept at each repeat, 0..<1
  double mix = 0.0;       ///< level of the repeats against the dry sound; 0 = off
  double damp = 4000.0;   ///< Hz; each repeat is low-passed, so repeats grow darker
};

/// Seconds until the repeats fall below -60 dB (0 when the echo is off).
double EchoTail(const Echo& echo);

/// Adds the repeats of `send` into `out`; `out` must be at least as long as `send` and have the
/// same channel count.
void ApplyEcho(const Echo& echo, const Buffer& send, Buffer& out);

}  // namespace sfxsynth
