/*
 * Keeps a clock for each sound and treats the device as an optional follower: playing, position
 * and end are worked out from the clocks, so they hold without a sound card. Play and PlayOneShot
 * build a Voice, start it through StartOnDevice and record the event. A voice that got a device id
 * puts its source on the active AudioSystem's tracked list. That system then calls SyncDevice
 * after updates until it returns false.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/platform/events.h"
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

double Now() { return Time::realtimeSinceStartup(); }

// Leaked on purpose: sources held by statics may die after any other static.
std::vector<AudioSource*>& LiveSources() {
  static auto* v = new std::vector<AudioSource*>();
  return *v;
}

// Four places are plenty for a volume and keep the report readable (0.85, not 0.8500000238).
double Rounded(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }

}  // namespace

AudioSource::AudioSource() { LiveSources().push_back(this); }

// main_ and oneShots_ stay empty, so a copy never holds device ids that belong to the original.
// The copy still has to enter the live list itself.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), volume(o.volume), playOnAwake(o.playOnAwake), isMusic(o.isMusic) {
  LiveSources().push_back(this);
}

AudioSource::~AudioSource() {
  if (main_) StopOnDevice(*main_);
  for (Voice& v : oneShots_) StopOnDevice(v);
  auto& live = LiveSources();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<AudioSource*>& AudioSource::All() { return LiveSources(); }

void AudioSource::CatchUpDevice() {
  // Only a running loop without a device id goes on. One-shots and clips played once that began
  // before the device opened stay silent to their end.
  if (!main_ || main_->id || !main_->clock.loop || main_->clock.paused || main_->clock.Finished(Now())) return;
  StartOnDevice(*main_);
}

void AudioSource::Play() {
  if (!clip) return;
  if (!IsActiveAndEnabled()) {
    Log("audio: '" + clip.name() + "' not played: the source on " + object().Path() + " is inactive");
    return;
  }
  // Halt the old voice before main_ is overwritten: its id is lost then, and a loop would sound on
  // with nothing left to stop it.
  if (main_) StopOnDevice(*main_);
  main_ = Voice{clip, VoiceClock::StartedAt(Now(), clip->length(), loop)};
  StartOnDevice(*main_);
  if (isMusic) RecordMusic("play");
  else RecordSfx(clip, 1);
}

void AudioSource::Stop() {
  if (main_) StopOnDevice(*main_);
  main_.reset();
  for (Voice& v : oneShots_) StopOnDevice(v);
  oneShots_.clear();
}

void AudioSource::Pause() {
  const double now = Now();
  // Read before the clocks are paused, since isPlaying() is false afterwards. The event is then
  // recorded only when the music really went from playing to paused.
  const bool wasPlaying = isPlaying();
  MixerDevice* d = AudioSystem::ActiveDevice();
  auto pause = [&](Voice& v) {
    if (v.clock.paused || v.clock.Finished(now)) return;
    v.clock.Pause(now);
    // A voice started without a device has an empty id, which the device ignores; its clock is
    // paused all the same.
    if (d) d->Pause(v.id);
  };
  if (main_) pause(*main_);
  PruneOneShots();
  for (Voice& v : oneShots_) pause(v);
  if (wasPlaying && isMusic) RecordMusic("pause");
}

void AudioSource::UnPause() {
  const double now = Now();
  const bool wasPaused = isPaused();
  MixerDevice* d = AudioSystem::ActiveDevice();
  auto resume = [&](Voice& v) {
    if (!v.clock.paused) return;
    v.clock.Resume(now);
    if (d) d->Resume(v.id);
  };
  if (main_) resume(*main_);
  for (Voice& v : oneShots_) resume(v);
  if (wasPaused && isMusic) RecordMusic("resume");
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!IsActiveAndEnabled()) {
    Log("audio: '" + oneShot.name() + "' not played: the source on " + object().Path() + " is inactive");
    return;
  }
  PruneOneShots();
  // A negative scale becomes 0. A scale above 1 is kept, because the other volumes may bring the
  // product back under 1.
  Voice v{oneShot, VoiceClock::StartedAt(Now(), oneShot->length(), false), std::max(0.0f, volumeScale)};
  StartOnDevice(v);
  oneShots_.push_back(std::move(v));
  RecordSfx(oneShot, oneShots_.back().scale);
}

void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  SyncDevice();
}

bool AudioSource::isPlaying() const { return main_ && !main_->clock.paused && !main_->clock.Finished(Now()); }

bool AudioSource::isPaused() const { return main_ && main_->clock.paused; }

double AudioSource::time() const { return main_ ? main_->clock.Position(Now()) : 0.0; }

int AudioSource::oneShotsPlaying() const {
  const double now = Now();
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [now](const Voice& v) { return !v.clock.Finished(now); }));
}

// The product is clamped only at the end. Volume 0.5, scale 3, listener 0.5 and group 1 give 0.75;
// clamping after the scale would give 0.5.
float AudioSource::EffectiveVolume(float volumeScale) const {
  const AudioGroup group = isMusic ? AudioGroup::kMusic : AudioGroup::kEffects;
  const float v = std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale) * AudioSystem::ListenerVolume() *
                  AudioSystem::GroupVolume(group);
  return std::clamp(v, 0.0f, 1.0f);
}

std::vector<VoiceId> AudioSource::oneShotVoices() const {
  std::vector<VoiceId> out;
  const double now = Now();
  for (const Voice& v : oneShots_)
    if (!v.clock.Finished(now)) out.push_back(v.id);
  return out;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// Paused sounds are dropped too, so enabling the source again starts the clip from its beginning,
// and only with playOnAwake set.
void AudioSource::OnDisable() { Stop(); }

bool AudioSource::SyncDevice() {
  PruneOneShots();
  MixerDevice* d = AudioSystem::ActiveDevice();
  if (!d) return false;
  const double now = Now();
  bool any = false;
  auto sync = [&](Voice& v) {
    if (!v.id || v.clock.Finished(now)) return;
    const float e = EffectiveVolume(v.scale);
    // The device is called only when the effective volume has changed since it was last sent.
    if (e != v.applied) {
      d->SetVolume(v.id, e);
      v.applied = e;
    }
    // An unchanged voice counts as well: returning false takes the source off the tracked list,
    // and later volume changes would no longer reach it.
    any = true;
  };
  if (main_) sync(*main_);
  for (Voice& v : oneShots_) sync(v);
  return any;
}

void AudioSource::StartOnDevice(Voice& v) {
  MixerDevice* d = AudioSystem::ActiveDevice();
  if (!d) return;
  v.applied = EffectiveVolume(v.scale);
  v.id = d->Start(*v.clip, v.clock.loop, v.applied);
  // Active() cannot be null here, since the device came from it. Without an id there is nothing to
  // keep in step, so the source is not tracked.
  if (v.id) AudioSystem::Active()->Track(*this);
}

void AudioSource::StopOnDevice(Voice& v) {
  if (MixerDevice* d = AudioSystem::ActiveDevice()) d->Stop(v.id);
  v.id = {};
}

void AudioSource::PruneOneShots() {
  const double now = Now();
  std::erase_if(oneShots_, [now](const Voice& v) { return v.clock.Finished(now); });
}

void AudioSource::RecordSfx(const AudioClipRef& c, float scale) const {
  EventLog::Record("sfx", {{"clip", c.name()}, {"volume", Rounded(EffectiveVolume(scale))}});
}

// Names the clip that main_ was started with, as the clip field may have been reassigned since
// Play().
void AudioSource::RecordMusic(const char* action) const {
  EventLog::Record("music", {{"action", action},
                             {"clip", main_ ? main_->clip.name() : clip.name()},
                             {"volume", Rounded(EffectiveVolume(1))}});
}

CD_REGISTER_COMPONENT(AudioSource, "AudioSource") {
  r.Field("clip", &AudioSource::clip);
  r.Field("loop", &AudioSource::loop);
  r.Field("volume", &AudioSource::volume);
  r.Field("playOnAwake", &AudioSource::playOnAwake);
  r.Field("isMusic", &AudioSource::isMusic);
  r.Method("Play", &AudioSource::Play);
  r.Method("Stop", &AudioSource::Stop);
  r.Method("Pause", &AudioSource::Pause);
  r.Method("UnPause", &AudioSource::UnPause);
  r.Method("Resume", &AudioSource::Resume);
}

}  // namespace engine
