// The level check on the shipped levels (all must pass) and on broken
// fixtures (each must be reported with its file and object), and the layout
// rules the sample levels keep.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/data/tiled.h"
#include "engine/data/tiled_check.h"
#include "engine/data/tiled_test_util.h"

namespace engine::tiled::test {
namespace {

using ::testing::HasSubstr;

// The catalogue is parsed once, on first use, and shared by every test here. A load that throws
// does so inside the test that asked for it and leaves the static unset, so the next caller tries
// again.
const ClassCatalog& Catalog() {
  static const ClassCatalog catalog = LoadClassCatalog(LevelDir() / "prefab_classes.json");
  return catalog;
}

// One line per problem, so a failed assertion shows what the check said and not just how many
// problems there were. An empty list gives an empty string.
std::string DescribeAll(const std::vector<Problem>& problems) {
  std::string s;
  for (const Problem& p : problems) s += Describe(p) + "\n";
  return s;
}

TEST(TiledCheck, EveryLevelPasses) {
  const auto levels = FilesIn(LevelDir(), ".tmj");
  // Without a lower bound, a wrong directory or an empty listing would let the loop below pass
  // having checked nothing.
  ASSERT_GE(levels.size(), 5u);
  for (const auto& path : levels) {
    const auto problems = CheckLevel(path, Catalog());
    EXPECT_TRUE(problems.empty()) << DescribeAll(problems);
  }
  // This map is the base of the broken fixtures, so it must come out with no problems itself;
  // otherwise the single problem expected of each fixture could not be put down to its defect.
  EXPECT_TRUE(CheckLevel(FixtureDir() / "check_valid.tmj", Catalog()).empty())
      << DescribeAll(CheckLevel(FixtureDir() / "check_valid.tmj", Catalog()));
}

// Each broken fixture is check_valid.tmj with one defect.
TEST(TiledCheck, BrokenLevelsAreReportedByFileAndObject) {
  // An objectId of 0 means the problem belongs to the map as a whole, such as a missing setting or
  // a wrong number of players. Each string in says must occur somewhere in the message, so wording
  // between them may change freely.
  struct Case {
    const char* file;
    int objectId;
    std::vector<std::string> says;
  };
  const std::vector<Case> cases = {
      {"unknown_class.tmj", 3, {"unknown class 'Coyn'"}},
      {"unknown_property.tmj", 4, {"class 'Enemy' has no property 'rnage'"}},
      {"mistyped_property.tmj", 4, {"property 'range' of class 'Enemy' is string, should be float"}},
      {"value_not_listed.tmj", 4, {"'sideways'", "should be one of horizontal, vertical"}},
      {"no_class.tmj", 3, {"no class"}},
      {"dangling_reference.tmj", 8, {"property 'monster'", "names object 99"}},
      {"wrong_target_class.tmj", 8, {"property 'monster'", "object 3 of class 'Coin'", "should name a MonsterFish"}},
      {"missing_setting.tmj", 0, {"the map needs property 'star3' (int)"}},
      {"mistyped_setting.tmj", 0, {"property 'world' of the map is string, should be int"}},
      {"two_players.tmj", 0, {"2 objects of class 'Player', a level needs 1"}},
      {"bad_gid.tmj", 3, {"field 'gid'", "99 matches no tileset"}},
      {"point_kill_zone.tmj", 6, {"class 'KillZone' is drawn as a point, should be a rectangle"}},
      {"out_of_range.tmj", 9, {"property 'speed' of class 'Lift' is 0, should be at least 0.1"}},
      {"floating_target.tmj", 4, {"class 'Enemy' spans y 3.02 to 3.74", "no straight shot from the ground"}},
  };
  // Collects the names the table covers, for the comparison with the directory after the loop.
  std::set<std::string> listed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    listed.insert(c.file);
    const auto path = FixtureDir() / "broken" / c.file;
    const auto problems = CheckLevel(path, Catalog());
    // Exactly one problem is wanted: a second would mean that one defect sets off several reports.
    // It is an ASSERT because problems[0] is read next, and it ends the whole test, so later
    // fixtures are not tried.
    ASSERT_EQ(problems.size(), 1u) << DescribeAll(problems);
    const Problem& p = problems[0];
    // The reported path is expected in normalized form with forward slashes, so the expectation is
    // put through the same conversion.
    EXPECT_EQ(p.file, path.lexically_normal().generic_string());
    EXPECT_EQ(p.objectId, c.objectId);
    for (const std::string& s : c.says) EXPECT_THAT(p.message, HasSubstr(s));
    const std::string line = Describe(p);
    EXPECT_THAT(line, HasSubstr(c.file));
    // Map-wide problems carry no object number, so the described line is searched for one only
    // when the id is not 0.
    if (c.objectId) {
      EXPECT_THAT(line, HasSubstr("object " + std::to_string(c.objectId)));
    }
  }
  // A fixture file added without a table entry would otherwise never be run, and nobody would
  // notice.
  for (const auto& path : FilesIn(FixtureDir() / "broken", ".tmj")) {
    EXPECT_TRUE(listed.count(path.filename().string())) << path << " has no expectation here";
  }
}

// check_valid.tmj's enemy (object 4, column 4, ground top at y 1: the band is 1.25 to 1.49)
// moved to height y with its kind and motion; a pit under it when asked.
TEST(TiledCheck, ShotBandHoldsEveryTargetByTheHeightsItPassesThrough) {
  // A target passes when the heights it covers meet the band. The flyer at 2.4 is reported as 2.08
  // to 2.72, which is 0.32 either way and wholly above 1.49; the same reach around 1.4 gives 1.08
  // to 1.72, which crosses the band. The sunk enemy fails from the other side, its top at 0.94
  // being under 1.25.
  struct Case {
    const char* what;
    double y;
    nlohmann::json props;
    bool pit;
    const char* refused;  // the span reported, or nullptr when it is fair
  } cases[] = {
      {"flyer at the bullet's height", 1.4, {{"kind", "grass_flyer"}}, false, nullptr},
      {"flyer always above", 2.4, {{"kind", "grass_flyer"}}, false, "spans y 2.08 to 2.72"},
      {"rider starting in the band", 1.3, {{"kind", "grass_rider"}}, false, nullptr},
      {"rider never down to it", 2.0, {{"kind", "grass_rider"}}, false, "spans y 1.71 to 3.89"},
      {"rider held still by the map", 2.0, {{"kind", "grass_rider"}, {"motionType", "stationary"}}, false,
       "spans y 1.71 to 2.39"},
      {"plain enemy rising from low", 1.2, {{"motionType", "vertical"}, {"range", 2.0}}, false, nullptr},
      {"faller over ground", 4.0, {{"kind", "grass_faller"}}, false, nullptr},
      {"faller over a pit", 4.0, {{"kind", "grass_faller"}}, true, "spans y 3.66 to 4.34"},
      {"walker on the ground", 2.0, {{"kind", "grass_walker"}}, false, nullptr},
      {"plain enemy sunk below it", 1.2, {{"motionType", "stationary"}}, false, "spans y 0.22 to 0.94"},
  };
  std::ifstream in(FixtureDir() / "check_valid.tmj");
  const nlohmann::json valid = nlohmann::json::parse(in);
  ScratchDir dir;
  // The edited map is written to the scratch directory, so its tileset has to lie beside it for a
  // relative reference to resolve.
  std::filesystem::copy_file(FixtureDir() / "tiny.tsj", dir.path / "tiny.tsj");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case edits its own copy, so a pit or a moved enemy does not carry over into the next
    // one.
    nlohmann::json map = valid;
    for (auto& layer : map["layers"]) {
      // Layer data runs row by row from the top, 12 cells to a row, so this is column 4 of row 5,
      // the bottom row under the enemy. GID 0 is an empty cell.
      if (layer["name"] == "Ground" && c.pit) layer["data"][5 * 12 + 4] = 0;
      if (!layer.contains("objects")) continue;
      for (auto& o : layer["objects"]) {
        if (o["id"] != 4) continue;
        // Tiled measures y downwards in pixels from the top of the map, here 6 tiles of 64 px. A
        // height of 1.4 becomes (6 - 1.4) * 64 = 294.4.
        o["y"] = (6 - c.y) * 64;
        // The fixture's own properties are dropped, so only those of the case decide how the enemy
        // moves.
        o["properties"] = nlohmann::json::array();
        // The table holds only strings and floating-point numbers, so whatever is not a string is
        // written as float. A case with an int or bool property would need its own type name here.
        for (auto& [name, value] : c.props.items())
          o["properties"].push_back({{"name", name}, {"type", value.is_string() ? "string" : "float"}, {"value", value}});
      }
    }
    const auto problems = CheckLevel(dir.Write("target.tmj", map.dump()), Catalog());
    // A fair target must give no problem of any kind, not merely none about the shot.
    if (!c.refused) {
      EXPECT_TRUE(problems.empty()) << DescribeAll(problems);
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << DescribeAll(problems);
    EXPECT_EQ(problems[0].objectId, 4);
    EXPECT_THAT(problems[0].message, HasSubstr(c.refused));
  }
}

TEST(TiledCheck, CatalogMistakesNameTheClass) {
  ScratchDir dir;
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {R"({"classes": [{"name": "Coin", "properties": [{"name": "v", "type": "number"}]}]})",
       "class 'Coin': property 'v': field 'type': unknown type 'number'"},
      {R"({"classes": [{"name": "Coin"}, {"name": "Coin"}]})", "class 'Coin': listed twice"},
      {R"({"classes": [{"name": "Coin", "properties": [{"name": "v", "type": "int", "default": 1.5}]}]})",
       "field 'default': not a int"},
      {R"({"classes": [{"name": "Coin", "min": -1}]})", "field 'min'"},
      {R"({"classes": [{"name": "Coin", "properties": [{"name": "v", "type": "string", "max": 2}]}]})",
       "property 'v': field 'max': only numbers have a range"},
      {R"({"classes": [{"name": "Coin", "shapes": ["square"]}]})", "field 'shapes': unknown shape \"square\""},
      {R"({"classes": )", "not valid JSON"},
  };
  for (const Case& c : cases) {
    const auto file = dir.Write("classes.json", c.text);
    try {
      LoadClassCatalog(file);
      // Reached only when the load returned normally, which means the mistake went unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const Error& e) {
      // The message has to lead to the file as well as to the entry inside it.
      EXPECT_THAT(e.what(), HasSubstr(file.generic_string()));
      EXPECT_THAT(e.what(), HasSubstr(c.says));
    }
  }
}

