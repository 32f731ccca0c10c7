// Merging tile collision into chain outlines: no seams where tiles meet,
// separate loops for separate ground, flips as Tiled draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/data/tiled.h"
#include "engine/data/tiled_outline.h"
#include "engine/data/tiled_test_util.h"

namespace engine::tiled::test {
namespace {

Polygon Box(float x, float y, float w = 1, float h = 1) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }
Polygon Shift(Polygon p, float dx) {
  for (Vec2& v : p) v.x += dx;
  return p;
}
// Shapes of the art table's tiles (tile units, y up).
const Polygon kSlopeDown = {{0, 0}, {0, 1}, {1, 0}};
const Polygon kSlopeUpLow = {{0, 0}, {1, 0.5f}, {1, 0}};
const Polygon kSlopeUpHigh = {{0, 0}, {0, 0.5f}, {1, 1}, {1, 0}};

double Area(const Polygon& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
  }
  return a / 2;
}

TEST(TiledOutline, MergesTilesIntoSeamlessLoops) {
  struct Case {
    const char* name;
    std::vector<Polygon> tiles;
    std::vector<Polygon> want;
  } cases[] = {
      {"two boxes side by side", {Box(0, 0), Box(1, 0)}, {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}},
      {"three rows of two boxes", {Box(0, 0), Box(1, 0), Box(0, 1), Box(1, 1), Box(0, 2), Box(1, 2)},
       {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}}},
      // No vertex where the flat top crosses the tile seams at x = 1 and x = 2.
      {"slope next to boxes", {Box(0, 0), Box(1, 0), Shift(kSlopeDown, 2)}, {{{0, 0}, {3, 0}, {2, 1}, {0, 1}}}},
      {"gentle slope in two tiles is one line", {kSlopeUpLow, Shift(kSlopeUpHigh, 1)}, {{{0, 0}, {2, 0}, {2, 1}}}},
      // The slope's half-height edge covers only part of the box's side.
      {"edges that overlap in part", {kSlopeUpLow, Box(1, 0)}, {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0.5f}}}},
      {"a pit two tiles wide", {Box(0, 0), Box(1, 0), Box(4, 0), Box(5, 0)},
       {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{4, 0}, {6, 0}, {6, 1}, {4, 1}}}},
      {"solids touching at one corner stay apart", {Box(0, 0), Box(1, 1)},
       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
      {"overlapping shapes", {Box(0, 0, 2, 2), Box(1, 1, 2, 2)},
       {{{0, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 2}, {0, 2}}}},
      {"a shape across many cells", {Box(0, 0, 1000, 1), Box(10, 0), Box(1000, 0)},
       {{{0, 0}, {1001, 0}, {1001, 1}, {0, 1}}}},
      // A hole runs clockwise, so the solid is on the left of every loop.
      {"a ring around a hole",
       {Box(0, 0), Box(1, 0), Box(2, 0), Box(0, 1), Box(2, 1), Box(0, 2), Box(1, 2), Box(2, 2)},
       {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Polygon> got = MergeOutlines(c.tiles);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SamePoints(got[i], c.want[i])) << "loop " << i;
  }
}

TEST(TiledOutline, InputOrderAndWindingDoNotMatter) {
  std::vector<Polygon> tiles;
  for (int x = 0; x < 40; ++x) {
    if (x % 9 == 4) continue;  // pits
    for (int y = 0; y < 3; ++y) tiles.push_back(Box(static_cast<float>(x), static_cast<float>(y)));
    if (x % 7 == 2) tiles.push_back(Shift({{0, 3}, {1, 4}, {1, 3}}, static_cast<float>(x)));
  }
  const std::vector<Polygon> want = MergeOutlines(tiles);
  std::mt19937 rng(7);
  for (int round = 0; round < 3; ++round) {
    std::shuffle(tiles.begin(), tiles.end(), rng);
    for (std::size_t i = 0; i < tiles.size(); i += 3) std::reverse(tiles[i].begin(), tiles[i].end());
    const std::vector<Polygon> got = MergeOutlines(tiles);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SamePoints(got[i], want[i]));
  }
  EXPECT_EQ(want.size(), 5u);  // 40 columns cut by pits at 4, 13, 22, 31
}

