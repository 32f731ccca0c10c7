#pragma once
// The audio service: owns the sound card (or runs without one) and keeps what
// plays on it in step with the audio sources. Sources keep their own clocks
// (voice_clock.h) and record every play in the run's event list, so a headless
// run, a run whose device failed and a run with sound report the same thing.
#include "engine/object/handle.h"
#include "engine/object/system.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class MixerDevice;

class AudioSystem : public System {
 public:
  /// With `openDevice`, opens the sound card; when that fails logs one line and runs without it.
  /// The newest system becomes Active() (until it is destroyed).
  explicit AudioSystem(bool openDevice);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The system sources play through; nullptr when none exists (sources then only record).
  static AudioSystem* Active();
  /// The device of the active system, or nullptr (headless, failed, or no system).
  static MixerDevice* ActiveDevice();
  /// A sound card is open.
  bool HasDevice() const { return device_ != nullptr; }
  MixerDevice* device() const { return device_.get(); }

  int Order() const override { return 40; }
  /// Pushes volume changes made straight on source fields to the device and drops ended sounds.
  void AfterUpdate(float dt) override;

  /// Master volume 0..1 over every source (1 by default); applies at once to what plays.
  static void SetListenerVolume(float volume);
  static float ListenerVolume();
  /// Decodes a clip ahead of its first play, so no frame waits on the disk. No-op without a device.
  static void Preload(const AudioClip& clip);

  /// Sources with sounds on the device register here to be kept in step (called by AudioSource).
  void Track(AudioSource& s);

 private:
  std::unique_ptr<MixerDevice> device_;
  std::vector<Handle<AudioSource>> tracked_;
};

}  // namespace engine