// The human list in the levels' README keeps up with the catalogue.
TEST(TiledCheck, ReadmeListsEveryClass) {
  std::ifstream in(LevelDir() / "README.md");
  // The extra parentheses keep this from being parsed as a function declaration. A README that
  // cannot be opened reads as an empty string, and the searches below then fail.
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The name is looked for as a whole table cell, backticks and bars included, so a mention in
  // prose or inside a longer name does not count.
  for (const ClassSpec& c : Catalog().classes) EXPECT_THAT(readme, HasSubstr("| `" + c.name + "` |"));
  for (const PropertySpec& p : Catalog().mapProperties) EXPECT_THAT(readme, HasSubstr("| `" + p.name + "` |"));
}

// Gathers matches from all object layers in file order. The pointers lead into the map, so they
// hold only while it lives and its layers stay unchanged.
std::vector<const Object*> OfClass(const Map& map, const std::string& cls) {
  std::vector<const Object*> out;
  for (const ObjectLayer& l : map.objectLayers) {
    for (const Object& o : l.objects) {
      if (o.className == cls) out.push_back(&o);
    }
  }
  return out;
}

// What the game relies on in every sample level of world 1 (README.md).
TEST(TiledCheck, SampleLevelsKeepTheLayoutRules) {
  for (int n = 1; n <= 5; ++n) {
    const std::string name = "Level_" + std::to_string(n) + ".tmj";
    SCOPED_TRACE(name);
    const Map map = LoadMap(LevelDir() / name);
    EXPECT_GE(map.width, 150);
    EXPECT_LE(map.width, 300);
    EXPECT_EQ(map.height, 20);
    EXPECT_EQ(map.properties.GetInt("world"), 1);
    EXPECT_EQ(map.properties.GetInt("levelNumber"), n);
    // The fallback is true so that a level lacking the property fails instead of passing by
    // default.
    EXPECT_FALSE(map.properties.GetBool("isFinishWorld", true));
    EXPECT_EQ(map.properties.GetString("theme"), "grass");
    const auto s1 = map.properties.GetInt("star1"), s2 = map.properties.GetInt("star2"),
               s3 = map.properties.GetInt("star3");
    EXPECT_TRUE(0 < s1 && s1 < s2 && s2 < s3) << s1 << " " << s2 << " " << s3;
    // Three stars must be reachable from the coins alone (10 score each).
    EXPECT_LE(s3, static_cast<std::int64_t>(OfClass(map, "Coin").size()) * 10);
    ASSERT_EQ(map.tilesets.size(), 1u);
    EXPECT_THAT(map.tilesets[0].file, ::testing::EndsWith("assets/levels/tilesets/grass.tsj"));

    // at(0) throws when the level has no such object, which fails the test cleanly where indexing
    // would read past the end.
    const Object& player = *OfClass(map, "Player").at(0);
    const auto checkpoints = OfClass(map, "Checkpoint");
    ASSERT_EQ(checkpoints.size(), 1u);
    const Object& castles = *OfClass(map, "CastleRow").at(0);
    const Object& finish = *OfClass(map, "FinishPoint").at(0);
    // From here the order along x is checked: player, checkpoint, castles, with the finish inside
    // the width of the castle row.
    EXPECT_LT(Center(player).x, Center(*checkpoints[0]).x);
    EXPECT_LT(Center(*checkpoints[0]).x, castles.position.x);
    EXPECT_GE(finish.position.x, castles.position.x);
    EXPECT_LE(finish.position.x, castles.position.x + castles.width);
    // Room past the finish for the widest screens' half view.
    EXPECT_GE(map.width - finish.position.x, 11.f);
    for (const Object* kill : OfClass(map, "KillZone")) {
      EXPECT_LT(kill->position.y, 0.f);  // top edge below the map
      // The zone must span the full width of the map, so a fall at any column ends in it.
      EXPECT_LE(kill->position.x, 0.f);
      EXPECT_GE(kill->position.x + kill->width, static_cast<float>(map.width));
    }
    for (const ObjectLayer& l : map.objectLayers) {
      for (const Object& o : l.objects) {
        // Kill zones may start up to 10 units left of the map; everything else starts within it.
        EXPECT_GE(o.position.x, o.className == "KillZone" ? -10.f : 0.f) << o.id;
        EXPECT_LE(o.position.x, static_cast<float>(map.width)) << o.id;
      }
    }
  }
}

}  // namespace
}  // namespace engine::tiled::test
