// Loading Tiled maps: unit conversion, object origins, templates, groups,
// tile flips, and errors that say where the file is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include "engine/data/tiled.h"
#include "engine/data/tiled_test_util.h"

namespace engine::tiled::test {
namespace {

using ::testing::HasSubstr;
using nlohmann::json;

// Searches all object layers and throws when the id is absent, so callers can use the result
// without a null check and a missing object fails just the test that wanted it. The reference
// lasts as long as the map.
const Object& ById(const Map& map, int id) {
  for (const ObjectLayer& l : map.objectLayers) {
    for (const Object& o : l.objects) {
      if (o.id == id) return o;
    }
  }
  throw std::runtime_error("no object " + std::to_string(id));
}

// The map is loaded once for the suite and shared by its tests, which must therefore only read it;
// a change in one would show in those that run later.
class TiledFixtureMap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { map = new Map(LoadMap(FixtureDir() / "objects.tmj")); }
  static void TearDownTestSuite() { delete map; }
  static Map* map;
};
// A static member that is not inline needs this definition outside the class.
Map* TiledFixtureMap::map = nullptr;

TEST(TiledGid, FlipBitsSplitOffAndHexBitDropped) {
  // The top three bits of a raw GID are the horizontal, vertical and diagonal flips, in that order
  // from the highest, and the fourth is used only by hexagonal maps. 0xF0000001 has all four set:
  // the flips come out true, the fourth vanishes, and 1 is left as the tile number.
  struct Case {
    std::uint32_t raw;
    TileRef want;
  } cases[] = {
      {0, {0, false, false, false}},
      {7, {7, false, false, false}},
      {0x80000007u, {7, true, false, false}},
      {0x40000007u, {7, false, true, false}},
      {0x20000007u, {7, false, false, true}},
      {0x10000007u, {7, false, false, false}},
      {0xF0000001u, {1, true, true, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeGid(c.raw), c.want) << std::hex << c.raw;
}

TEST_F(TiledFixtureMap, MapBottomIsYZeroAndOneTileIsOneUnit) {
  EXPECT_EQ(map->width, 10);
  EXPECT_EQ(map->height, 5);
  EXPECT_FLOAT_EQ(map->pixelsPerUnit, 64);
  const TileLayer& ground = *map->FindTileLayer("Ground");
  // Rows count from the top and y from the bottom, so the origin of a cell is height - 1 - row.
  // With 5 rows, row 4 lies at y 0 and row 0 at y 4.
  EXPECT_TRUE(Near(map->CellOrigin(ground, 0, 4), {0, 0}));  // bottom row
  EXPECT_TRUE(Near(map->CellOrigin(ground, 2, 0), {2, 4}));  // top row
}

TEST_F(TiledFixtureMap, ObjectOriginsFollowTiledRules) {
  // Rectangle: origin top-left, extends down (-y) in the world.
  const Object& box = ById(*map, 1);
  EXPECT_EQ(box.shape, Shape::Rectangle);
  EXPECT_TRUE(Near(box.position, {1, 3}));
  EXPECT_FLOAT_EQ(box.width, 2);
  EXPECT_FLOAT_EQ(box.height, 1);
  // Half the size right and down from the top-left corner: 1 + 2/2 = 2 and 3 - 1/2 = 2.5.
  EXPECT_TRUE(Near(Center(box), {2, 2.5f}));

  // Tile object: origin bottom-left, extends up.
  const Object& tile = ById(*map, 2);
  EXPECT_EQ(tile.shape, Shape::Tile);
  EXPECT_TRUE(Near(tile.position, {3, 0}));
  // Here half the height is added, not subtracted, because the origin is the bottom-left corner: 0
  // + 0.5.
  EXPECT_TRUE(Near(Center(tile), {3.5f, 0.5f}));
  EXPECT_EQ(tile.tile, (TileRef{5, true, false, false}));

  // 90 degrees clockwise in Tiled turns about the top-left corner; in the
  // y-up world that is -90.
  const Object& turned = ById(*map, 3);
  EXPECT_FLOAT_EQ(turned.rotation, -90);
  EXPECT_TRUE(Near(turned.position, {5, 4}));
  // The box is 2 by 1, so unturned its centre lies at (1, -0.5) from the corner. Turning by -90
  // maps (x, y) to (y, -x), which gives (-0.5, -1) and, from (5, 4), the point (4.5, 3).
  EXPECT_TRUE(Near(Center(turned), {4.5f, 3}));
  EXPECT_TRUE(Near(ToWorld(turned, {2, 0}), {5, 2}));  // the far end of the top edge now points down

  EXPECT_EQ(ById(*map, 4).shape, Shape::Point);
  EXPECT_TRUE(Near(ById(*map, 4).position, {1.5f, 4.5f}));
  EXPECT_EQ(ById(*map, 5).shape, Shape::Ellipse);
  EXPECT_TRUE(Near(Center(ById(*map, 5)), {0.5f, 4.5f}));
}

TEST_F(TiledFixtureMap, PolygonsFlipYAndStayCounterClockwise) {
  // Written as (0,0) (64,-64) (64,0) in Tiled pixels: after the y flip that
  // runs clockwise, so the loader reverses it.
  const Object& poly = ById(*map, 6);
  EXPECT_EQ(poly.shape, Shape::Polygon);
  EXPECT_TRUE(Near(poly.position, {7, 1}));
  // Divided by 64 and flipped, the points are (0,0) (1,1) (1,0), whose signed area is negative, so
  // the expected list is the same corners backwards. They stay relative to the object's position:
  // (1,1) is (8,2) in the world.
  EXPECT_TRUE(SamePoints(poly.points, {{1, 0}, {1, 1}, {0, 0}}));
  // A polyline has no winding; its order is the path's.
  const Object& line = ById(*map, 7);
  EXPECT_EQ(line.shape, Shape::Polyline);
  // Reversing this one as well would make anything that follows the path run from its end to its
  // start.
  EXPECT_TRUE(SamePoints(line.points, {{0, 0}, {1, 0}, {2, 1}}));
}

TEST_F(TiledFixtureMap, TemplatesMergeWithInstanceOverrides) {
  const Object& coin = ById(*map, 8);
  EXPECT_EQ(coin.className, "Coin");
  EXPECT_EQ(coin.name, "coin");
  EXPECT_TRUE(Near(coin.position, {2, 2}));
  EXPECT_FLOAT_EQ(coin.width, 0.5f);
  EXPECT_EQ(coin.properties.GetInt("value"), 5);       // the instance's
  // The fallback is true, so false can only have come from the template.
  EXPECT_FALSE(coin.properties.GetBool("flying", true));  // the template's
  EXPECT_THAT(coin.templateFile, HasSubstr("fixtures/levels/coin.tj"));

  // The crate template counts its tile in its own tileset (firstgid 1); the
  // map holds that tileset from gid 5.
  const Object& crate = ById(*map, 9);
  EXPECT_EQ(crate.shape, Shape::Tile);
  EXPECT_EQ(crate.className, "Obstacle");
  // The template's tile is the first of its own tileset, GID 1. Taking off that tileset's firstgid
  // and adding the map's gives 1 - 1 + 5 = 5.
  EXPECT_EQ(crate.tile.gid, 5u);
  EXPECT_TRUE(Near(crate.position, {4, 0}));
}

TEST_F(TiledFixtureMap, TypedProperties) {
  const Properties& p = ById(*map, 10).properties;
  EXPECT_TRUE(p.GetBool("b"));
  // Tiled writes colours with alpha first, while Color holds it last.
  EXPECT_EQ(p.GetColor("c"), (Color{255, 0, 0, 0x80}));
  EXPECT_DOUBLE_EQ(p.GetFloat("f"), 2.5);
  EXPECT_DOUBLE_EQ(p.GetFloat("i"), 3);  // an int reads as a float too
  EXPECT_EQ(p.GetInt("i"), 3);
  // An object property holds the id of another object in the map, not a pointer to it.
  EXPECT_EQ(p.GetObject("o"), 1);
  EXPECT_EQ(p.GetString("s"), "hi");
  // File properties are resolved against the directory of the map, so they do not depend on where
  // the program runs.
  EXPECT_EQ(p.GetString("file"), (FixtureDir() / "art/x.png").lexically_normal().generic_string());
  // The fallback covers only an absent property. One that is present with another type throws, as
  // the next line checks, so a mistyped value is not hidden by a default.
  EXPECT_EQ(p.GetInt("absent", 42), 42);
  EXPECT_THROW(p.GetInt("s"), Error);
  EXPECT_EQ(map->properties.GetString("title"), "fixture");
}

TEST_F(TiledFixtureMap, GroupsFlattenWithOffsetsVisibilityAndOpacity) {
  // Group: offset (64, -64) px; Inner: (32, 0) px.
  const ObjectLayer& inner = *map->FindObjectLayer("Inner");
  EXPECT_EQ(inner.path, "Group/Inner");
  // Offsets of nested layers add up: 64 + 32 = 96 px is 1.5 units to the right, and -64 px in
  // Tiled is one unit up.
  EXPECT_TRUE(Near(inner.offset, {1.5f, 1}));
  EXPECT_FLOAT_EQ(inner.opacity, 0.5f);
  EXPECT_TRUE(Near(ById(*map, 11).position, {1.5f, 1}));

  const TileLayer& hidden = *map->FindTileLayer("HiddenTiles");
  EXPECT_EQ(hidden.path, "Group/Hidden/HiddenTiles");
  EXPECT_FALSE(hidden.visible);
  // Cell (0, 0) lies at (0, 4) in a map 5 rows high, and the outer group's offset moves it by (1,
  // 1).
  EXPECT_TRUE(Near(map->CellOrigin(hidden, 0, 0), {1, 5}));
}

TEST_F(TiledFixtureMap, TileLayersCsvAndBase64AgreeAndKeepFlips) {
  const TileLayer& ground = *map->FindTileLayer("Ground");
  // These are the raw numbers, flip bits included, so both encodings must decode to identical
  // 32-bit values.
  EXPECT_EQ(map->FindTileLayer("Base64")->gids, ground.gids);
  // At takes the column first and then the row counted from the top, so row 4 is the bottom one.
  // The next three cells hold the same tile with one flip each.
  EXPECT_EQ(ground.At(1, 4), (TileRef{2, false, false, false}));
  EXPECT_EQ(ground.At(2, 4), (TileRef{2, true, false, false}));
  EXPECT_EQ(ground.At(3, 4), (TileRef{2, false, true, false}));
  EXPECT_EQ(ground.At(4, 4), (TileRef{2, false, false, true}));
  EXPECT_EQ(ground.At(6, 4), (TileRef{1, false, false, false}));

  ASSERT_EQ(map->tilesets.size(), 2u);
  EXPECT_EQ(map->tilesets[0].name, "inline");
  EXPECT_EQ(map->tilesets[1].firstGid, 5);
  // Asserted before the tile is used below; GID 5 is the first tile of the second tileset.
  ASSERT_NE(map->FindTile(5), nullptr);
  EXPECT_EQ(map->FindTile(5)->properties.GetString("name"), "box");
  EXPECT_EQ(map->FindTile(7)->collision.size(), 0u);
  // A GID past the last tileset belongs to none, and the lookup answers with null.
  EXPECT_EQ(map->FindTileset(9), nullptr);
}

// Tiled 1.9 and later write "class" where 1.8 writes "type"; both name the prefab.
TEST(TiledMap, ClassOrTypeNamesTheClass) {
  ScratchDir dir;
  // Lists are spelled json::array because nlohmann::json turns a braced list whose elements are
  // all string-led pairs into an object. No cell or object uses a tile, so the map needs no
  // tilesets.
  json m = {{"orientation", "orthogonal"}, {"width", 2}, {"height", 2}, {"tilewidth", 64}, {"tileheight", 64},
            {"class", "Level"},
            {"layers", json::array({{{"type", "objectgroup"}, {"id", 1}, {"name", "Objects"},
                                     {"objects", json::array({{{"id", 1}, {"class", "Coin"}, {"x", 0}, {"y", 0}},
                                                              {{"id", 2}, {"type", "Fruit"}, {"x", 0}, {"y", 0}}})}}})}};
  Map map = LoadMap(dir.Write("m.tmj", m.dump()));
  EXPECT_EQ(ById(map, 1).className, "Coin");
  EXPECT_EQ(ById(map, 2).className, "Fruit");
}

TEST(TiledTileset, LevelTilesetsMatchTheArtTable) {
  // A missing or broken art table makes the parse throw, which fails the test.
  const json art = json::parse(std::ifstream(std::filesystem::path(CD_ASSET_DIR) / "art" / "tiles.json"));
  for (const std::string theme : {"grass", "desert", "snow"}) {
    SCOPED_TRACE(theme);
    const Tileset ts = LoadTileset(LevelDir() / "tilesets" / (theme + ".tsj"));
    EXPECT_EQ(ts.name, theme);
    EXPECT_EQ(ts.tileWidth, art["tileSize"].get<int>());
    EXPECT_EQ(ts.columns, art["columns"].get<int>());
    // An image of 512 by 192 with 64 px tiles has 8 columns and 3 rows, the same for each theme.
    EXPECT_EQ(ts.imageWidth, 512);
    EXPECT_EQ(ts.imageHeight, 192);
    EXPECT_THAT(ts.image, ::testing::EndsWith("build/gen/art/tiles_" + theme + ".png"));
    // Tile ids start at 0 and run along the rows: 9 / 8 = 1 and 9 % 8 = 1, so the rectangle starts
    // at 64, 64.
    EXPECT_EQ(ts.ImageRect(9), (std::array<int, 4>{64, 64, 64, 64}));  // second row, second column
    for (const json& t : art["tiles"]) {
      const Tile* tile = ts.FindTile(t["id"].get<int>());
      ASSERT_NE(tile, nullptr) << t.dump();
      EXPECT_EQ(tile->properties.GetString("name"), t["name"].get<std::string>());
      const json& c = t["collision"];
      // In the art table collision is null for a tile without any, the word box for a full tile,
      // or else a list of polygon corners.
      if (c.is_null()) {
        EXPECT_TRUE(tile->collision.empty()) << t.dump();
        continue;
      }
      ASSERT_EQ(tile->collision.size(), 1u) << t.dump();
      const Object& shape = tile->collision[0];
      if (c == "box") {
        EXPECT_EQ(shape.shape, Shape::Rectangle);
        // Tile shapes use the tile's bottom-left corner as origin, so the top-left corner of a
        // full box is at y 1.
        EXPECT_TRUE(Near(shape.position, {0, 1}));  // top-left of the tile
        EXPECT_FLOAT_EQ(shape.width, 1);
        EXPECT_FLOAT_EQ(shape.height, 1);
        continue;
      }
      // The art table lists polygons in tile units, y up; compare the corners
      // as a set, since the loader makes them counter-clockwise.
      ASSERT_EQ(shape.shape, Shape::Polygon);
      std::vector<Vec2> got, want;
      // Polygon points are relative to the shape's position, so they are moved into the tile's
      // frame before being compared with the table.
      for (const Vec2& p : shape.points) got.push_back(ToWorld(shape, p));
      for (const json& p : c) want.push_back({p[0].get<float>(), p[1].get<float>()});
      // Equal counts matter because the search below only shows that each wanted corner is
      // present, not that there are no others.
      ASSERT_EQ(got.size(), want.size()) << t.dump();
      for (const Vec2& w : want) {
        EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](Vec2 g) { return Near(g, w); })) << t.dump();
      }
    }
  }
}

