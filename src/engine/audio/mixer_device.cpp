/*
 * Turns clips into sounds on SDL_mixer channels by two routes. Start sends a long clip to
 * StartStream, which reads it from its file while it plays, and other clips to Chunk, which
 * decodes them once and caches them by file. Both routes take a channel from FreeChannel, raise
 * its serial and return a VoiceId. Later calls pass that id through Owns before they touch the
 * channel. Trim empties the cache of chunks last asked for in an earlier scene.
 */
#include "engine/audio/mixer_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_stream.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// Starts at 1 because 0 in VoiceId::device means no voice.
uint32_t gNextEpoch = 1;

// Rounds to the mixer's steps of 0 to 128: 0.5 becomes 64 and 0.85 becomes 109, which VolumeOf
// reports as about 0.852.
int ToMixVolume(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// A streaming voice, owned by its channel's effect: freed when the effect goes (the channel ends,
// is halted or reused, the device closes), on whichever thread that happens, under the mixer's lock.
struct StreamVoice {
  std::unique_ptr<WavStream> wav;
  bool loop = false;
};

// Runs inside the mixer's audio callback and overwrites the block of silence with file data. It
// touches nothing but its StreamVoice.
void SDLCALL FillFromStream(int, void* stream, int len, void* udata) {
  auto* v = static_cast<StreamVoice*>(udata);
  v->wav->Read(static_cast<uint8_t*>(stream), len, v->loop);
}

void SDLCALL StreamGone(int, void* udata) { delete static_cast<StreamVoice*>(udata); }

// The silence a streaming channel loops over: 8 KiB, ~46 ms of stereo at 44.1 kHz.
constexpr size_t kSilenceBytes = 8192;

}  // namespace

// A failed step undoes the ones before it, and the error text is copied before the subsystem is
// shut down.
std::unique_ptr<MixerDevice> MixerDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // 1024 frames (~23 ms) keeps effects tight to the action without starving slow phones.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerDevice> d(new MixerDevice());
  d->epoch_ = gNextEpoch++;
  const int n = Mix_AllocateChannels(kChannels);
  d->serials_.assign(static_cast<size_t>(n), 0);
  Uint16 format = 0;
  // Streams are opened with the rate and speaker count obtained here, not with those asked for.
  Mix_QuerySpec(&d->frequency_, &format, &d->outputChannels_);
  return d;
}

