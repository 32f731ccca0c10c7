#pragma once
// A block of audio: interleaved double samples, mono or stereo, at kSampleRate.
#include <cstddef>
#include <vector>

namespace sfxsynth {

struct Buffer {
  int channels = 1;
  std::vector<double> samples;

  explicit Buffer(int channels = 1, size_t frames = 0);

  size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
  double Seconds() const;
  /// Grows (never shrinks) to at least `frames`, padding with silence.
  void EnsureFrames(size_t frames);
  void Resize(size_t frames);
  double& At(size_t frame, int channel) { return samples[frame * channels + channel]; }
  double At(size_t frame, int channel) const { return samples[frame * channels + channel]; }
  /// Adds a stereo pair; a mono buffer takes their mean.
  void Add(size_t frame, double left, double right);
  /// Adds `gain` x `src` starting at frame `offset`, growing as needed; mono spreads to stereo.
  void Mix(const Buffer& src, double gain, size_t offset = 0);
};

}  // namespace sfxsynth
