// The sound manager's switches and its music pause/resume, and the real-time
// wait that runs on during a pause.
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/object/world.h"
#include "engine/platform/events.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/global_value.h"
#include "game/core/sound_manager.h"
#include "game/core/static_coroutine.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace game {
namespace {

using engine::Prefs;

// Lets a sound manager run on an audio system inside a test world and checks it through its music
// player and the event log, where music actions and effects with their volumes are recorded.
// Anything the manager reads at its start, such as stored switches and the track list, has to be
// in place before the frame that Make runs.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    tune = engine::AudioClips::Add("test_tune", 30, true);
    beep = engine::AudioClips::Add("test_beep", 0.2);
  }
  SoundManager* Make(bool withMusic = true) {
    auto* sm = world.CreateObject("Sound")->AddComponent<SoundManager>();
    // The tracks are handed over before the frame because the music is chosen at Start. Without
    // them the player is still created but has nothing to play.
    if (withMusic) sm->musics = {tune};
    world.Frame(1.0 / 60);  // Start creates the players
    return sm;
  }
  // Copies the logged events of one kind in the order they happened, so a test can check both
  // their number and their sequence.
  std::vector<nlohmann::json> Events(const char* kind) {
    std::vector<nlohmann::json> out;
    for (auto& e : engine::EventLog::All())
      if (e["kind"] == kind) out.push_back(e);
    return out;
  }
  // Declared before the world and therefore destroyed after it, so the audio system outlasts the
  // components that play through it.
  engine::AudioSystem audio{false};
  engine::World world;
  engine::AudioClipRef tune, beep;
};

TEST_F(SoundManagerTest, StartsRandomMusicAndPlaysEffectsOverIt) {
  auto* sm = Make();
  ASSERT_NE(sm->musicAudio(), nullptr);
  EXPECT_TRUE(sm->musicAudio()->isPlaying());
  EXPECT_TRUE(sm->musicAudio()->loop);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
  SoundManager::PlaySfx(beep);
  SoundManager::PlaySfx(beep, 0.5f);
  EXPECT_TRUE(sm->musicAudio()->isPlaying()) << "effects never stop the music";
  auto sfx = Events("sfx");
  ASSERT_EQ(sfx.size(), 2u);
  // An effect played without a volume is logged at 1, and the other at the 0.5 it asked for: the
  // music's own volume of 0.5 does not scale them.
  EXPECT_FLOAT_EQ(sfx[0]["volume"].get<float>(), 1.0f);
  EXPECT_FLOAT_EQ(sfx[1]["volume"].get<float>(), 0.5f);
}

TEST_F(SoundManagerTest, StoredSwitchesMuteMusicAndEffects) {
  // A stored 1 means switched off. Both are written before Make, since the manager turns them into
  // the GlobalValue flags as it starts.
  Prefs::SetInt("music", 1);
  Prefs::SetInt("sound", 1);
  auto* sm = Make();
  EXPECT_FALSE(GlobalValue::isMusic);
  EXPECT_FALSE(GlobalValue::isSound);
  EXPECT_FLOAT_EQ(sm->musicAudio()->volume, 0.0f);
  SoundManager::PlaySfx(beep, 0.5f);
  auto sfx = Events("sfx");
  // A muted effect is still played and logged, only with its volume of 0.5 brought down to 0.
  ASSERT_EQ(sfx.size(), 1u);
  EXPECT_FLOAT_EQ(sfx[0]["volume"].get<float>(), 0.0f) << "muted effects are silent";
}

TEST_F(SoundManagerTest, PauseKeepsThePositionAndResumeContinues) {
  auto* sm = Make();
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
  sm->PauseGameMusic();
  double at = sm->musicAudio()->time();
  // A full second of frames passes during the pause, so a player that kept running would be far
  // outside the tolerance.
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
  EXPECT_NEAR(sm->musicAudio()->time(), at, 1e-6);
  sm->ResumeGameMusic();
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
  // Thirty frames are half a second. The tolerance of 0.02 allows for one frame, about 0.0167, at
  // the moment of resuming.
  EXPECT_NEAR(sm->musicAudio()->time(), at + 0.5, 0.02);
  std::vector<std::string> actions;
  for (auto& e : Events("music")) actions.push_back(e["action"]);
  // A resume in place of a second play shows that the track went on and was not started again.
  EXPECT_EQ(actions, (std::vector<std::string>{"play", "pause", "resume"}));
}

TEST_F(SoundManagerTest, NoTracksMeansNoMusicAndHarmlessPauses) {
  auto* sm = Make(false);
  EXPECT_FALSE(sm->musicAudio()->isPlaying());
  sm->PauseGameMusic();
  // Resuming must not start anything when there was nothing to pause.
  sm->ResumeGameMusic();
  EXPECT_FALSE(sm->musicAudio()->isPlaying());
  EXPECT_TRUE(Events("music").empty() || Events("music").front()["action"] != "play");
}

// Turns the end of a coroutine's wait into a flag that the test can read between frames.
class Waiter : public engine::Component {
 public:
  bool done = false;
  engine::Co Run(float s) {
    co_await StaticCoroutine::WaitForRealTime(s);
    done = true;
  }
};

TEST_F(SoundManagerTest, RealTimeWaitEndsDuringAPause) {
  auto* w = world.CreateObject("W")->AddComponent<Waiter>();
  // With the scale at 0 game time stands still, so only a wait that counts real time can finish.
  engine::Time::SetTimeScale(0);
  w->StartCoroutine(w->Run(1.0f));
  // After 59 frames about 0.983 seconds have passed, just short of the wait. The next frame
  // completes the second.
  for (int i = 0; i < 59; ++i) world.Frame(1.0 / 60);
  EXPECT_FALSE(w->done);
  world.Frame(1.0 / 60);
  EXPECT_TRUE(w->done) << "one second of real time, with the game paused";
  // The scale is global and would leave later tests paused.
  engine::Time::SetTimeScale(1);
}

// Collects string values at every depth. Going through an object visits its values and not its
// keys, so a key that happens to match a clip's name does not count as a use.
void StringsIn(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_string()) out.insert(j.get<std::string>());
  if (j.is_structured())
    for (const auto& v : j) StringsIn(v, out);
}

// A sound is baked for a moment of play: each one is named by a scene, a prefab,
// a level or the config, which is where the game's players take their clips from.
TEST(BakedSounds, EveryClipIsPlayedSomewhere) {
  std::ifstream index(std::string(CD_GEN_DIR) + "/sound/index.json");
  // Stops before the parse below, which would throw on a file that did not open.
  ASSERT_TRUE(index) << "sounds not baked";
  std::set<std::string> named;
  for (const char* dir : {"scenes", "prefabs", "levels", "config"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(CD_ASSET_DIR) / dir)) {
      const auto ext = e.path().extension();
      // Directories and other file types are passed over, because the parser throws on anything
      // that is not JSON.
      if (!e.is_regular_file() || (ext != ".json" && ext != ".tmj")) continue;
      std::ifstream in(e.path());
      StringsIn(nlohmann::json::parse(in), named);
    }
  }
  const auto baked = nlohmann::json::parse(index);
  for (const auto& [clip, entry] : baked["clips"].items())
    EXPECT_TRUE(named.count(clip)) << clip << " is baked but nothing plays it";
}

}  // namespace
}  // namespace game
