#include "engine/audio/audio_system.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_device.h"
#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
AudioSystem* gActive = nullptr;
float gListenerVolume = 1;
float gGroupVolume[2] = {1, 1};
}  // namespace

AudioSystem::AudioSystem(bool openDevice) {
  if (openDevice) {
    std::string error;
    device_ = MixerDevice::Open(error);
    if (!device_) Log("audio: no sound device (" + error + "); sounds are only recorded");
  }
  gActive = this;
}

std::unique_ptr<AudioSystem> AudioSystem::OpenInBackground() {
  std::unique_ptr<AudioSystem> a(new AudioSystem());
  gActive = a.get();
#ifdef __EMSCRIPTEN__
  // A page has no threads; its audio context opens at once anyway.
  a->opened_ = MixerDevice::Open(a->openError_);
  a->openDone_.store(true, std::memory_order_release);
#else
  a->opener_ = std::thread([s = a.get()] {
    s->opened_ = MixerDevice::Open(s->openError_);
    // SDL keeps its error text per thread; a thread it did not create must free it itself.
    SDL_TLSCleanup();
    s->openDone_.store(true, std::memory_order_release);
  });
#endif
  return a;
}

void AudioSystem::WaitForDevice() {
  if (opener_.joinable()) opener_.join();
  TakeOpenedDevice();
}

void AudioSystem::TakeOpenedDevice() {
  if (!openDone_.load(std::memory_order_acquire)) return;
  if (opener_.joinable()) opener_.join();
  openDone_ = false;
  device_ = std::move(opened_);
  if (!device_) {
    Log("audio: no sound device (" + openError_ + "); sounds are only recorded");
    return;
  }
  for (AudioSource* s : AudioSource::All())
    if (s->IsActiveAndEnabled()) s->CatchUpDevice();
}

AudioSystem::~AudioSystem() {
  if (opener_.joinable()) opener_.join();
  opened_.reset();
  // Sources keep their ids; ids of a closed device are ignored everywhere.
  device_.reset();
  if (gActive == this) gActive = nullptr;
}

AudioSystem* AudioSystem::Active() { return gActive; }

MixerDevice* AudioSystem::ActiveDevice() { return gActive ? gActive->device_.get() : nullptr; }

void AudioSystem::AfterUpdate(float) {
  if (openDone_.load(std::memory_order_relaxed)) TakeOpenedDevice();
  if (!device_) return;
  if (trim_) {
    // After the new scene's first frame: its clips are asked for, the old sources are gone.
    trim_ = false;
    device_->Trim();
  }
  std::erase_if(tracked_, [](const Handle<AudioSource>& h) {
    AudioSource* s = h.Get();
    return !s || !s->SyncDevice();
  });
}

void AudioSystem::SceneUnloading() {
  if (!device_) return;
  device_->BeginScene();
  trim_ = true;
}

void AudioSystem::Track(AudioSource& s) {
  for (auto& h : tracked_)
    if (h.Get() == &s) return;
  tracked_.emplace_back(&s);
}

void AudioSystem::SetListenerVolume(float volume) {
  gListenerVolume = std::clamp(volume, 0.0f, 1.0f);
  if (gActive) gActive->AfterUpdate(0);
}

float AudioSystem::ListenerVolume() { return gListenerVolume; }

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  gGroupVolume[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
  if (gActive) gActive->AfterUpdate(0);
}

float AudioSystem::GroupVolume(AudioGroup group) { return gGroupVolume[static_cast<int>(group)]; }

void AudioSystem::Preload(const AudioClip& clip) {
  // Music tracks (~8 MB decoded each) wait for their first play: a scene lists several, plays one.
  if (clip.length() > kPreloadSeconds) return;
  if (MixerDevice* d = ActiveDevice()) d->Preload(clip);
}

}  // namespace engine
