// The sound-card path through SDL_mixer (on SDL's dummy driver, so it runs
// anywhere) and the fall-back when no device opens.
#include "audio_fixture.h"

#include "engine/audio/mixer_device.h"
#include "engine/core/log.h"
#include "engine/platform/host.h"
#include "engine/platform/module.h"

#include <gmock/gmock.h>

#include <optional>
#include <set>

namespace audiotest {

using engine::AudioSource;
using engine::AudioSystem;
using engine::MixerDevice;
using engine::VoiceId;

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Collects log lines for one test, keeping stderr quiet.
class LogCapture {
 public:
  LogCapture() {
    engine::SetLogQuiet(true);
    engine::SetLogSink([this](bool isError, std::string_view line) {
      lines.push_back((isError ? "error: " : "") + std::string(line));
    });
  }
  ~LogCapture() {
    engine::SetLogSink(nullptr);
    engine::SetLogQuiet(false);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> lines;
};

class MixerDeviceTest : public AudioFixture {
 protected:
  static constexpr float kStep = 1.0f / 128;  // the mixer's volume resolution
};

TEST_F(MixerDeviceTest, EverySoundHasItsOwnChannelAndFollowsTheSource) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioSystem audio(true);
  ASSERT_TRUE(audio.HasDevice()) << "SDL's dummy audio driver should always open";
  world.AddSystem(&audio);
  MixerDevice* d = audio.device();
  EXPECT_EQ(d->frequency(), 44100);
  EXPECT_EQ(d->outputChannels(), 2);

  // Long clips only: the dummy device plays in real time.
  AudioSource* music = Source("theme", true, 0.5f);
  music->isMusic = true;
  AudioSource* fx = Source("", false);
  music->Play();
  fx->PlayOneShot(Clip("theme"), 0.5f);
  fx->PlayOneShot(Clip("theme"), 1.0f);
  const VoiceId m = music->clipVoice();
  const std::vector<VoiceId> shots = fx->oneShotVoices();
  ASSERT_TRUE(m);
  ASSERT_EQ(shots.size(), 2u);
  ASSERT_TRUE(shots[0] && shots[1]);
  EXPECT_EQ((std::set<int>{m.channel, shots[0].channel, shots[1].channel}).size(), 3u);
  EXPECT_EQ(d->BusyChannels(), 3);
  EXPECT_NEAR(d->VolumeOf(m), 0.5f, kStep);

  // Volume changes reach what already plays: one-shots follow their source.
  fx->SetVolume(0.5f);
  EXPECT_NEAR(d->VolumeOf(shots[0]), 0.25f, kStep);
  EXPECT_NEAR(d->VolumeOf(shots[1]), 0.5f, kStep);
  fx->SetVolume(0);
  EXPECT_EQ(d->VolumeOf(shots[1]), 0.0f);
  music->volume = 0.25f;  // a plain field write lands by the end of the frame
  Frames(1);
  EXPECT_NEAR(d->VolumeOf(m), 0.25f, kStep);
  AudioSystem::SetListenerVolume(0.5f);
  EXPECT_NEAR(d->VolumeOf(m), 0.125f, kStep);
  AudioSystem::SetListenerVolume(1);

  // A paused voice holds its channel: a new effect never takes it.
  music->Pause();
  EXPECT_TRUE(d->IsPaused(m));
  EXPECT_TRUE(d->IsSounding(m));
  fx->PlayOneShot(Clip("theme"));
  EXPECT_NE(fx->oneShotVoices().back().channel, m.channel);
  music->UnPause();
  EXPECT_FALSE(d->IsPaused(m));
  EXPECT_TRUE(d->IsSounding(m));

  // Past the first 32 channels the pool grows.
  for (int i = 0; i < 40; ++i) fx->PlayOneShot(Clip("theme"));
  for (const VoiceId& v : fx->oneShotVoices()) EXPECT_TRUE(v);
  EXPECT_EQ(d->BusyChannels(), 44);

