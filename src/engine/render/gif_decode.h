#pragma once
// Decodes an animated GIF held in memory into whole RGBA frames with their
// delays. Every byte may be hostile: the picture size, the frame count and
// the decoded total are capped before anything is allocated, and any damage
// inside a frame refuses the whole file. Safe to call on a worker thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GifLimits {
  int maxWidth = 1024;
  int maxHeight = 1024;
  int maxFrames = 300;
  /// Decoded RGBA bytes of all frames together.
  size_t maxTotalBytes = size_t{96} << 20;
};

struct GifFrame {
  std::vector<uint8_t> rgba;  ///< width x height pixels, rows top first
  /// How long the frame stays, seconds (tiny delays read as 0.1 s, as browsers do).
  double delay = 0.1;
};

struct GifAnimation {
  int width = 0;
  int height = 0;
  std::vector<GifFrame> frames;
  /// Why the file was refused; empty when it decoded (then `frames` is not empty).
  std::string error;
  bool ok() const { return error.empty() && !frames.empty(); }
};

/// Decodes `bytes`; `cancel`, when given and set, stops early with an error.
GifAnimation DecodeGif(std::string_view bytes, const GifLimits& limits = {},
                       const std::atomic<bool>* cancel = nullptr);

}  // namespace engine
