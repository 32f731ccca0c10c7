/*
 * Shapes level and edges in place. Peak measures for Normalise, and Master runs Normalise on both
 * sides of SoftClip, because clipping changes the peak that the last step must set.
 */
#include "sfxsynth/master.h"

#include <algorithm>
#include <cmath>

#include "sfxsynth/audio_format.h"

namespace sfxsynth {

double Peak(const Buffer& buffer) {
  double peak = 0.0;
  for (double s : buffer.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

void Normalise(Buffer& buffer, double peak) {
  const double current = Peak(buffer);
  if (current <= 0.0) return;
  const double gain = peak / current;
  for (double& s : buffer.samples) s *= gain;
}

void SoftClip(Buffer& buffer, double knee) {
  for (double& s : buffer.samples) {
    const double a = std::abs(s);
    if (a <= knee) continue;
    const double room = 1.0 - knee;
    // The slope is 1 at the knee, so the curve joins without a corner. With knee 0.6, a sample at
    // 1.0 becomes 0.6 + 0.4 * tanh(1), about 0.905.
    s = std::copysign(knee + room * std::tanh((a - knee) / room), s);
  }
}

void Fade(Buffer& buffer, double inSeconds, double outSeconds) {
  const size_t frames = buffer.Frames();
  const auto fadeIn = std::min(frames, static_cast<size_t>(inSeconds * kSampleRate));
  // In a clip shorter than both fades together, the overlapping frames take both gains.
  const auto fadeOut = std::min(frames, static_cast<size_t>(outSeconds * kSampleRate));
  for (size_t i = 0; i < fadeIn; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeIn);
    for (int c = 0; c < buffer.channels; ++c) buffer.At(i, c) *= g;
  }
  for (size_t i = 0; i < fadeOut; ++i) {
    // i = 0 is the very last frame, which lands exactly on zero.
    const double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeOut);
    for (int c = 0; c < buffer.channels; ++c) buffer.At(frames - 1 - i, c) *= g;
  }
}

void TrimSilence(Buffer& buffer, double threshold, size_t minFrames) {
  size_t end = buffer.Frames();
  while (end > minFrames) {
    bool quiet = true;
    // One loud channel keeps the whole frame.
    for (int c = 0; c < buffer.channels; ++c) quiet = quiet && std::abs(buffer.At(end - 1, c)) < threshold;
    if (!quiet) break;
    --end;
  }
  buffer.Resize(end);
}

void Master(Buffer& buffer, double drive, double peak) {
  // With drive 2 the loudest sample enters SoftClip at 2 and leaves near 0.999.
  Normalise(buffer, drive);
  SoftClip(buffer);
  Normalise(buffer, peak);
}

}  // namespace sfxsynth
