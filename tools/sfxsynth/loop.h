#pragma once
// Seamless loops. A loop is made periodic, not faded: either by folding the tails that ring past
// the loop's end back onto its start (what a repeating loop really sounds like), or by rendering a
// periodic signal for several periods and keeping one from the middle.
#include <cstddef>

#include "sfxsynth/buffer.h"

namespace sfxsynth {

/// Adds everything past `loopFrames` back onto the start (modulo the loop) and cuts there.
void FoldLoop(Buffer& buffer, size_t loopFrames);

/// Keeps frames [from, from + frames).
void ExtractPeriod(Buffer& buffer, size_t from, size_t frames);

/// Rotates a periodic buffer so it starts at the quietest frame among its first `searchFrames`,
/// so the very first play starts without a click while the loop stays seamless.
void RotateToQuietStart(Buffer& buffer, size_t searchFrames);

}  // namespace sfxsynth
