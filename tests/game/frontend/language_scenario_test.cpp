// Languages and settings through the game binary, as a player meets them: the device
// language on the first start, the chooser's confirm restarting the game with every picture
// of the level canvas in the new language, and the sound and music switches.
#include "support/run_game.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

// The localised pictures of the level canvas, with their keys: those a run to the first pit
// shows (the level-complete panel and the skip button localise the same way when shown).
const std::vector<std::pair<std::string, std::string>> kCanvasPictures = {
    {"/LevelCanvas/MainScreen/Title", "MS_Title"},
    {"/LevelCanvas/MainScreen/JumpHint", "MS_Jump"},
    {"/LevelCanvas/MainScreen/ShootHint", "MS_Shoot"},
    {"/LevelCanvas/GameOver/Panel/Title", "LevelCrashed_Title"},
    {"/LevelCanvas/GameOver/Panel/DoubleScoreButton/Label", "collect_2x"},
    {"/LevelCanvas/GameOver/Panel/ReplayButton/Label", "collect"},
    {"/LevelCanvas/GamePause/Panel/Title", "Pause_Title"},
    {"/LevelCanvas/SettingAlert/Panel/Title", "Settings_Title"},
};

std::string Watches() {
  std::string w;
  for (auto& [path, key] : kCanvasPictures) w += " --watch " + path;
  return w + " --watch /LevelCanvas/Controller/Controller/JumpButton";
}

// Runs the game with a device language, SDL reading it from the environment.
testsupport::RunResult Start(const std::string& lang, const std::string& args) {
  return RunGame(args, "-u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" + lang);
}

// A run from the start overlay through pause and settings into the first pit, so each panel
// has been shown (pictures are put in when a panel is shown), then the report.
std::string ShowPanels(const std::string& report, double t0) {
  auto at = [&](double dt) { return std::to_string(t0 + dt) + " "; };
  return at(0) + "key Up down\n" + at(0.05) + "key Up up\n" + at(0.3) + "key Escape down\n" + at(0.35) +
         "key Escape up\n" + at(0.6) + "click SettingsButton\n" + at(0.8) + "click CloseButton\n" + at(1.0) +
         "click ResumeButton\n" + at(6.5) + "report " + report + "\n";
}

TEST(LanguageScenario, TheDeviceLanguageDecidesOnlyTheFirstStart) {
  struct Case {
    std::string lang;
    bool stored;
    std::string pictures;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", true, "Dutch"},
      {"nl_NL.UTF-8", false, "English"},
      {"ko_KR.UTF-8", false, "English"},
  };
  for (const Case& c : cases) {
    TempDir dir("lang_first_" + c.lang.substr(0, 2));
    std::string report = dir / "r.json";
    auto s = dir.Write("s.txt", ShowPanels(report, 2.5));
    auto r = Start(c.lang, "--headless --seconds 9.2 --data-dir " + (dir / "data") + " --script " + s + Watches());
    ASSERT_EQ(r.status, 0) << r.output;
    auto j = ReadJson(report);
    ASSERT_EQ(j["scene"], "Level_1") << c.lang;
    EXPECT_EQ(j["store"]["firstTimeFlagLang"], 1) << c.lang;
    if (c.stored) EXPECT_EQ(j["store"]["selectedLanguage"], 4) << c.lang;
    else EXPECT_FALSE(j["store"].contains("selectedLanguage")) << c.lang;
    for (auto& [path, key] : kCanvasPictures)
      EXPECT_EQ(j["watch"][path]["sprite"], "i18n/" + c.pictures + "/" + key) << c.lang << " " << path;

    // A later start on a device in another language changes nothing.
    auto again = Start("ja_JP.UTF-8", "--headless --seconds 9.2 --data-dir " + (dir / "data") + " --script " + s +
                                          Watches());
    ASSERT_EQ(again.status, 0) << again.output;
    auto k = ReadJson(report);
    for (const char* key : {"selectedLanguage", "firstTimeFlagLang"})
      EXPECT_EQ(k["store"].value(key, -1), j["store"].value(key, -1)) << c.lang << " " << key;
    EXPECT_EQ(k["watch"]["/LevelCanvas/GamePause/Panel/Title"]["sprite"], "i18n/" + c.pictures + "/Pause_Title");
  }
}

