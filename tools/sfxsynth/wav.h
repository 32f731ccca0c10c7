#pragma once
// 16-bit PCM WAV encoding (what SDL2_mixer reads natively).
#include <cstdint>
#include <vector>

#include "sfxsynth/buffer.h"

namespace sfxsynth {

/// The complete file: RIFF header, "fmt " and "data" chunks. Samples are clamped to [-1, 1].
std::vector<uint8_t> EncodeWav(const Buffer& buffer);

}  // namespace sfxsynth
