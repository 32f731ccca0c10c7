// The settings pop-up's switches and links, and the language chooser.
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/config.h"
#include "engine/platform/events.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/core/global_value.h"
#include "game/core/sound_manager.h"
#include "game/frontend/localization_manager.h"
#include "game/frontend/select_language_switch.h"
#include "game/frontend/setting_manager.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {
namespace {

using engine::Object;
using engine::Prefs;

// Holds the world, the list of loaded scenes and the helpers for both the pop-up tests and the
// chooser tests, which derive from it.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    engine::Prefabs::Forget();
    // Process-wide, so TearDown has to switch it back.
    engine::SetLogQuiet(true);
    world.SetBuildScenes({"FirstScene", "Languages", "Level_1", "Menu"});
    world.onSceneLoaded = [this](const std::string& name, const char*) { loads.push_back(name); };
  }
  void TearDown() override {
    world.Clear();
    engine::Prefabs::Forget();
    engine::SetLogQuiet(false);
    // The flags are static and outlive the world. They are reset first, so that ApplySwitches
    // works from the reset values and not from those of the last test.
    GlobalValue::ResetForTests();
    SoundManager::ApplySwitches();
    SettingManager::returnScene.clear();
  }
  void Frame() { world.Frame(1.0 / 60); }
  SoundManager* Sound() {
    auto* sm = world.CreateObject("Sound")->AddComponent<SoundManager>();
    sm->musics = {engine::AudioClips::Add("test_tune", 30, true)};
    return sm;
  }
  /// The pop-up as the scenes instance it, shown.
  SettingManager* Popup() {
    // Built from the prefab and not by hand, so the tests also cover the picture references that
    // the prefab fills in.
    Object* o = engine::SceneLoader::Build(world, {{"prefab", "SettingAlert"}}, nullptr, "test");
    o->SetActive(true);
    Frame();
    return o->GetComponent<SettingManager>();
  }
  // Tells a missing key from a stored 0, which GetInt with its default of 0 cannot do.
  std::optional<int> Stored(const char* key) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    return Prefs::GetInt(key, 0);
  }
  // Returns copies, so the result stays valid when a test clears the log afterwards.
  std::vector<nlohmann::json> Events(const char* kind) {
    std::vector<nlohmann::json> out;
    for (auto& e : engine::EventLog::All())
      if (e["kind"] == kind) out.push_back(e);
    return out;
  }

  // Declared before the world and so destroyed after it: the audio system outlives every source
  // the world holds.
  engine::AudioSystem audio{false};
  engine::World world;
  std::vector<std::string> loads;
};

// Both switches read the stored value ("2" counts as off) and a press flips it to 0 or 1.
TEST_F(SettingsTest, SwitchesReadAndFlipTheStoredValues) {
  // An empty stored or after means the key is missing. off is the state expected once the call has
  // returned.
  struct Case {
    std::optional<int> stored;
    bool press;
    std::optional<int> after;
    bool off;
  };
  // A press stores 0 only when the value was 1, and 1 in the other cases. So a stored 2 becomes 1
  // and the switch stays off, while a missing key, which counts as on, becomes 1 and goes off.
  const Case cases[] = {
      {std::nullopt, false, std::nullopt, false}, {0, false, 0, false}, {1, false, 1, true},
      {2, false, 2, true},                        {std::nullopt, true, 1, true}, {0, true, 1, true},
      {1, true, 0, false},                        {2, true, 1, true},
  };
  Sound();
  SettingManager* s = Popup();
  for (const char* key : {"sound", "music"}) {
    const bool sound = std::string(key) == "sound";
    for (const Case& c : cases) {
      const std::string label = std::string(key) + " stored " + (c.stored ? std::to_string(*c.stored) : "none") +
                                (c.press ? ", pressed" : "");
      // The row before may have left a value, so "none" has to delete the key.
      if (c.stored) Prefs::SetInt(key, *c.stored);
      else Prefs::DeleteKey(key);
      // Called with false, the method only shows the stored state and must not write it: a missing
      // key is still missing afterwards.
      if (sound) s->SoundBtnPressed(c.press);
      else s->MusicBtnPressed(c.press);
      EXPECT_EQ(Stored(key), c.after) << label;
      EXPECT_EQ(sound ? GlobalValue::isSound : GlobalValue::isMusic, !c.off) << label;
      // Switched on, sound is at 1.0 and music at 0.5; switched off, both are at 0.
      EXPECT_FLOAT_EQ(sound ? SoundManager::SoundVolume() : SoundManager::MusicVolume(),
                      c.off ? 0.0f : (sound ? 1.0f : 0.5f))
          << label;
      const std::string picture = (sound ? s->soundRawImage : s->musicRawImage)->textureName();
      EXPECT_EQ(picture, std::string("ui/icon_") + key + (c.off ? "_off" : "_on")) << label;
    }
  }
}

