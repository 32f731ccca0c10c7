// The three level maps in their own scenes: which spots open, where the
// marker walks from and to, and which level opens after the walk.
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/events.h"
#include "engine/platform/paths.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/global_value.h"
#include "game/frontend/level_progress.h"
#include "game/frontend/level_progress1.h"
#include "game/frontend/levels_map.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using engine::Object;
using engine::Prefs;

// Builds the real map scenes in a fresh game, steps them in frames of 1/60 s and checks which
// level scene each map asks for. A test writes the prefs first and then calls Open, because the
// map takes its locks and its walk from what is stored when the scene loads. Scene loads reach
// loads through the world's callback, so an empty list means the map has opened nothing yet. Times
// in the tests count from the end of Open, which has already run one frame.
class MapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    engine::Input::SetWindowSize({1280, 720});
    engine::Tween::Current();
    world.SetBuildScenes(engine::SceneLoader::ReadBuildList(engine::Paths::Asset("scenes/build.json")));
    // The maps are built from their files; a level they open is only noted.
    world.SetSceneBuilder([](engine::World& w, const engine::SceneInfo& s) {
      // The prefix includes the underscore, so "LevelProgress" and "LevelsMap" are built from
      // their files, while "Level_5" loads as an empty scene that still reaches onSceneLoaded.
      if (s.name.rfind("Level_", 0) != 0)
        engine::SceneLoader::BuildSceneFile(w, engine::Paths::Asset("scenes/" + s.name + ".json"), s.name);
    });
    world.onSceneLoaded = [this](const std::string& name, const char*) { loads.push_back(name); };
  }
  void TearDown() override { world.Clear(); }
  void Open(const std::string& scene) {
    world.LoadSceneNow(scene);
    // Drops the entry for the map scene itself, leaving loads to the levels the map opens.
    loads.clear();
    Frame();
  }
  void Frame() { world.Frame(1.0 / 60); }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.6 s runs 36 frames.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) Frame();
  }
  // Inactive objects must be found too, since an opened spot's Lock is switched off and is still
  // asked for its state.
  Object* Find(const std::string& path) { return world.FindIncludingInactive(path); }
  float X(const std::string& path) { return Find(path)->position().x; }

  engine::World world;
  std::vector<std::string> loads;
};

// With canSelectLevel off the map walks by itself. Opening it for level 5 raises maxLevelCompleted
// from 4 to 5; the marker is still at spot 4 after 0.15 s, stands on spot 5 at 2.15 s with nothing
// opened, and Level_5 has loaded by 2.75 s.
TEST_F(MapsTest, TheSixtySpotMapWalksOnAfterAWinAndOpensTheLevel) {
  const std::string c = "/MapCanvas/ScrollView/Content/";
  Prefs::SetInt("SelectedLevel", 5);
  Prefs::SetInt("maxLevelCompleted", 4);
  GlobalValue::canSelectLevel = false;
  Open("MissionManager_1");
  EXPECT_EQ(Prefs::GetInt("maxLevelCompleted", 0), 5);
  // The expected lock state is the comparison itself: false for spots 1 to 5, true for spot 6.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(Find(c + "LevelSpot_" + std::to_string(n) + "/Lock")->activeSelf(), n == 6) << n;
  Seconds(0.15);
  EXPECT_NEAR(X(c + "Marker"), X(c + "LevelSpot_4"), 5) << "the walk starts on the previous spot";
  EXPECT_FALSE(Find("/MapCanvas/ScrollView")->GetComponent<engine::ScrollRect>()->enabled()) << "no scrolling";
  Seconds(2.0);
  EXPECT_NEAR(X(c + "Marker"), X(c + "LevelSpot_5"), 5);
  EXPECT_TRUE(loads.empty());
  Seconds(0.6);
  EXPECT_EQ(loads, (std::vector<std::string>{"Level_5"}));
  EXPECT_EQ(GlobalValue::levelPlaying, 5);
}

TEST_F(MapsTest, InFreeChoiceOnlyUnlockedSpotsOpen) {
  Prefs::SetInt("SelectedLevel", 2);
  Open("MissionManager_1");
  auto* map = Find("/MapCanvas/ScrollView/Content")->GetComponent<LevelProgress1>();
  Seconds(1);
  EXPECT_TRUE(loads.empty()) << "free choice waits for a pick";
  // Spot 3 is still locked, so this tap sounds but loads nothing; the next one, on the open spot
  // 2, gives the single entry in loads.
  map->PlayLevelNumber(3);
  map->PlayLevelNumber(2);
  Frame();
  EXPECT_EQ(loads, (std::vector<std::string>{"Level_2"}));
  int clicks = 0;
  for (auto& e : engine::EventLog::All()) clicks += e["kind"] == "sfx" && e["clip"] == "map_button";
  EXPECT_EQ(clicks, 2) << "every tap sounds";
}

