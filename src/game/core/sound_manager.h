#pragma once
// The scene's sound manager: a random looping music track, one-shot effects
// over it, the player's sound and music switches, pause and resume.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class SoundManager : public engine::Component {
 public:
  std::vector<engine::AudioClipRef> musics;
  std::vector<engine::AudioClipRef> sounds;
  /// Heard on every button click of the scene.
  engine::AudioClipRef soundButton;

  static inline SoundManager* instance = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Plays `clip` once at the effects volume (times `volume`).
  static void PlaySfx(const engine::AudioClipRef& clip);
  static void PlaySfx(const engine::AudioClipRef& clip, float volume);
  /// Puts `clip` on the music player and starts it, looping.
  static void PlayMusic(const engine::AudioClipRef& clip);
  void PauseGameMusic();
  void ResumeGameMusic();
  static float SoundVolume();
  /// The sound switch as a factor for players of the scene's own (the jetpack
  /// loop): the effects player's volume, or the stored switch before it exists.
  static float EffectsVolume();
  static void SetSoundVolume(float v);
  static float MusicVolume();
  static void SetMusicVolume(float v);
  /// Mutes or unmutes every effect player (loops on other objects included) and every music
  /// player as `isSound` and `isMusic` of GlobalValue say; the switches outlive the scene.
  static void ApplySwitches();

  engine::AudioSource* musicAudio() const { return musicAudio_; }
  engine::AudioSource* soundFx() const { return soundFx_; }

 private:
  engine::AudioSource* musicAudio_ = nullptr;
  engine::AudioSource* soundFx_ = nullptr;
};

}  // namespace game
