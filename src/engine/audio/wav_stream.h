#pragma once
// A WAV file read a block at a time, in the mixer's own sample format: long clips (songs) play
// from the disk instead of being decoded whole into memory (~10 MB a minute each). Read runs on
// the audio thread; nothing else may touch a stream while it plays.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct _SDL_AudioStream;

namespace engine {

class WavStream {
 public:
  /// Opens an uncompressed 16-bit PCM WAV, converting to signed 16-bit native samples at `rate` Hz
  /// with `channels` speakers; nullptr with `error` set when the file is missing, malformed or of
  /// another encoding.
  static std::unique_ptr<WavStream> Open(const std::string& path, int rate, int channels, std::string& error);
  ~WavStream();
  WavStream(const WavStream&) = delete;
  WavStream& operator=(const WavStream&) = delete;

  /// Fills `out` with the next `bytes` bytes of sound; when `loop` is set the clip starts over at
  /// its end, otherwise (and on a read error) what is left is silence.
  void Read(uint8_t* out, int bytes, bool loop);
  /// Bytes of converted sound in one pass through the clip (an estimate when resampling).
  uint64_t outputBytes() const { return outputBytes_; }

 private:
  WavStream() = default;
  /// Feeds the converter from the file (from its start again when looping); false once nothing
  /// more will come.
  bool Feed(bool loop);
  /// Back to the first sample; false on a read error.
  bool Rewind();

  std::FILE* file_ = nullptr;
  long dataStart_ = 0;
  uint32_t dataBytes_ = 0, dataLeft_ = 0;
  int frameBytes_ = 0;
  bool failed_ = false, flushed_ = false;
  _SDL_AudioStream* convert_ = nullptr;  // nullptr: the file is in the output format already
  uint64_t outputBytes_ = 0;
  std::vector<uint8_t> block_;
};

}  // namespace engine
