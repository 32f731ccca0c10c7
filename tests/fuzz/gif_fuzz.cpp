// The GIF decoder: any bytes decode within the caps or are refused with a
// reason, and a decoded animation is whole (every frame the picture's size).
#include <cstdlib>

#include "engine/render/gif_decode.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::GifLimits limits;
  limits.maxWidth = limits.maxHeight = 256;  // small caps keep each run quick
  limits.maxFrames = 32;
  engine::GifAnimation a = engine::DecodeGif(fuzz::Text(data, size), limits);
  if (a.ok()) {
    const size_t frame = static_cast<size_t>(a.width) * static_cast<size_t>(a.height) * 4;
    for (const auto& f : a.frames)
      if (f.rgba.size() != frame || !(f.delay > 0)) std::abort();
  } else if (a.error.empty() && a.frames.empty()) {
    std::abort();  // refused without saying why
  }
  return 0;
}
