#pragma once
// The last stage of every clip: level, soft clipping and edge fades.
#include "sfxsynth/buffer.h"

namespace sfxsynth {

/// Largest absolute sample.
double Peak(const Buffer& buffer);

/// Scales so the peak is `peak` (a silent buffer is left alone).
void Normalise(Buffer& buffer, double peak);

/// Smooth saturation: linear below `knee`, then bending towards 1 without ever reaching it.
void SoftClip(Buffer& buffer, double knee = 0.6);

/// Raised-cosine fade-in and fade-out over the given seconds, so edges start and end at zero.
void Fade(Buffer& buffer, double inSeconds, double outSeconds);

/// Drops the tail once it stays below `threshold` (absolute), keeping at least `minFrames`.
void TrimSilence(Buffer& buffer, double threshold, size_t minFrames);

/// Normalises to 1, pushes `drive` times into the soft clipper, then normalises to `peak`.
void Master(Buffer& buffer, double drive, double peak);

}  // namespace sfxsynth