// One defect at a time in an otherwise valid map; the error names the file,
// where in it, and the field.
TEST(TiledMap, MalformedMapsNameFileAndField) {
  // The smallest map that uses each part the cases spoil. The tileset has two tiles, so GIDs 1 and
  // 2 are valid and anything above is not.
  const json good = {
      {"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false}, {"width", 2}, {"height", 2},
      {"tilewidth", 64}, {"tileheight", 64},
      {"tilesets", json::array({{{"firstgid", 1}, {"name", "t"}, {"tilewidth", 64}, {"tileheight", 64},
                                 {"tilecount", 2}, {"columns", 2}, {"image", "t.png"}}})},
      {"layers", json::array({{{"type", "tilelayer"}, {"id", 1}, {"name", "Ground"}, {"width", 2}, {"height", 2},
                               {"data", {0, 0, 1, 2}}},
                              {{"type", "objectgroup"}, {"id", 2}, {"name", "Objects"},
                               {"objects", json::array({{{"id", 7}, {"type", "Coin"}, {"x", 10}, {"y", 20}}})}}})}};
  // spoil changes a copy of the valid map. objectId is 0 when the defect lies outside any object,
  // even if it is inside a layer.
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    std::vector<std::string> says;
    int objectId;
  };
  // In the case of the GID beyond every tileset, index 3 of a layer 2 cells wide is column 3 % 2 =
  // 1 and row 3 / 2 = 1, which is how the message names the cell.
  const std::vector<Case> cases = {
      {"missing width", [](json& m) { m.erase("width"); }, {"field 'width'", "missing"}, 0},
      {"isometric", [](json& m) { m["orientation"] = "isometric"; }, {"field 'orientation'", "orthogonal only"}, 0},
      {"infinite", [](json& m) { m["infinite"] = true; }, {"field 'infinite'"}, 0},
      {"non-square tiles", [](json& m) { m["tileheight"] = 32; }, {"field 'tileheight'", "square"}, 0},
      {"layers not a list", [](json& m) { m["layers"] = json::object(); }, {"field 'layers'", "expected an array"}, 0},
      {"unknown layer type", [](json& m) { m["layers"][0]["type"] = "weird"; }, {"layer 'Ground' (id 1)", "weird"}, 0},
      {"data of the wrong type", [](json& m) { m["layers"][0]["data"] = "abc"; },
       {"layer 'Ground' (id 1)", "field 'data'", "expected an array"}, 0},
      {"data too short", [](json& m) { m["layers"][0]["data"] = {0, 0, 0}; }, {"layer 'Ground'", "3 tiles for a 2x2"}, 0},
      {"GID beyond every tileset", [](json& m) { m["layers"][0]["data"][3] = 9; },
       {"layer 'Ground'", "tile 9 at column 1, row 1 matches no tileset"}, 0},
      {"compressed data",
       [](json& m) {
         // Compression applies only to Base64 data, so the encoding is set along with it.
         m["layers"][0]["encoding"] = "base64";
         m["layers"][0]["compression"] = "zlib";
         m["layers"][0]["data"] = "eJw=";
       },
       {"layer 'Ground'", "field 'compression'", "'zlib' compressed tile data is not supported"}, 0},
      {"bad base64", [](json& m) { m["layers"][0]["encoding"] = "base64"; m["layers"][0]["data"] = "@@"; },
       {"layer 'Ground'", "bad Base64"}, 0},
      {"object x as text", [](json& m) { m["layers"][1]["objects"][0]["x"] = "10"; },
       {"layer 'Objects' (id 2): object 7", "field 'x'", "expected a number, found string"}, 7},
      {"object without y", [](json& m) { m["layers"][1]["objects"][0].erase("y"); }, {"object 7", "field 'y'", "missing"}, 7},
      {"tile object of no tileset", [](json& m) { m["layers"][1]["objects"][0]["gid"] = 42; },
       {"object 7", "field 'gid'", "42 matches no tileset"}, 7},
      {"property of the wrong type",
       [](json& m) {
         // The outer braces make the list and the inner ones its single property, each inner pair
         // being one field.
         m["layers"][1]["objects"][0]["properties"] = {{{"name", "hp"}, {"type", "int"}, {"value", "three"}}};
       },
       {"object 7", "property 'hp'", "field 'value'", "expected an integer"}, 7},
      {"property type unknown",
       [](json& m) {
         m["layers"][1]["objects"][0]["properties"] = {{{"name", "hp"}, {"type", "class"}, {"value", json::object()}}};
       },
       {"object 7", "property 'hp'", "unsupported property type 'class'"}, 7},
      {"missing tileset file", [](json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"source", "missing.tsj"}}; },
       {"tileset 0", "field 'source'", "cannot open", "missing.tsj"}, 0},
      {"missing template", [](json& m) { m["layers"][1]["objects"][0]["template"] = "nope.tj"; },
       {"object 7", "field 'template'", "nope.tj"}, 7},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy each time keeps the defects from piling up, so the first error found is the one
    // the case is about.
    json m = good;
    c.spoil(m);
    const auto file = dir.Write("bad.tmj", m.dump());
    try {
      LoadMap(file);
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      // The message starts its location with the file as it was passed in, in forward-slash form.
      EXPECT_THAT(e.what(), HasSubstr(file.generic_string() + ": "));
      for (const std::string& s : c.says) EXPECT_THAT(e.what(), HasSubstr(s));
      // The file and the object id can also be read from the exception directly, so a caller need
      // not take the text apart.
      EXPECT_EQ(e.File(), file.generic_string());
      EXPECT_EQ(e.ObjectId(), c.objectId);
    }
  }
  // The control for all the cases: the unspoiled map loads, so each error came from its one
  // change. It also shows that loading does not need the tileset's image, as no t.png is written
  // here.
  EXPECT_NO_THROW(LoadMap(dir.Write("good.tmj", good.dump())));

  // Text that is not JSON at all has no field to name, so only the file and the reason are
  // checked. XML is told apart because Tiled's own map format is XML, a likely file to hand over
  // by mistake.
  for (const auto& [text, says] : {std::pair{"{\"width\": ", "not valid JSON"},
                                   std::pair{"<?xml version=\"1.0\"?><map/>", "XML"}}) {
    const auto file = dir.Write("text.tmj", text);
    try {
      LoadMap(file);
      ADD_FAILURE() << text;
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr(file.generic_string()));
      EXPECT_THAT(e.what(), HasSubstr(says));
    }
  }
}

}  // namespace
}  // namespace engine::tiled::test
