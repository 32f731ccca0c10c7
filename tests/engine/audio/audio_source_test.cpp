// The audio player's state machine on the headless clock, and what it records.
#include "audio_fixture.h"

#include <gmock/gmock.h>

namespace audiotest {

using engine::AudioSource;
using engine::AudioSystem;
using engine::Time;
using nlohmann::json;

class AudioSourceTest : public AudioFixture {
 protected:
  AudioSystem audio{false};  // headless: no device, same state
};

TEST_F(AudioSourceTest, PauseKeepsThePositionAndResumeContinuesFromIt) {
  AudioSource* music = Source("theme", true, 0.5f);
  music->isMusic = true;
  music->Play();
  Frames(60);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 1.0, 1e-6);

  music->Pause();
  Frames(30);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->isPaused());
  EXPECT_NEAR(music->time(), 1.0, 1e-6);

  music->UnPause();
  Frames(30);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 1.5, 1e-6);

  // The game pauses music itself: a frozen time scale does not.
  Time::SetTimeScale(0);
  Frames(15);
  EXPECT_NEAR(music->time(), 1.75, 1e-6);
  Time::SetTimeScale(1);
  Frames(60);
  EXPECT_NEAR(music->time(), 0.75, 1e-6);  // 2.75 s played: wrapped in the 2 s loop

  auto events = Events("music");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["action"], "play");
  EXPECT_EQ(events[1]["action"], "pause");
  EXPECT_EQ(events[2]["action"], "resume");
  for (auto& e : events) EXPECT_EQ(e["clip"], "theme");
  EXPECT_NEAR(events[1]["t"].get<double>(), 1.0, 1e-6);
  EXPECT_TRUE(Events("sfx").empty());  // music is never reported as an effect
}

TEST_F(AudioSourceTest, PauseAndResumeOnlyActWhenThereIsSomethingToActOn) {
  AudioSource* empty = Source("", true);  // a scene without music tracks
  empty->isMusic = true;
  empty->Pause();
  empty->UnPause();
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());

  AudioSource* music = Source("theme", true);
  music->isMusic = true;
  music->UnPause();  // resuming a stopped player does not start it
  EXPECT_FALSE(music->isPlaying());
  music->Play();
  music->UnPause();  // nor does resuming a playing one restart it
  music->Pause();
  music->Pause();
  Frames(10);
  music->UnPause();
  EXPECT_NEAR(music->time(), 0.0, 1e-6);

  auto events = Events("music");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["action"], "play");
  EXPECT_EQ(events[1]["action"], "pause");
  EXPECT_EQ(events[2]["action"], "resume");
}

TEST_F(AudioSourceTest, OneShotsOverlapAndNeverStopTheClip) {
  AudioSource* fx = Source("jetpack_loop", true);
  fx->Play();
  fx->PlayOneShot(Clip("coin"));  // 0.25 s
  fx->PlayOneShot(Clip("coin"));
  fx->PlayOneShot(Clip("jump"));  // 0.5 s
  EXPECT_EQ(fx->oneShotsPlaying(), 3);
  EXPECT_TRUE(fx->isPlaying());

  Frames(20);  // 0.33 s: the coins are over
  EXPECT_EQ(fx->oneShotsPlaying(), 1);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_NEAR(fx->time(), 20.0 / 60, 1e-6);

  fx->Play();  // restarting the clip leaves the one-shot in flight alone
  EXPECT_EQ(fx->oneShotsPlaying(), 1);
  EXPECT_NEAR(fx->time(), 0.0, 1e-9);

  Frames(20);
  EXPECT_EQ(fx->oneShotsPlaying(), 0);
  EXPECT_TRUE(fx->isPlaying());

  fx->PlayOneShot(Clip("jump"));
  fx->Stop();  // stops everything the source plays
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->oneShotsPlaying(), 0);
  EXPECT_EQ(fx->time(), 0.0);

  auto sfx = Events("sfx");
  std::vector<std::string> clips;
  for (auto& e : sfx) clips.push_back(e["clip"]);
  EXPECT_EQ(clips, (std::vector<std::string>{"jetpack_loop", "coin", "coin", "jump", "jetpack_loop", "jump"}));
}