TEST(LanguageScenario, ConfirmingJapaneseRestartsWithEveryPictureInJapanese) {
  TempDir dir("lang_confirm");
  const std::string before = dir / "before.json", after = dir / "after.json";
  std::string script = "2.3 key Up down\n2.35 key Up up\n2.5 key Escape down\n2.55 key Escape up\n"
                       "2.8 click SettingsButton\n3.0 click LanguageButton\n"
                       // The language in use, confirmed: nothing stored, nothing reloaded.
                       "3.3 click Language_English\n3.4 click ConfirmButton\n3.6 report " + before + "\n"
                       "3.8 click Language_Japanese\n3.9 click ConfirmButton\n" +
                       ShowPanels(after, 6.5);
  auto s = dir.Write("s.txt", script);
  auto r = Start("en_GB.UTF-8", "--headless --seconds 13.2 --data-dir " + (dir / "data") + " --script " + s + Watches());
  ASSERT_EQ(r.status, 0) << r.output;
  auto b = ReadJson(before), a = ReadJson(after);
  EXPECT_EQ(b["scene"], "Languages");
  EXPECT_EQ(b["store"]["selectedLanguage"], 0);
  int firstScenes = 0;
  for (auto& e : b["events"]) firstScenes += e["kind"] == "scene" && e["name"] == "FirstScene";
  EXPECT_EQ(firstScenes, 1) << "confirming the language in use does not restart";

  EXPECT_EQ(a["scene"], "Level_1");
  EXPECT_EQ(a["store"]["selectedLanguage"], 6);
  std::vector<std::string> scenes;
  for (auto& e : a["events"])
    if (e["kind"] == "scene" && e["how"] != "additive") scenes.push_back(e["name"].get<std::string>() + "/" +
                                                                          e["how"].get<std::string>());
  EXPECT_EQ(scenes, (std::vector<std::string>{"FirstScene/name", "Level_1/name", "Languages/name",
                                              "FirstScene/index", "Level_1/name"}));
  for (auto& [path, key] : kCanvasPictures) EXPECT_EQ(a["watch"][path]["sprite"], "i18n/Japanese/" + key) << path;
  EXPECT_EQ(a["watch"]["/LevelCanvas/Controller/Controller/JumpButton"]["sprite"], "i18n/Japanese/MS_JumpButton");
  for (auto& e : a["events"]) EXPECT_NE(e["kind"], "error") << e.dump();
}

// The home scene opened first holds its own manager: the stored language shows, and the
// chooser's back button returns home with nothing changed.
TEST(LanguageScenario, HomeOpenedFirstShowsTheStoredLanguageAndTheChooserComesBack) {
  TempDir dir("lang_home");
  const std::string data = dir / "data";
  ASSERT_EQ(RunGame("prefs set firstTimeFlagLang 1 --data-dir " + data).status, 0);
  ASSERT_EQ(RunGame("prefs set selectedLanguage 1 --data-dir " + data).status, 0);
  const std::string report = dir / "r.json";
  auto s = dir.Write("s.txt", "0.5 click SettingsButton\n0.7 click LanguageButton\n1.0 click Language_Chinese\n"
                              "1.1 click BackButton\n1.5 report " + report + "\n");
  const std::string play = "/HomeCanvas/MainMenu/PlayButton/Label";
  auto r = RunGame("--headless --seconds 1.6 --scene Menu --data-dir " + data + " --script " + s + " --watch " + play);
  ASSERT_EQ(r.status, 0) << r.output;
  auto j = ReadJson(report);
  EXPECT_EQ(j["scene"], "Menu");
  EXPECT_EQ(j["store"]["selectedLanguage"], 1);
  EXPECT_EQ(j["watch"][play]["sprite"], "i18n/Arabic/Spare_16");
}

TEST(LanguageScenario, SwitchedOffSoundAndMusicStaySilentThroughTheRun) {
  TempDir dir("lang_sound");
  const std::string report = dir / "r.json";
  std::string script = "0.3 key Up down\n0.35 key Up up\n0.5 key Escape down\n0.55 key Escape up\n"
                       "0.8 click SettingsButton\n1.0 click SoundButton\n1.1 click MusicButton\n"
                       "1.2 click CloseButton\n1.4 click ResumeButton\n"
                       "1.6 key Up down\n1.7 key Up up\n2.4 key Up down\n2.5 key Up up\n"
                       "2.8 key Right down\n2.9 key Right up\n"
                       "3.5 key Space down\n3.6 key Space up\n"  // the level again, with a new sound manager
                       "4.0 key Up down\n4.1 key Up up\n5 report " + report + "\n";
  auto s = dir.Write("s.txt", script);
  auto r = RunGame("--headless --seconds 5.5 --scene Level_1 --data-dir " + (dir / "data") + " --script " + s);
  ASSERT_EQ(r.status, 0) << r.output;
  auto j = ReadJson(report);
  EXPECT_EQ(j["store"]["sound"], 1);
  EXPECT_EQ(j["store"]["music"], 1);
  int sfx = 0, music = 0;
  for (auto& e : j["events"]) {
    if (e["t"].get<double>() < 1.05) continue;
    const bool effect = e["kind"] == "sfx", track = e["kind"] == "music" && e["t"].get<double>() > 1.15;
    if (effect || track) {
      EXPECT_EQ(e["volume"], 0.0) << e.dump();
    }
    sfx += effect;
    music += track;
  }
  EXPECT_GT(sfx, 0) << "the run played effects (silently)";
  EXPECT_GT(music, 0) << "the restarted level started a track (silently)";
}

}  // namespace
