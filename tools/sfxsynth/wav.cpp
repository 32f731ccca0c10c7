/*
 * Builds the WAV image in memory, front to back: sizes are computed first, so the header is
 * written once and never patched.
 */
#include "sfxsynth/wav.h"

#include <algorithm>
#include <cmath>

#include "sfxsynth/audio_format.h"

namespace sfxsynth {
namespace {

// Low byte first, as RIFF requires; bits above 15 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Buffer& buffer) {
  const auto channels = static_cast<uint32_t>(buffer.channels);
  const auto dataBytes = static_cast<uint32_t>(buffer.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: 4 for "WAVE", 24 for the fmt chunk, 8 for the data header,
  // then the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * channels * 2);
  Put16(out, channels * 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (double s : buffer.samples) {
    // Scaling by 32767 keeps +1.0 within int16_t; -1.0 gives -32767, and 0.5 rounds to 16384.
    const auto q = static_cast<int32_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
    Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
  }
  return out;
}

}  // namespace sfxsynth