TEST_F(SettingsTest, TheSoundSwitchSilencesEveryPlayerAndTheMusicSwitchEveryTrack) {
  Sound();
  Object* jetpack = world.CreateObject("JetPack");
  // Inactive while it is set up, so that it starts to play only when activated below, after the
  // switches have gone off.
  jetpack->SetActive(false);
  auto* loop = jetpack->AddComponent<engine::AudioSource>();
  loop->clip = engine::AudioClips::Add("test_loop", 2, true);
  loop->loop = true;
  loop->volume = 0.85f;
  Object* radio = world.CreateObject("Radio");
  radio->SetActive(false);
  auto* track = radio->AddComponent<engine::AudioSource>();
  track->clip = engine::AudioClips::Add("test_radio", 20, true);
  track->isMusic = true;
  SettingManager* s = Popup();
  // Nothing is stored yet, which counts as on, so one press of each button turns it off.
  s->SoundBtnPressed(true);
  s->MusicBtnPressed(true);
  engine::EventLog::Clear();  // the scene's own track started before the switch
  jetpack->SetActive(true);
  radio->SetActive(true);
  SoundManager::PlaySfx(engine::AudioClips::Add("test_beep", 0.2));
  EXPECT_FLOAT_EQ(loop->EffectiveVolume(), 0.0f);
  EXPECT_FLOAT_EQ(track->EffectiveVolume(), 0.0f);
  // A silenced player still logs its start, but with volume 0.
  for (const char* kind : {"sfx", "music"})
    for (auto& e : Events(kind)) EXPECT_EQ(e["volume"], 0.0) << e.dump();
  // The jetpack loop and the beep. Without this count the loop above would also pass on an empty
  // log.
  ASSERT_EQ(Events("sfx").size(), 2u);

  s->SoundBtnPressed(true);
  EXPECT_FLOAT_EQ(loop->EffectiveVolume(), 0.85f) << "back on, the loop is heard again";
  EXPECT_FLOAT_EQ(track->EffectiveVolume(), 0.0f);
  s->MusicBtnPressed(true);
  // The track returns at 1.0, as no volume was set on it, while the loop came back at its own
  // 0.85.
  EXPECT_FLOAT_EQ(track->EffectiveVolume(), 1.0f);
}

// No pop-up is built and nothing is pressed, so the silence can only come from the stored value.
TEST_F(SettingsTest, TheNextScenesSoundManagerKeepsTheSwitchesOff) {
  Prefs::SetInt("sound", 1);
  Sound();
  Frame();
  Object* fx = world.CreateObject("Fx");
  auto* src = fx->AddComponent<engine::AudioSource>();
  EXPECT_FLOAT_EQ(src->EffectiveVolume(), 0.0f);
}

TEST_F(SettingsTest, LinksOpenOnlyHttpAddresses) {
  // One usable address and one with another scheme, to show that the configured links pass the
  // same check as those set on the component.
  engine::Config::LoadFromJson({{"links", {{"rateUs", "https://example.org/rate"}, {"moreGames", "ftp://x"}}}});
  SettingManager* s = Popup();
  struct Case {
    std::string url;
    std::string opened;  // "" = refused
  };
  const Case cases[] = {
      {"https://example.org/app", "https://example.org/app"},
      {"http://example.org/app", "http://example.org/app"},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"", "https://example.org/rate"},  // the build's setting
  };
  for (const Case& c : cases) {
    engine::EventLog::Clear();
    // An address on the component is used before the configured one; an empty one falls back to
    // links.rateUs.
    s->rateusUrl = c.url;
    s->RateUs();
    auto urls = Events("url");
    ASSERT_EQ(urls.size(), c.opened.empty() ? 0u : 1u) << c.url;
    if (!urls.empty()) {
      EXPECT_EQ(urls[0]["url"], c.opened);
    }
  }
  engine::EventLog::Clear();
  s->MoreGames();
  EXPECT_TRUE(Events("url").empty()) << "a setting that is not http(s) is refused too";
  // Shared by the whole process, so it is emptied again for the tests that follow.
  engine::Config::LoadFromJson(nlohmann::json::object());
}

