/*
 * Sizes, grows and sums interleaved audio, where a frame holds one sample per channel, so a frame
 * count is multiplied by the channel count before it sizes or indexes the vector.
 */
#include "sfxsynth/buffer.h"

#include "sfxsynth/audio_format.h"

namespace sfxsynth {

Buffer::Buffer(int channels, size_t frames)
    : channels(channels), samples(frames * static_cast<size_t>(channels), 0.0) {}

double Buffer::Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }

void Buffer::EnsureFrames(size_t frames) {
  if (frames > Frames()) Resize(frames);
}

void Buffer::Resize(size_t frames) { samples.resize(frames * static_cast<size_t>(channels), 0.0); }

// There is no bounds check: the caller must first make the buffer longer than `frame`, as Mix
// does.
void Buffer::Add(size_t frame, double left, double right) {
  if (channels == 1) {
    samples[frame] += 0.5 * (left + right);
  } else {
    samples[frame * 2] += left;
    samples[frame * 2 + 1] += right;
  }
}

void Buffer::Mix(const Buffer& src, double gain, size_t offset) {
  EnsureFrames(offset + src.Frames());
  for (size_t i = 0; i < src.Frames(); ++i) {
    if (src.channels == channels) {
      for (int c = 0; c < channels; ++c) At(offset + i, c) += gain * src.At(i, c);
    } else if (src.channels == 1) {
      const double v = gain * src.At(i, 0);
      Add(offset + i, v, v);
    } else {
      // Stereo into mono: Add takes the mean, so 0.6 and 0.2 add 0.4.
      Add(offset + i, gain * src.At(i, 0), gain * src.At(i, 1));
    }
  }
}

}  // namespace sfxsynth