MixerDevice::~MixerDevice() {
  // Playback ends first, then the streams and chunks go, and the mixer closes last, so nothing is
  // freed while a channel still reads it.
  Mix_HaltChannel(-1);
  for (int c = 0; c < static_cast<int>(serials_.size()); ++c) Mix_UnregisterAllEffects(c);  // frees the streams
  if (silence_) Mix_FreeChunk(silence_);
  for (auto& [file, d] : chunks_)
    if (d.chunk) Mix_FreeChunk(d.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The serial changes when a channel is reused, not when its sound ends. If channel 3 was handed
// out with serial 5 and is started again, its serial is 6 and the old id fails here. An ended
// voice on a channel not yet reused still passes.
bool MixerDevice::Owns(VoiceId v) const {
  return v.device == epoch_ && v.channel >= 0 && v.channel < static_cast<int>(serials_.size()) &&
         serials_[static_cast<size_t>(v.channel)] == v.serial;
}

Mix_Chunk* MixerDevice::Chunk(const AudioClip& clip) {
  if (clip.file().empty()) return nullptr;
  auto it = chunks_.find(clip.file());
  if (it != chunks_.end()) {
    // Asking for a clip marks it as used in the current scene, which keeps it through the next
    // Trim.
    it->second.scene = scene_;
    return it->second.chunk;
  }
  Mix_Chunk* c = Mix_LoadWAV(clip.file().c_str());
  if (!c) LogError("audio: cannot load '" + clip.name() + "' from " + clip.file() + ": " + Mix_GetError());
  chunks_[clip.file()] = {c, scene_};  // a failure is remembered, so it is reported once
  return c;
}

bool MixerDevice::Preload(const AudioClip& clip) {
  if (clip.length() > kStreamSeconds && !clip.file().empty()) {
    std::string error;
    // The stream is opened only to check the file and is closed again at once. A file that cannot
    // be streamed falls through to whole decoding.
    if (WavStream::Open(clip.file(), frequency_, outputChannels_, error)) return true;
  }
  return Chunk(clip) != nullptr;
}

bool MixerDevice::Holds(const AudioClip& clip) const {
  auto it = chunks_.find(clip.file());
  return it != chunks_.end() && it->second.chunk;
}

void MixerDevice::Trim() {
  std::vector<Mix_Chunk*> sounding;
  for (int c = 0; c < static_cast<int>(serials_.size()); ++c)
    if (Mix_Playing(c)) sounding.push_back(Mix_GetChunk(c));  // paused ones count as playing
  std::erase_if(chunks_, [&](const auto& entry) {
    const Decoded& d = entry.second;
    // Failed loads stay in the map, so they are not retried or reported again. Sounding chunks are
    // spared because Mix_FreeChunk halts the channels that play them.
    if (!d.chunk || d.scene == scene_ || std::find(sounding.begin(), sounding.end(), d.chunk) != sounding.end())
      return false;
    Mix_FreeChunk(d.chunk);
    return true;
  });
}

int MixerDevice::FreeChannel() {
  const int n = static_cast<int>(serials_.size());
  for (int c = 0; c < n; ++c)
    if (!Mix_Playing(c)) return c;
  if (n < kMaxChannels) {
    const int grown = Mix_AllocateChannels(std::min(n * 2, kMaxChannels));
    serials_.resize(static_cast<size_t>(grown), 0);
    // With 32 channels busy the pool grows to 64, and the first new channel is number 32, the old
    // count.
    if (grown > n) return n;
  }
  if (!warnedFull_) {
    warnedFull_ = true;
    Log("audio: all " + std::to_string(n) + " mixing channels busy; further sounds are dropped while it lasts");
  }
  return -1;
}

VoiceId MixerDevice::StartStream(const AudioClip& clip, bool loop, float volume, bool& tried) {
  std::string error;
  auto wav = WavStream::Open(clip.file(), frequency_, outputChannels_, error);
  // Once the file has opened, a later failure makes Start return an empty id instead of decoding
  // the long clip whole.
  tried = wav != nullptr;
  if (!wav) return {};
  if (!silence_) {
    silenceBytes_.assign(kSilenceBytes, 0);
    silence_ = Mix_QuickLoad_RAW(silenceBytes_.data(), static_cast<Uint32>(silenceBytes_.size()));
    if (!silence_) return {};
  }
  const int c = FreeChannel();
  if (c < 0) return {};
  Mix_UnregisterAllEffects(c);  // a stream a halt left behind on this channel
  // Rounds up to whole passes of silence, and must be read before wav is moved away. An output of
  // 20000 bytes needs 3 passes, so loops below is 2, as the mixer counts repeats after the first
  // pass.
  const uint64_t passes = (wav->outputBytes() + kSilenceBytes - 1) / kSilenceBytes;
  auto* voice = new StreamVoice{std::move(wav), loop};
  // Registered before playback starts, so the first block already carries sound. From here on
  // StreamGone frees the voice; only a failed registration leaves that to this method.
  if (!Mix_RegisterEffect(c, FillFromStream, StreamGone, voice)) {
    delete voice;
    return {};
  }
  Mix_Volume(c, ToMixVolume(volume));
  // A clip played once ends with the pass of silence that holds its last samples.
  const int loops = loop ? -1 : static_cast<int>(std::clamp<uint64_t>(passes, 1, INT_MAX) - 1);
  if (Mix_PlayChannel(c, silence_, loops) < 0) {
    Mix_UnregisterAllEffects(c);
    return {};
  }
  warnedFull_ = false;
  return VoiceId{epoch_, c, ++serials_[static_cast<size_t>(c)]};
}

VoiceId MixerDevice::Start(const AudioClip& clip, bool loop, float volume) {
  if (clip.length() > kStreamSeconds && !clip.file().empty()) {
    bool tried = false;
    VoiceId v = StartStream(clip, loop, volume, tried);
    if (tried) return v;
  }
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return {};
  const int c = FreeChannel();
  if (c < 0) return {};
  // A stream effect left on the channel would write its own sound over this chunk.
  Mix_UnregisterAllEffects(c);
  Mix_Volume(c, ToMixVolume(volume));
  if (Mix_PlayChannel(c, chunk, loop ? -1 : 0) < 0) return {};
  warnedFull_ = false;
  return VoiceId{epoch_, c, ++serials_[static_cast<size_t>(c)]};
}

void MixerDevice::Stop(VoiceId v) {
  if (!Owns(v)) return;
  Mix_HaltChannel(v.channel);
  Mix_UnregisterAllEffects(v.channel);  // a halt between two blocks may leave the stream's effect
}

void MixerDevice::Pause(VoiceId v) {
  if (Owns(v)) Mix_Pause(v.channel);
}

void MixerDevice::Resume(VoiceId v) {
  if (Owns(v)) Mix_Resume(v.channel);
}

void MixerDevice::SetVolume(VoiceId v, float volume) {
  if (Owns(v)) Mix_Volume(v.channel, ToMixVolume(volume));
}

bool MixerDevice::IsSounding(VoiceId v) const { return Owns(v) && Mix_Playing(v.channel); }

bool MixerDevice::IsPaused(VoiceId v) const { return Owns(v) && Mix_Paused(v.channel); }

float MixerDevice::VolumeOf(VoiceId v) const {
  if (!Owns(v)) return -1;
  return static_cast<float>(Mix_Volume(v.channel, -1)) / MIX_MAX_VOLUME;
}

int MixerDevice::BusyChannels() const { return Mix_Playing(-1); }

}  // namespace engine
