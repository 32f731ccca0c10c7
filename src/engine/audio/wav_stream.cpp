/*
 * Streams a WAV clip from disk into mixer buffers. Open walks the chunks, records where the
 * samples lie and creates a converter only when rate, channel count or byte order differ. Read
 * then either copies file bytes straight out or drains the converter, calling Feed whenever that
 * runs dry. Both routes count down dataLeft_, which Rewind restores for a loop, and both set
 * failed_ when a read brings nothing, which stops later rewinds and feeds.
 */
#include "engine/audio/wav_stream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// The top byte is widened before its shift because a value of 128 or more would not fit a signed
// int. Bytes 44 AC 00 00 give 68 + 172 * 256 = 44100.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// One mixer callback's worth or so: small enough to stay in cache, large enough to read rarely.
constexpr size_t kBlock = 16384;

}  // namespace

std::unique_ptr<WavStream> WavStream::Open(const std::string& path, int rate, int channels, std::string& error) {
  std::unique_ptr<WavStream> s(new WavStream());
  s->file_ = std::fopen(path.c_str(), "rb");
  if (!s->file_) {
    error = "cannot open " + path;
    return nullptr;
  }
  uint8_t head[12];
  if (std::fread(head, 1, 12, s->file_) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = path + " is not a WAV file";
    return nullptr;
  }
  int srcChannels = 0, srcRate = 0;
  bool haveFormat = false;
  for (;;) {
    uint8_t chunk[8];
    if (std::fread(chunk, 1, 8, s->file_) != 8) {
      error = path + " has no sound data";
      return nullptr;
    }
    const uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      uint8_t f[16];
      // Only the first 16 bytes matter, so the rest of the chunk is skipped, plus the pad byte
      // that follows an odd size: size 17 skips 1 + 1 = 2 bytes.
      if (std::fread(f, 1, 16, s->file_) != 16 || std::fseek(s->file_, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR) != 0) {
        error = path + " has a short format chunk";
        return nullptr;
      }
      const uint16_t encoding = Le16(f), bits = Le16(f + 14);
      srcChannels = Le16(f + 2);
      srcRate = static_cast<int>(Le32(f + 4));
      if (encoding != 1 || bits != 16 || srcChannels < 1 || srcChannels > 8 || srcRate <= 0) {
        error = path + " is not 16-bit PCM";
        return nullptr;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = path + " has its data before its format";
        return nullptr;
      }
      s->dataStart_ = std::ftell(s->file_);
      s->frameBytes_ = 2 * srcChannels;
      // Drops a trailing partial frame, so a loop restarts on a frame boundary: 1003 bytes of
      // 4-byte frames become 1000.
      s->dataBytes_ = size - size % static_cast<uint32_t>(s->frameBytes_);
      break;
    } else if (std::fseek(s->file_, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
      error = path + " is cut short";
      return nullptr;
    }
  }
  if (s->dataBytes_ == 0) {
    error = path + " holds no samples";
    return nullptr;
  }
  s->dataLeft_ = s->dataBytes_;
  const uint64_t frames = s->dataBytes_ / static_cast<uint32_t>(s->frameBytes_);
  // Multiplies before dividing to keep precision, in 64 bits so the product fits. One second at
  // 44100 Hz played as 48000 Hz stereo is 48000 * 2 * 2 = 192000 bytes.
  s->outputBytes_ = frames * static_cast<uint64_t>(rate) / static_cast<uint64_t>(srcRate) * 2u * static_cast<uint64_t>(channels);
  if (srcRate != rate || srcChannels != channels || SDL_BYTEORDER != SDL_LIL_ENDIAN) {
    s->convert_ = SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(srcChannels), srcRate, AUDIO_S16SYS,
                                     static_cast<Uint8>(channels), rate);
    if (!s->convert_) {
      error = std::string("cannot convert ") + path + ": " + SDL_GetError();
      return nullptr;
    }
  }
  s->block_.resize(kBlock);
  return s;
}

WavStream::~WavStream() {
  if (convert_) SDL_FreeAudioStream(convert_);
  if (file_) std::fclose(file_);
}

// Restores the byte count only after the seek succeeds, so the two stay in step.
bool WavStream::Rewind() {
  if (failed_ || std::fseek(file_, dataStart_, SEEK_SET) != 0) return false;
  dataLeft_ = dataBytes_;
  return true;
}

bool WavStream::Feed(bool loop) {
  if (failed_) return false;
  if (dataLeft_ == 0) {
    // Looping feeds the start right after the end, so the resampler joins them seamlessly.
    if (loop) {
      if (!Rewind()) return false;
    } else {
      if (flushed_) return false;
      // The resampler holds back a few milliseconds until more comes: silence lets them out.
      std::fill(block_.begin(), block_.end(), 0);
      // flushed_ lets the silence in once; the next call finds it set and returns false, which
      // ends the loop in Read.
      flushed_ = SDL_AudioStreamPut(convert_, block_.data(), static_cast<int>(block_.size())) == 0;
      SDL_AudioStreamFlush(convert_);
      return flushed_;
    }
  }
  // Rounds the block down to whole frames: with 6 channels a frame is 12 bytes, so at most 16380
  // of the 16384 are read.
  const size_t want = std::min<size_t>(kBlock - kBlock % static_cast<size_t>(frameBytes_), dataLeft_);
  const size_t got = std::fread(block_.data(), 1, want, file_);
  if (got == 0 || SDL_AudioStreamPut(convert_, block_.data(), static_cast<int>(got)) != 0) {
    failed_ = true;  // a file cut short while playing ends the clip early
    return false;
  }
  dataLeft_ -= static_cast<uint32_t>(got);
  return true;
}

void WavStream::Read(uint8_t* out, int bytes, bool loop) {
  int filled = 0;
  while (filled < bytes) {
    int got = 0;
    if (convert_) {
      got = SDL_AudioStreamGet(convert_, out + filled, bytes - filled);
      if (got <= 0) {
        // A successful feed may still yield no output yet, so the loop asks the converter again
        // rather than assuming bytes are ready.
        if (Feed(loop)) continue;
        break;
      }
    } else {
      if (dataLeft_ == 0 && (!loop || !Rewind())) break;
      const size_t want = std::min<size_t>(static_cast<size_t>(bytes - filled), dataLeft_);
      got = static_cast<int>(std::fread(out + filled, 1, want, file_));
      if (got <= 0) {
        failed_ = true;
        break;
      }
      dataLeft_ -= static_cast<uint32_t>(got);
    }
    filled += got;
  }
  if (filled < bytes) std::memset(out + filled, 0, static_cast<size_t>(bytes - filled));
}

}  // namespace engine