TEST_F(SettingsTest, TheLanguageButtonShowsTheStoredFlagAndOpensTheChooserOnTime) {
  Prefs::SetInt("selectedLanguage", 6);
  SettingManager* s = Popup();
  EXPECT_EQ(s->languageRawImage->textureName(), "ui/flag_Japanese");
  s->ChooseLanguageButton(9);  // no such language: the flag stays
  EXPECT_EQ(s->languageRawImage->textureName(), "ui/flag_Japanese");
  world.LoadSceneNow("Level_1");
  // The chooser must not open with time stopped, so LanguageScene is expected to bring the scale
  // back to 1.
  engine::Time::SetTimeScale(0);  // opened from the pause panel
  s = Popup();
  s->LanguageScene();
  Frame();
  EXPECT_EQ(loads.back(), "Languages");
  // The name of the scene that was left is kept in a static, so it survives the load and the
  // chooser's Back can return to it.
  EXPECT_EQ(SettingManager::returnScene, "Level_1");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

class ChooserTest : public SettingsTest {
 protected:
  // The position in outlineImages is the language number, so all eight outlines are added, in
  // order, before the canvas is activated.
  SelectLanguageSwitch* Chooser() {
    Object* canvas = world.CreateObject("Chooser");
    canvas->SetActive(false);
    auto* sw = canvas->AddComponent<SelectLanguageSwitch>();
    for (int i = 0; i < 8; ++i) sw->outlineImages.emplace_back(world.CreateObject("Outline", canvas)->AddComponent<engine::Image>());
    canvas->SetActive(true);
    Frame();
    return sw;
  }
  // Gives the number of the one lit outline. If several are lit it gives their count as a negative
  // number, such as -2 for two, which matches no language.
  int Highlighted(SelectLanguageSwitch* sw) {
    int shown = -1, count = 0;
    for (int i = 0; i < 8; ++i)
      if (sw->outlineImages[i]->object().activeSelf()) shown = i, ++count;
    return count == 1 ? shown : -count;
  }
  // Both keys are written before the prefab is built, so the manager finds them when it starts.
  LocalizationManager* Manager(int language) {
    Prefs::SetInt("firstTimeFlagLang", 1);
    Prefs::SetInt("selectedLanguage", language);
    Object* o = engine::SceneLoader::Build(world, {{"prefab", "LocalizationManager"}}, nullptr, "test");
    return o->GetComponent<LocalizationManager>();
  }
};

TEST_F(ChooserTest, HighlightFollowsTheStoredAndThePickedLanguage) {
  Prefs::SetInt("selectedLanguage", 3);
  SelectLanguageSwitch* sw = Chooser();
  EXPECT_EQ(Highlighted(sw), 3);
  sw->ChooseLanguage(1);
  EXPECT_EQ(Highlighted(sw), 1);
  // The pick is stored at once, before any Confirm, which is why Back has to undo it.
  EXPECT_EQ(Stored("selectedLanguage"), 1);
  // Valid numbers are 0 to 7: -1 and 8 lie just outside, and 100 is far off. None may move the
  // highlight or reach the store.
  for (int bad : {-1, 8, 100}) {
    sw->ChooseLanguage(bad);
    EXPECT_EQ(Highlighted(sw), 1) << bad;
    EXPECT_EQ(Stored("selectedLanguage"), 1) << bad;
  }
}

TEST_F(ChooserTest, ConfirmRestartsInTheNewLanguageAndBackUndoesThePick) {
  Manager(0);
  // Set by hand here, in place of the settings pop-up that would normally record it.
  SettingManager::returnScene = "Menu";
  SelectLanguageSwitch* sw = Chooser();
  sw->ChooseLanguage(0);
  sw->Confirm();
  Frame();
  EXPECT_TRUE(loads.empty()) << "the language in use: nothing reloads";

  sw->ChooseLanguage(2);
  sw->Back();
  Frame();
  EXPECT_EQ(Stored("selectedLanguage"), 0) << "the pictures on show stay in agreement with the store";
  // Compares the whole list, so it also shows that the earlier Confirm never caused a late load.
  EXPECT_EQ(loads, (std::vector<std::string>{"Menu"}));

  // The old chooser belonged to the scene that Back has just left, so a new one is needed.
  sw = Chooser();
  sw->ChooseLanguage(2);
  sw->Confirm();
  Frame();
  EXPECT_EQ(Stored("selectedLanguage"), 2);
  EXPECT_EQ(loads.back(), "FirstScene");
  // The old manager must not outlive the restart, or its language would still be the one in use.
  EXPECT_EQ(LocalizationManager::instance, nullptr);
}

// returnScene is empty here because TearDown clears it after each test, so Back has no scene to
// return to.
TEST_F(ChooserTest, EscapeGoesBackAndWithoutAKnownSceneToTheFirstScene) {
  Manager(5);
  Chooser();
  // BeginFrame comes before the key change, so the press belongs to the frame that follows. The
  // release gets a frame of its own, and the two together may cause only one load.
  engine::Input::BeginFrame();
  engine::Input::KeyDown("Escape");
  Frame();
  engine::Input::BeginFrame();
  engine::Input::KeyUp("Escape");
  Frame();
  EXPECT_EQ(loads, (std::vector<std::string>{"FirstScene"}));
  // Nothing was picked, so going back leaves the stored language as it was.
  EXPECT_EQ(Stored("selectedLanguage"), 5);
}

}  // namespace
}  // namespace game
