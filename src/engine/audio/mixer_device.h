#pragma once
// The sound card, through SDL_mixer: 44.1 kHz stereo with a pool of mixing
// channels. Every sound (music included) plays on a channel of its own, so
// pausing keeps the position and an effect can never take music's channel: a
// channel is handed out only when nothing plays or is paused on it.
//
// Music goes through channels rather than Mix_Music because Mix_Music is a
// single stream: a second looping source (the jetpack) could not play beside
// it. Long clips (songs) are not decoded whole (~10 MB a minute): their channel
// plays a short silence on a loop, and an effect on it fills each block from
// the file (WavStream), so pausing, volume and channel ownership stay the same.
//
// Voices are named by VoiceId; an id goes stale once its channel is reused or
// the device closes, and every call with a stale id does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip;

/// One sound on the device; empty (false) when nothing was started.
struct VoiceId {
  uint32_t device = 0;  // which opening of the device; 0 = none
  int channel = -1;
  uint32_t serial = 0;
  /// A voice was started (it may have ended since).
  explicit operator bool() const { return device != 0; }
};

class MixerDevice {
 public:
  /// Mixing channels opened at first; the pool doubles up to kMaxChannels when full.
  static constexpr int kChannels = 32;
  static constexpr int kMaxChannels = 128;
  /// Clips longer than this play from their file a block at a time instead of being decoded whole.
  static constexpr double kStreamSeconds = 8;

  /// Opens the default output (SDL audio subsystem + mixer); nullptr with `error` set when it fails.
  static std::unique_ptr<MixerDevice> Open(std::string& error);
  /// Halts everything, frees the decoded clips and closes the device.
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  /// Starts `clip` from its beginning at `volume` (0..1); empty id when it cannot load or no channel is free.
  VoiceId Start(const AudioClip& clip, bool loop, float volume);
  /// Halts the voice at once.
  void Stop(VoiceId v);
  /// Pauses, keeping the position.
  void Pause(VoiceId v);
  /// Continues a paused voice where it was.
  void Resume(VoiceId v);
  /// Sets the voice's volume, 0..1, taking effect with the next mixed block.
  void SetVolume(VoiceId v, float volume);
  /// Decodes `clip` now if not yet done (disk read; a long clip's header only); false when it cannot be loaded.
  bool Preload(const AudioClip& clip);
  /// `clip` is decoded in memory (never a long clip: those stream).
  bool Holds(const AudioClip& clip) const;
  /// A new scene opens: clips not asked for from here on may go at the next Trim.
  void BeginScene() { ++scene_; }
  /// Frees the decoded clips not asked for since BeginScene and not sounding (songs of the
  /// scenes left behind take megabytes each); they are read again when played later.
  void Trim();

  /// The device still plays (or holds paused) this voice.
  bool IsSounding(VoiceId v) const;
  bool IsPaused(VoiceId v) const;
  /// The channel volume of a live voice, 0..1 (-1 when stale).
  float VolumeOf(VoiceId v) const;
  /// Channels playing or paused right now.
  int BusyChannels() const;
  /// Output rate actually obtained, in Hz.
  int frequency() const { return frequency_; }
  /// Output speakers actually obtained (2 = stereo).
  int outputChannels() const { return outputChannels_; }

 private:
  MixerDevice() = default;
  bool Owns(VoiceId v) const;
  Mix_Chunk* Chunk(const AudioClip& clip);
  int FreeChannel();
  /// Plays a long clip from its file; the empty id when it cannot be streamed (`tried` then false
  /// when the file is not a plain WAV, so the caller may decode it whole instead).
  VoiceId StartStream(const AudioClip& clip, bool loop, float volume, bool& tried);

  uint32_t epoch_ = 0;
  std::vector<uint32_t> serials_;  // per channel: the serial of its current voice
  struct Decoded {
    Mix_Chunk* chunk = nullptr;  // nullptr = failed to load
    uint32_t scene = 0;          // the BeginScene count when last asked for
  };
  std::unordered_map<std::string, Decoded> chunks_;  // by file
  uint32_t scene_ = 0;
  Mix_Chunk* silence_ = nullptr;  // what a streaming channel plays; its effect writes the sound
  std::vector<uint8_t> silenceBytes_;
  int frequency_ = 0;
  int outputChannels_ = 0;
  bool warnedFull_ = false;
};

}  // namespace engine
