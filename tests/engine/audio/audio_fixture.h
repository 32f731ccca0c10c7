#pragma once
// Shared set-up for the audio tests: a folder of tiny baked clips (WAV + index)
// that stands in for the build's gen/sound, and a world to play them in.
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/object/world.h"
#include "engine/platform/events.h"
#include "engine/platform/paths.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

/// 16-bit mono PCM at 8 kHz: small files, still real WAVs for SDL to decode.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
  const uint32_t rate = 8000;
  const auto frames = static_cast<uint32_t>(seconds * rate);
  std::vector<int16_t> samples(frames);
  for (uint32_t i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>((i % 40 < 20) ? 3000 : -3000);
  const uint32_t dataBytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVE", 4);
  out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  out.write("data", 4); u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(dataBytes));
}

/// A gen folder holding sound/<clip>.wav and sound/index.json; removed at the end.
class SoundFolder {
 public:
  SoundFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cd-audio-XXXXXX").string();
    root = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    std::filesystem::create_directories(root / "sound");
    WriteWav(root / "sound/theme.wav", 2.0);
    WriteWav(root / "sound/coin.wav", 0.25);
    WriteWav(root / "sound/jump.wav", 0.5);
    WriteWav(root / "sound/jetpack_loop.wav", 1.0);
    // "coin" leaves its length out: it is read from the WAV header.
    std::ofstream(root / "sound/index.json") << R"({"clips": {
      "theme": {"file": "theme.wav", "seconds": 2.0, "loop": true},
      "coin": {"file": "coin.wav"},
      "jump": {"file": "jump.wav", "seconds": 0.5, "loop": false},
      "jetpack_loop": {"file": "jetpack_loop.wav", "seconds": 1.0, "loop": true}}})";
  }
  ~SoundFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  SoundFolder(const SoundFolder&) = delete;
  SoundFolder& operator=(const SoundFolder&) = delete;

  std::filesystem::path root;
};

/// Points the clip library at a SoundFolder and resets clocks and events.
class AudioFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = new SoundFolder(); }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    engine::Paths::SetGenRoot(folder_->root.string());
    engine::AudioClips::Reload();
    engine::AudioSystem::SetListenerVolume(1);
    engine::Time::Reset();
    engine::EventLog::Clear();
  }
  void TearDown() override { engine::AudioClips::Reload(); }

  /// Runs `n` frames of 1/60 real seconds.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }
  /// A source on a new active object; playOnAwake off so the test starts it.
  engine::AudioSource* Source(const std::string& clip, bool loop = false, float volume = 1) {
    auto* s = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->clip = engine::AudioClips::Find(clip);
    s->loop = loop;
    s->volume = volume;
    return s;
  }
  /// Recorded events of one kind, in order.
  static std::vector<nlohmann::json> Events(const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& e : engine::EventLog::All())
      if (e["kind"] == kind) out.push_back(e);
    return out;
  }
  static engine::AudioClipRef Clip(const std::string& name) { return engine::AudioClips::Find(name); }

  engine::World world;

 private:
  static inline SoundFolder* folder_ = nullptr;
};

}  // namespace audiotest