// The map opens what the home screen's world lists open: a level won opens the next
// one there at once, also when the player takes the map button instead of moving on
// (the map kept it locked), and the progress tools open all sixty.
TEST_F(MapsTest, FreeChoiceOpensWhatTheWorldListsOpen) {
  const std::string c = "/MapCanvas/ScrollView/Content/";
  // lastOpen is the highest spot expected to be open. World 2 counts on from spot 20, so its level
  // 3 is spot 20 + 3 = 23, and the largest int stored in all three worlds must still end at 60.
  struct Case {
    std::vector<std::pair<const char*, int>> stored;
    int lastOpen;
  } cases[] = {
      {{}, 1},
      {{{"World1HighestLevel", 2}}, 2},
      {{{"World1HighestLevel", 21}}, 21},
      {{{"World1HighestLevel", 21}, {"World2HighestLevel", 3}}, 23},
      {{{"World1HighestLevel", 2147483647}, {"World2HighestLevel", 2147483647}, {"World3HighestLevel", 2147483647}},
       60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lastOpen);
    // Clears the keys of the case before, which would otherwise keep more spots open than this
    // case stores.
    Prefs::DeleteAll();
    Prefs::SetInt("SelectedLevel", 1);
    for (auto& [key, value] : k.stored) Prefs::SetInt(key, value);
    GlobalValue::canSelectLevel = true;
    Open("MissionManager_1");
    EXPECT_FALSE(Find(c + "LevelSpot_" + std::to_string(k.lastOpen) + "/Lock")->activeSelf());
    // Spot 60 is the last one, so it has no locked neighbour to look at.
    if (k.lastOpen < 60) {
      EXPECT_TRUE(Find(c + "LevelSpot_" + std::to_string(k.lastOpen + 1) + "/Lock")->activeSelf());
    }
    auto* map = Find(c)->GetComponent<LevelProgress1>();
    map->PlayLevelNumber(k.lastOpen);
    Frame();
    EXPECT_EQ(loads, (std::vector<std::string>{"Level_" + std::to_string(k.lastOpen)}));
  }
}

