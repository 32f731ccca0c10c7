/*
 * Keeps two audio sources on one object, a looping one for music and one for one-shot effects, and
 * reaches them from static calls through `instance`. Awake publishes the instance, reads the
 * stored switches and sets the group volumes; Start creates the sources and picks the opening
 * track. Between the two there is no player yet, so play calls return without a sound.
 */
#include "game/core/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/platform/random.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "game/core/global_value.h"
#include "game/core/store_keys.h"

namespace game {

void SoundManager::Awake() {
  instance = this;
  // The callback captures nothing and looks the manager up at each click, so it may outlive this
  // object: with no instance a click is silent.
  engine::Button::onAnyClick = [](engine::Button&) {
    if (instance) PlaySfx(instance->soundButton);
  };
  // The store holds 1 for "off", so a missing key reads as 0 and leaves the switch on.
  GlobalValue::isMusic = engine::Prefs::GetInt(keys::kMusic, 0) == 0;
  GlobalValue::isSound = engine::Prefs::GetInt(keys::kSound, 0) == 0;
  ApplySwitches();
}

void SoundManager::ApplySwitches() {
  engine::AudioSystem::SetGroupVolume(engine::AudioGroup::kEffects, GlobalValue::isSound ? 1.0f : 0.0f);
  engine::AudioSystem::SetGroupVolume(engine::AudioGroup::kMusic, GlobalValue::isMusic ? 1.0f : 0.0f);
}

void SoundManager::Start() {
  musicAudio_ = object().AddComponent<engine::AudioSource>();
  musicAudio_->playOnAwake = false;
  musicAudio_->loop = true;
  musicAudio_->isMusic = true;
  musicAudio_->SetVolume(0.5f);
  soundFx_ = object().AddComponent<engine::AudioSource>();
  soundFx_->playOnAwake = false;
  soundFx_->SetVolume(1);
  // Runs after the default volumes are set, since a later SetVolume would undo the mute.
  if (!GlobalValue::isMusic) musicAudio_->SetVolume(0);
  if (!GlobalValue::isSound) soundFx_->SetVolume(0);
  if (!musics.empty()) PlayMusic(musics[engine::Random::Range(0, static_cast<int>(musics.size()))]);
}

void SoundManager::OnDestroy() {
  // A newer manager may already have taken `instance` in its Awake; clearing it here without the
  // test would cut that one off.
  if (instance == this) instance = nullptr;
}

void SoundManager::PlaySfx(const engine::AudioClipRef& clip) { PlaySfx(clip, 1.0f); }

void SoundManager::PlaySfx(const engine::AudioClipRef& clip, float volume) {
  if (!instance || !instance->soundFx_ || !clip) return;
  // The source's own volume scales the one-shot on top of this factor.
  instance->soundFx_->PlayOneShot(clip, instance->soundFx_->volume * volume);
}

void SoundManager::PlayMusic(const engine::AudioClipRef& clip) {
  if (!instance || !instance->musicAudio_) return;
  instance->musicAudio_->clip = clip;
  instance->musicAudio_->Play();
}

void SoundManager::PauseGameMusic() {
  if (musicAudio_) musicAudio_->Pause();
}

void SoundManager::ResumeGameMusic() {
  if (musicAudio_) musicAudio_->UnPause();
}

float SoundManager::SoundVolume() { return instance && instance->soundFx_ ? instance->soundFx_->volume : 0.0f; }
// Differs from SoundVolume when there is no effects player: that one reports 0, this one follows
// the switch, so a loop that starts early still gets 1 while effects are on.
float SoundManager::EffectsVolume() {
  if (instance && instance->soundFx_) return instance->soundFx_->volume;
  return GlobalValue::isSound ? 1.0f : 0.0f;
}
void SoundManager::SetSoundVolume(float v) {
  if (instance && instance->soundFx_) instance->soundFx_->SetVolume(v);
}
float SoundManager::MusicVolume() { return instance && instance->musicAudio_ ? instance->musicAudio_->volume : 0.0f; }
void SoundManager::SetMusicVolume(float v) {
  if (instance && instance->musicAudio_) instance->musicAudio_->SetVolume(v);
}

CD_REGISTER_COMPONENT(SoundManager, "SoundManager") {
  r.Field("musics", &SoundManager::musics);
  r.Field("sounds", &SoundManager::sounds);
  r.Field("soundButton", &SoundManager::soundButton);
  r.Method("PauseGameMusic", &SoundManager::PauseGameMusic);
  r.Method("ResumeGameMusic", &SoundManager::ResumeGameMusic);
}

}  // namespace game
