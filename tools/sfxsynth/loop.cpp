/*
 * Edits loops in place on interleaved samples: folds a tail onto the start, cuts out one period,
 * or moves the start to a quiet frame.
 */
#include "sfxsynth/loop.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sfxsynth {

void FoldLoop(Buffer& buffer, size_t loopFrames) {
  if (loopFrames == 0) return;
  for (size_t i = loopFrames; i < buffer.Frames(); ++i) {
    // i % loopFrames stays below loopFrames, so no frame is read after being added to: with 4 loop
    // frames, 5 and 9 both add into 1.
    for (int c = 0; c < buffer.channels; ++c) buffer.At(i % loopFrames, c) += buffer.At(i, c);
  }
  buffer.Resize(loopFrames);
}

void ExtractPeriod(Buffer& buffer, size_t from, size_t frames) {
  const auto ch = static_cast<size_t>(buffer.channels);
  // from + frames must not exceed Frames(), or the iterators run past the samples.
  std::vector<double> kept(buffer.samples.begin() + static_cast<std::ptrdiff_t>(from * ch),
                           buffer.samples.begin() + static_cast<std::ptrdiff_t>((from + frames) * ch));
  buffer.samples = std::move(kept);
}

void RotateToQuietStart(Buffer& buffer, size_t searchFrames) {
  const size_t frames = buffer.Frames();
  if (frames < 2) return;
  size_t best = 0;
  double bestScore = 1e300;
  for (size_t i = 0; i < std::min(searchFrames, frames); ++i) {
    // Only the first frame matters: the step from the last frame into it is the signal's own.
    double score = 0.0;
    for (int c = 0; c < buffer.channels; ++c) score += std::abs(buffer.At(i, c));
    // Strict < keeps the earliest of equally quiet frames; a silent buffer stays unrotated.
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  const auto ch = static_cast<std::ptrdiff_t>(buffer.channels);
  std::rotate(buffer.samples.begin(), buffer.samples.begin() + static_cast<std::ptrdiff_t>(best) * ch,
              buffer.samples.end());
}

}  // namespace sfxsynth