  music->Stop();
  EXPECT_FALSE(d->IsSounding(m));
  fx->Stop();
  EXPECT_EQ(d->BusyChannels(), 0);
  world.RemoveSystem(&audio);
}

// Decoded clips of a scene left behind are freed once the next one is under way; what still
// sounds (a song on a kept object) and what the new scene asked for stay.
TEST_F(MixerDeviceTest, ASceneChangeFreesTheClipsLeftBehind) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioSystem audio(true);
  ASSERT_TRUE(audio.HasDevice());
  world.AddSystem(&audio);
  MixerDevice* d = audio.device();
  AudioSource* song = Source("theme", true);
  world.DontDestroyOnLoad(&song->object());
  song->Play();
  AudioSystem::Preload(*Clip("coin"));
  world.SetSceneBuilder([](engine::World&, const engine::SceneInfo&) { AudioSystem::Preload(*Clip("jump")); });
  world.LoadSceneNow("Next");
  Frames(1);
  EXPECT_TRUE(d->Holds(*Clip("theme")));
  EXPECT_TRUE(d->Holds(*Clip("jump")));
  EXPECT_FALSE(d->Holds(*Clip("coin")));
  AudioSource* fx = Source("", false);
  fx->PlayOneShot(Clip("coin"));  // read again when played
  EXPECT_TRUE(fx->oneShotVoices().back());
  EXPECT_TRUE(d->IsSounding(song->clipVoice()));
  world.RemoveSystem(&audio);
}

TEST_F(MixerDeviceTest, ClipsThatCannotLoadPlaySilentlyButStillCount) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  LogCapture log;
  AudioSystem audio(true);
  ASSERT_TRUE(audio.HasDevice());
  engine::AudioClips::Add("ghost", 1.0);                                 // in memory only
  engine::AudioClips::Add("broken", 1.0, false, "/nonexistent/broken.wav");
  AudioSource* s = Source("ghost", true);
  s->Play();
  s->PlayOneShot(Clip("broken"));
  s->PlayOneShot(Clip("broken"));
  EXPECT_FALSE(s->clipVoice());
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->oneShotsPlaying(), 2);
  EXPECT_EQ(Events("sfx").size(), 3u);
  int errors = 0;
  for (auto& l : log.lines) errors += l.find("cannot load 'broken'") != std::string::npos;
  EXPECT_EQ(errors, 1);  // reported once, not at every play
}

TEST_F(MixerDeviceTest, NoSoundCardFallsBackToRecordingWithOneLogLine) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  AudioSystem audio(true);
  EXPECT_FALSE(audio.HasDevice());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], ::testing::HasSubstr("no sound device"));

  AudioSource* music = Source("theme", true);
  music->isMusic = true;
  music->Play();
  Frames(30);
  music->Pause();
  EXPECT_NEAR(music->time(), 0.5, 1e-6);
  EXPECT_EQ(Events("music").size(), 2u);
}

// The window run opens the card on a worker: sounds are only recorded until it is there, then
// the music already looping joins it; a card that never opens costs one log line, as above.
TEST_F(MixerDeviceTest, ABackgroundOpenTakesUpTheMusicAlreadyPlaying) {
  struct Case { const char* driver; bool opens; };
  for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
    SCOPED_TRACE(c.driver);
    ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    LogCapture log;
    auto audio = AudioSystem::OpenInBackground();
    world.AddSystem(audio.get());
    AudioSource* music = Source("theme", true, 0.5f);
    music->isMusic = true;
    AudioSource* fx = Source("", false);
    music->Play();
    audio->WaitForDevice();
    fx->PlayOneShot(Clip("theme"));
    Frames(1);
    EXPECT_EQ(audio->HasDevice(), c.opens);
    EXPECT_EQ(static_cast<bool>(music->clipVoice()), c.opens);
    EXPECT_EQ(fx->oneShotVoices().size(), 1u);
    EXPECT_TRUE(music->isPlaying());
    if (c.opens) {
      EXPECT_TRUE(audio->device()->IsSounding(music->clipVoice()));
      EXPECT_NEAR(audio->device()->VolumeOf(music->clipVoice()), 0.5f, kStep);
      EXPECT_TRUE(log.lines.empty());
    } else {
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_THAT(log.lines[0], ::testing::HasSubstr("no sound device"));
    }
    music->Stop();
    fx->Stop();
    world.RemoveSystem(audio.get());
  }
}

TEST(AudioModule, RegistersWithTheRunLoopAndItsSystemLivesAsLongAsTheWorld) {
  bool found = false;
  for (const auto& m : engine::Modules::All())
    if (m.name == "audio") {
      found = true;
      EXPECT_GT(m.order, 50) << "the sound card is looked for after the window (render, 50) is up";
      ASSERT_TRUE(m.start);
      {
        engine::World world;
        engine::ModuleContext ctx{world};
        ctx.headless = true;
        m.start(ctx);
        ASSERT_NE(world.GetSystem<engine::AudioSystem>(), nullptr);
        EXPECT_EQ(engine::AudioSystem::Active(), world.GetSystem<engine::AudioSystem>());
      }
      EXPECT_EQ(engine::AudioSystem::Active(), nullptr) << "the world frees the system it was given";
    }
  EXPECT_TRUE(found);
}

}  // namespace audiotest
