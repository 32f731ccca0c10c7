#pragma once
// The audio service: owns the sound card (or runs without one) and keeps what
// plays on it in step with the audio sources. Sources keep their own clocks
// (voice_clock.h) and record every play in the run's event list, so a headless
// run, a run whose device failed and a run with sound report the same thing.
#include "engine/object/handle.h"
#include "engine/object/system.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class MixerDevice;

/// The two switches a player has: every effect source, or every music source (`isMusic`).
enum class AudioGroup { kEffects, kMusic };

class AudioSystem : public System {
 public:
  /// With `openDevice`, opens the sound card; when that fails logs one line and runs without it.
  /// The newest system becomes Active() (until it is destroyed).
  explicit AudioSystem(bool openDevice);
  /// Opens the sound card on a worker thread, so no frame waits on it (a missing card can take
  /// a second to give up on). Sounds are only recorded until it is open; loops playing by then
  /// join it. Make it after the window: SDL's video set-up is not to run beside it.
  static std::unique_ptr<AudioSystem> OpenInBackground();
  /// Waits for a background open to end and takes its result (tests; the frame does it unasked).
  void WaitForDevice();
  /// Closes the device; sounds still held by sources go silent (their ids turn stale).
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The system sources play through; nullptr when none exists (sources then only record).
  static AudioSystem* Active();
  /// The device of the active system, or nullptr (headless, failed, or no system).
  static MixerDevice* ActiveDevice();
  /// A sound card is open.
  bool HasDevice() const { return device_ != nullptr; }
  /// The open device, or nullptr.
  MixerDevice* device() const { return device_.get(); }

  /// Runs late within a phase (40), so volume changes made earlier in the frame land in it.
  int Order() const override { return 40; }
  /// Pushes volume changes made straight on source fields to the device and drops ended sounds.
  void AfterUpdate(float dt) override;
  /// Clips the scene left behind asked for are freed once the new one is under way.
  void SceneUnloading() override;

  /// Master volume 0..1 over every source (1 by default); applies at once to what plays.
  static void SetListenerVolume(float volume);
  /// The master volume, 0..1.
  static float ListenerVolume();
  /// Volume 0..1 over every source of `group` (1 by default); applies at once to what plays.
  static void SetGroupVolume(AudioGroup group, float volume);
  static float GroupVolume(AudioGroup group);
  /// Decodes a short clip ahead of its first play, so no frame waits on the disk. No-op without a
  /// device and for clips longer than kPreloadSeconds (decoded at first play, ~5 ms per 40 s).
  static void Preload(const AudioClip& clip);
  static constexpr double kPreloadSeconds = 8;

  /// Sources with sounds on the device register here to be kept in step (called by AudioSource).
  void Track(AudioSource& s);

 private:
  AudioSystem() = default;
  void TakeOpenedDevice();

  std::unique_ptr<MixerDevice> device_;
  std::vector<Handle<AudioSource>> tracked_;
  bool trim_ = false;  // a scene changed: free what it left behind at the next AfterUpdate
  // The background open: the worker fills opened_/openError_, then sets openDone_.
  std::thread opener_;
  std::atomic<bool> openDone_{false};
  std::unique_ptr<MixerDevice> opened_;
  std::string openError_;
};

}  // namespace engine
