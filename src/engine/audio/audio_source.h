#pragma once
// AudioSource, the audio player component: plays its clip (once or looping),
// pauses and resumes it in place, and plays one-shots over it.
//
// Volume: one-shots in flight follow later changes of the source's volume
// (effective volume = volume x volumeScale x listener volume x group volume), so
// setting the volume to 0 mutes everything the source plays at once.
//
// Every play is recorded in the run's event list: a music source (`isMusic`)
// as "music" {action: play|pause|resume, clip, volume}; anything else, one-shots
// included, as "sfx" {clip, volume}; volumes are the effective ones at that moment.
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_device.h"
#include "engine/audio/voice_clock.h"
#include "engine/object/component.h"

#include <optional>
#include <vector>

namespace engine {

class AudioSource : public Component {
 public:
  // ---- data (scene fields) ----
  AudioClipRef clip;        ///< what Play() plays
  bool loop = false;        ///< Play() repeats the clip until stopped (read when Play() starts)
  float volume = 1;         ///< 0..1; direct writes reach the device by the end of the frame
  bool playOnAwake = true;  ///< Play() each time the source becomes active and enabled
  bool isMusic = false;     ///< report plays as music rather than effects

  /// A player with no clip, volume 1, playOnAwake on.
  AudioSource();
  /// Clones copy the fields only; nothing plays on the copy until it is told to.
  AudioSource(const AudioSource& o);
  /// Silences whatever it still has on the device.
  ~AudioSource() override;

  /// Starts `clip` from the beginning (restarting it if it plays); nothing without a clip
  /// or while the source is not active and enabled. One-shots in flight go on.
  void Play();
  /// Stops the clip and every one-shot.
  void Stop();
  /// Pauses the clip and the one-shots in flight, keeping their positions.
  void Pause();
  /// Continues whatever Pause() froze, from where it was.
  void UnPause();
  /// Same as UnPause().
  void Resume() { UnPause(); }
  /// Plays `oneShot` once over whatever this source plays, at volume x `volumeScale` (>= 0).
  /// One-shots overlap each other and never stop the clip.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  /// Sets `volume` (clamped to 0..1) and applies it at once to everything playing.
  void SetVolume(float v);

  /// The clip is playing: started, not paused, not ended (false for one-shots only).
  bool isPlaying() const;
  /// The clip is paused by Pause().
  bool isPaused() const;
  /// Seconds into the clip (wraps when looping; 0 when stopped or ended).
  double time() const;
  /// One-shots still sounding.
  int oneShotsPlaying() const;
  /// What a sound at `volumeScale` plays at now: volume x volumeScale x listener x group, in 0..1.
  float EffectiveVolume(float volumeScale = 1) const;
  /// The device voice of the clip (empty headless); for diagnostics and tests.
  VoiceId clipVoice() const { return main_ ? main_->id : VoiceId{}; }
  /// The device voices of the one-shots in flight.
  std::vector<VoiceId> oneShotVoices() const;

  /// Plays the clip when `playOnAwake` (each time the source is shown or enabled).
  void OnEnable() override;
  /// Stops everything: a hidden or destroyed player is silent.
  void OnDisable() override;

  /// Brings the device in line with the fields and drops ended one-shots; false once nothing
  /// of this source is left on the device. Called by AudioSystem.
  bool SyncDevice();
  /// A device that opened late takes up the loops (music) already playing without one.
  void CatchUpDevice();
  /// Every live source (for a device that opens late).
  static const std::vector<AudioSource*>& All();

 private:
  struct Voice {
    AudioClipRef clip;
    VoiceClock clock;
    float scale = 1;
    VoiceId id;
    float applied = -1;  // volume last sent to the device
  };
  void StartOnDevice(Voice& v);
  void StopOnDevice(Voice& v);
  void RecordSfx(const AudioClipRef& c, float scale) const;
  void RecordMusic(const char* action) const;
  void PruneOneShots();

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