// The strip shows twelve levels, three sets of four, and the selected level's set comes last once
// two sets fit before it. Level 14 is in the set 13 to 16, so first is 13 - 8 = 5, the target icon
// is 14 - 5 = 9 and the walk starts one icon earlier, at 8. Low levels keep first at 1, and
// neither icon goes below 0.
TEST_F(MapsTest, TheStripOfSetsShowsTheSetsAroundTheSelectedLevel) {
  struct Case {
    int selected, first, start, target;
  } cases[] = {{1, 1, 0, 0}, {5, 1, 3, 4}, {12, 1, 10, 11}, {13, 5, 7, 8}, {14, 5, 8, 9}, {16, 5, 10, 11}, {0, 1, 0, 0},
               {2147483647, 2147483637, 9, 10}};
  for (auto c : cases) {
    LevelProgress::Window w = LevelProgress::WindowFor(c.selected);
    EXPECT_EQ(w.first, c.first) << c.selected;
    EXPECT_EQ(w.startIcon, c.start) << c.selected;
    EXPECT_EQ(w.targetIcon, c.target) << c.selected;
  }
  const std::string s = "/StripCanvas/Viewport/Strip/";
  Prefs::SetInt("SelectedLevel", 14);
  Prefs::SetInt("TotalLevels", 60);
  Open("LevelProgress");
  // Icons are numbered from 1 through all three sets, while the window counts from 0: with first
  // at 5, Icon10 shows 5 + 9 = 14.
  auto label = [&](int set, int icon) {
    return Find(s + "Set" + std::to_string(set) + "/Icon" + std::to_string(icon) + "/Label")->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(label(1, 1), "05");
  EXPECT_EQ(label(3, 10), "14");
  EXPECT_EQ(label(3, 11), "");
  EXPECT_EQ(label(3, 12), "");
  EXPECT_FALSE(Find(s + "Set3/Icon10/Lock")->activeSelf());
  EXPECT_TRUE(Find(s + "Set3/Icon11/Lock")->activeSelf());
  // The marker stands 50 units at scale 720/1080, about 33, to the right of the icon's own
  // position. Window icon 8 is the object Icon9.
  EXPECT_NEAR(X(s + "Marker"), X(s + "Set3/Icon9") + 50 * 720.0f / 1080, 3) << "from icon 8";
  Seconds(2.05);
  EXPECT_NEAR(X(s + "Marker"), X(s + "Set3/Icon10") + 50 * 720.0f / 1080, 3) << "to icon 9";
  Seconds(0.6);
  EXPECT_EQ(loads, (std::vector<std::string>{"Level_14"}));

  // A stored number at the top of the int range numbers its neighbours without wrapping.
  Prefs::SetInt("SelectedLevel", 2147483647);
  // Here first is 2147483637, so Icon11 holds the largest int and Icon12 would be one past it; its
  // label stays empty. The level opened wraps round the 60 scenes: 2147483646 % 60 + 1 = 7.
  Open("LevelProgress");
  EXPECT_EQ(label(3, 11), "2147483647");
  EXPECT_EQ(label(3, 12), "");
  Seconds(2.7);
  EXPECT_EQ(loads, (std::vector<std::string>{"Level_7"}));

  // Past the last level scene the numbering starts again.
  Prefs::SetInt("SelectedLevel", 61);
  Open("LevelProgress");
  Seconds(2.7);
  EXPECT_EQ(loads, (std::vector<std::string>{"Level_1"}));

  // Erased progress stores no level at all: level 1 still shows open (it showed a lock).
  Prefs::DeleteAll();
  // With no number stored the strip looks and walks as for level 1, matching the window expected
  // for 0 above.
  Open("LevelProgress");
  EXPECT_EQ(label(1, 1), "01");
  EXPECT_FALSE(Find(s + "Set1/Icon1/Lock")->activeSelf());
  EXPECT_TRUE(Find(s + "Set1/Icon2/Lock")->activeSelf());
  Seconds(2.7);
  EXPECT_EQ(loads, (std::vector<std::string>{"Level_1"}));
}

TEST_F(MapsTest, TheTwentySpotMapPansOnceThenWalks) {
  const std::string m = "/TrailCanvas/Viewport/Map/";
  // A first visit pans before it walks, which puts 0.75 + 4 s ahead of the 2.6 s an ordinary walk
  // takes. Level 1 has no earlier spot to walk from and opens sooner, after 1.2 s. Level 21 lies
  // past the twenty spots and opens nothing.
  struct Case {
    int selected;
    bool firstVisit;
    double opensAfter;  // < 0: nothing opens
  } cases[] = {{5, false, 2.6}, {1, false, 0.1 + 0.5 + 0.6}, {3, true, 0.75 + 4 + 2 + 0.6}, {21, false, -1}};
  for (auto c : cases) {
    SCOPED_TRACE(c.selected);
    Prefs::DeleteAll();
    Prefs::SetInt("SelectedLevel", c.selected);
    // A missing firstTime key is what makes a visit the first; opening the map stores it, so the
    // pan is not repeated.
    if (!c.firstVisit) Prefs::SetInt("firstTime", 1);
    Open("LevelsMap");
    EXPECT_EQ(Prefs::GetInt("firstTime", 0), 1);
    Object* marker = Find(m + "Marker");
    if (c.opensAfter < 0) {
      EXPECT_EQ(marker->localScale().x, 0) << "hidden";
      EXPECT_NEAR(X(m + "Marker"), X(m + "LevelSpot_20"), 1);
      Seconds(10);
      EXPECT_TRUE(loads.empty());
      continue;
    }
    // Level 1 has no spot before it, and on a first visit the marker's starting place is not
    // checked.
    if (c.selected >= 2 && !c.firstVisit) {
      EXPECT_NEAR(X(m + "Marker"), X(m + "LevelSpot_" + std::to_string(c.selected - 1)), 1);
    }
    // Brackets the opening between 0.1 s before and 0.1 s after the expected time; by the first
    // check the marker must already have arrived.
    Seconds(c.opensAfter - 0.1);
    EXPECT_TRUE(loads.empty());
    EXPECT_NEAR(X(m + "Marker"), X(m + "LevelSpot_" + std::to_string(c.selected)), 1);
    Seconds(0.2);
    EXPECT_EQ(loads, (std::vector<std::string>{"Level_" + std::to_string(c.selected)}));
  }
}

}  // namespace
}  // namespace game