// A one-cell map holding one tile of the fixture tileset, with flips.
std::vector<Polygon> OutlineOfOneTile(std::uint32_t rawGid) {
  Map map;
  map.width = map.height = 1;
  map.tileWidth = map.tileHeight = 64;
  map.pixelsPerUnit = 64;
  map.tilesets.push_back(LoadTileset(FixtureDir() / "tiny.tsj", 1, 64));
  TileLayer layer;
  layer.width = layer.height = 1;
  layer.gids = {rawGid};
  return TileLayerOutlines(map, layer);
}

TEST(TiledOutline, TileFlipsTransformCollisionAsTiledDraws) {
  constexpr std::uint32_t kLowSlope = 2;  // tiny.tsj id 1: (0,0) (1,0.5) (1,0)
  struct Case {
    const char* name;
    std::uint32_t flags;
    Polygon want;
  } cases[] = {
      {"none", 0, {{0, 0}, {1, 0}, {1, 0.5f}}},
      {"horizontal", kFlipHorizontal, {{0, 0}, {1, 0}, {0, 0.5f}}},
      {"vertical", kFlipVertical, {{0, 1}, {1, 0.5f}, {1, 1}}},
      {"diagonal", kFlipDiagonal, {{0.5f, 0}, {1, 0}, {1, 1}}},
      // Tiled's "rotate 90 degrees clockwise" is diagonal + horizontal.
      {"rotated clockwise", kFlipDiagonal | kFlipHorizontal, {{0, 0}, {0.5f, 0}, {0, 1}}},
      {"hexagonal bit ignored", kRotateHex120, {{0, 0}, {1, 0}, {1, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto loops = OutlineOfOneTile(kLowSlope | c.flags);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_TRUE(SamePoints(loops[0], c.want));
  }
  EXPECT_TRUE(OutlineOfOneTile(3).empty());  // a decoration tile has no collision
  ASSERT_EQ(OutlineOfOneTile(4).size(), 1u);  // an ellipse becomes a polygon
  EXPECT_EQ(OutlineOfOneTile(4)[0].size(), 16u);
}

TEST(TiledOutline, LayerRowsAndOffsetPlaceTilesInTheWorld) {
  Map map;
  map.width = 3;
  map.height = 2;
  map.tileWidth = map.tileHeight = 64;
  map.pixelsPerUnit = 64;
  map.tilesets.push_back(LoadTileset(FixtureDir() / "tiny.tsj", 1, 64));
  TileLayer layer;
  layer.width = 3;
  layer.height = 2;
  layer.offset = {10, 0};
  layer.gids = {0, 0, 1,   // top row: a box at column 2
                1, 3, 1};  // bottom row: box, flower, box
  const auto loops = TileLayerOutlines(map, layer);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_TRUE(SamePoints(loops[0], {{10, 0}, {11, 0}, {11, 1}, {10, 1}}));
  EXPECT_TRUE(SamePoints(loops[1], {{12, 0}, {13, 0}, {13, 2}, {12, 2}}));
}

// On the real levels: the loops enclose exactly the solid tiles' area, and
// no edge is short enough for Box2D's chain shape to refuse.
TEST(TiledOutline, LevelGroundOutlinesCoverTheSolidTiles) {
  for (const auto& path : FilesIn(LevelDir(), ".tmj")) {
    SCOPED_TRACE(path.filename().string());
    const Map map = LoadMap(path);
    const TileLayer* ground = map.FindTileLayer("Ground");
    ASSERT_NE(ground, nullptr);
    double tileArea = 0;
    for (int row = 0; row < ground->height; ++row) {
      for (int col = 0; col < ground->width; ++col) {
        const TileRef t = ground->At(col, row);
        if (const Tile* tile = t.Empty() ? nullptr : map.FindTile(t.gid)) {
          for (const Polygon& p : SolidPolygons(*tile)) tileArea += Area(p);
        }
      }
    }
    const auto loops = TileLayerOutlines(map, *ground);
    ASSERT_FALSE(loops.empty());
    double loopArea = 0;
    for (const Polygon& loop : loops) {
      loopArea += Area(loop);
      for (std::size_t i = 0; i < loop.size(); ++i) {
        const Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
        EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), 0.01) << "short edge at " << a.x << ", " << a.y;
      }
    }
    EXPECT_NEAR(loopArea, tileArea, 1e-3);
    EXPECT_TRUE(map.FindTileLayer("Decoration") != nullptr &&
                TileLayerOutlines(map, *map.FindTileLayer("Decoration")).empty());
  }
}

}  // namespace
}  // namespace engine::tiled::test