TEST_F(AudioSourceTest, PausingTheSourcePausesItsOneShotsToo) {
  AudioSource* fx = Source("", false);
  fx->PlayOneShot(Clip("jump"));  // 0.5 s
  Frames(15);
  fx->Pause();
  Frames(60);
  EXPECT_EQ(fx->oneShotsPlaying(), 1);
  fx->UnPause();
  Frames(14);
  EXPECT_EQ(fx->oneShotsPlaying(), 1);
  Frames(2);
  EXPECT_EQ(fx->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, AClipPlayedOnceEnds) {
  AudioSource* s = Source("jump", false);
  s->Play();
  Frames(29);
  EXPECT_TRUE(s->isPlaying());
  Frames(2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0);
  s->Pause();  // nothing to pause any more
  EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioSourceTest, RecordsTheEffectiveVolume) {
  struct Case {
    float volume;
    float scale;
    double recorded;
  };
  // A sound manager's PlaySfx(clip, 0.5) is PlayOneShot(clip, SoundVolume x 0.5) on a source at SoundVolume.
  const Case cases[] = {
      {1, 1, 1},      {1, 0.5f, 0.5},  {0.5f, 0.5f, 0.25}, {0, 1, 0},
      {0, 0.5f, 0},   {0.85f, 1, 0.85}, {1, 3, 1},         {1, -1, 0},
  };
  AudioSource* fx = Source("", false);
  for (const Case& c : cases) {
    engine::EventLog::Clear();
    fx->SetVolume(c.volume);
    fx->PlayOneShot(Clip("coin"), c.scale);
    auto sfx = Events("sfx");
    ASSERT_EQ(sfx.size(), 1u);
    EXPECT_EQ(sfx[0]["clip"], "coin");
    EXPECT_EQ(sfx[0]["volume"].get<double>(), c.recorded) << c.volume << " x " << c.scale;
  }
  // The clip itself plays at the source's volume; the listener scales everything.
  engine::EventLog::Clear();
  AudioSource* jet = Source("jetpack_loop", true, 0.3f);
  jet->Play();
  AudioSystem::SetListenerVolume(0.5f);
  jet->PlayOneShot(Clip("coin"), 0.5f);
  auto sfx = Events("sfx");
  ASSERT_EQ(sfx.size(), 2u);
  EXPECT_EQ(sfx[0]["volume"].get<double>(), 0.3);
  EXPECT_EQ(sfx[1]["volume"].get<double>(), 0.075);
}

TEST_F(AudioSourceTest, PlaysOnActivationAndStopsOnDeactivation) {
  // The jetpack picture: an inactive object whose looping player starts whenever it is shown.
  engine::Object* jetpack = world.CreateObject("JetPack");
  jetpack->SetActive(false);
  auto* s = jetpack->AddComponent<AudioSource>();
  s->clip = Clip("jetpack_loop");
  s->loop = true;
  s->volume = 0.3f;
  EXPECT_TRUE(s->playOnAwake);
  EXPECT_FALSE(s->isPlaying());

  jetpack->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  Frames(30);
  s->SetVolume(0.85f);  // thrust held
  EXPECT_NEAR(s->time(), 0.5, 1e-6);

  jetpack->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // an inactive player plays nothing
  s->PlayOneShot(Clip("coin"));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotsPlaying(), 0);

  jetpack->SetActive(true);
  EXPECT_NEAR(s->time(), 0.0, 1e-9);  // shown again: from the start

  auto sfx = Events("sfx");
  ASSERT_EQ(sfx.size(), 2u);
  EXPECT_EQ(sfx[0]["volume"].get<double>(), 0.3);
  EXPECT_EQ(sfx[1]["volume"].get<double>(), 0.85);
}

TEST_F(AudioSourceTest, ClonesCopyTheFieldsButNotWhatPlays) {
  AudioSource* s = Source("theme", true, 0.4f);
  s->isMusic = true;
  s->Play();
  Frames(10);
  engine::Object* copy = world.Instantiate(s->object());
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip, s->clip);
  EXPECT_TRUE(c->loop);
  EXPECT_FLOAT_EQ(c->volume, 0.4f);
  EXPECT_TRUE(c->isMusic);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, WorksWithoutAnyAudioSystem) {
  // Game tests need no audio system: sources still keep time and record.
  AudioSystem* active = AudioSystem::Active();
  ASSERT_EQ(active, &audio);
  {
    AudioSystem other(false);
    EXPECT_EQ(AudioSystem::Active(), &other);
  }
  EXPECT_EQ(AudioSystem::Active(), nullptr);
  AudioSource* s = Source("theme", true);
  s->Play();
  Frames(6);
  EXPECT_NEAR(s->time(), 0.1, 1e-6);
  EXPECT_EQ(Events("sfx").size(), 1u);
}

}  // namespace audiotest
