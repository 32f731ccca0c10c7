// The levels open in the Tiled editor (Debian's tiled 1.8), and Tiled reads
// them as this loader does: each file is exported by Tiled with tilesets
// embedded and templates detached, and the export loads to the same map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/data/tiled.h"
#include "engine/data/tiled_test_util.h"

namespace engine::tiled::test {
namespace {

// Looks through PATH in order and returns the first executable named tiled, as a shell would, or
// an empty path when there is none.
std::filesystem::path FindTiled() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH entry stands for the current directory.
    const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / "tiled";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// A file that cannot be opened gives an empty string, so a failed run without a log still reports
// its exit status.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs Tiled headless with its settings kept in `scratch`; "" when it
// succeeded, else what it said.
std::string RunTiled(const std::filesystem::path& tiled, const ScratchDir& scratch, const std::string& args) {
  const auto log = scratch.path / "tiled.log";
  // Repeated runs share this directory; creating it again is not an error.
  std::filesystem::create_directories(scratch.path / "run");
  // Qt expects the runtime directory to be accessible to its owner alone and complains about wider
  // permissions.
  std::filesystem::permissions(scratch.path / "run", std::filesystem::perms::owner_all);
  // The offscreen platform lets the editor run without a display, and HOME and the XDG directories
  // point into scratch so the user's own settings neither affect the export nor get changed. Input
  // comes from /dev/null so that nothing can wait for a key. The log is overwritten by each run.
  const std::string cmd = "env QT_QPA_PLATFORM=offscreen HOME='" + scratch.path.string() + "' XDG_CONFIG_HOME='" +
                          (scratch.path / "config").string() + "' XDG_RUNTIME_DIR='" + (scratch.path / "run").string() +
                          "' '" + tiled.string() + "' " + args + " >'" + log.string() + "' 2>&1 </dev/null";
  // On POSIX this is a wait status and not the plain exit code: a program that exits with 1 shows
  // up as 256.
  const int rc = std::system(cmd.c_str());
  return rc == 0 ? std::string() : "exit status " + std::to_string(rc) + ": " + Slurp(log);
}

// Quotes a path so that the shell keeps it as one argument even with spaces in it.
std::string Q(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Properties are matched by name because their order in the file carries no meaning. Equal counts
// plus every wanted name being found rule out extra ones. The ASSERTs leave only this helper, so
// the caller goes on to compare the rest.
void ExpectSameProperties(const Properties& got, const Properties& want) {
  std::map<std::string, const Property*> g, w;
  for (const Property& p : got.items) g[p.name] = &p;
  for (const Property& p : want.items) w[p.name] = &p;
  ASSERT_EQ(g.size(), w.size());
  for (const auto& [name, p] : w) {
    SCOPED_TRACE("property " + name);
    ASSERT_TRUE(g.count(name));
    EXPECT_EQ(g[name]->type, p->type);
    if (p->type == PropertyType::File) {
      // Tiled 1.8 copies a file path as written into an export elsewhere.
      EXPECT_EQ(std::filesystem::path(std::get<std::string>(g[name]->value)).filename(),
                std::filesystem::path(std::get<std::string>(p->value)).filename());
    } else {
      // Equal only when both hold the same kind of value as well as the same content; floats get
      // no tolerance here.
      EXPECT_TRUE(g[name]->value == p->value);
    }
  }
}

// Compares objects after loading, so positions are in world units and get a tolerance. The
// template file is left out on purpose: the export detaches templates, and only the merged result
// can agree.
void ExpectSameObject(const Object& got, const Object& want) {
  SCOPED_TRACE("object " + std::to_string(want.id));
  EXPECT_EQ(got.id, want.id);
  EXPECT_EQ(got.name, want.name);
  EXPECT_EQ(got.className, want.className);
  EXPECT_EQ(got.shape, want.shape);
  EXPECT_TRUE(Near(got.position, want.position));
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.height, want.height);
  EXPECT_FLOAT_EQ(got.rotation, want.rotation);
  EXPECT_EQ(got.tile, want.tile);
  EXPECT_EQ(got.visible, want.visible);
  EXPECT_TRUE(SamePoints(got.points, want.points));
  ExpectSameProperties(got.properties, want.properties);
}

// Tiles and their collision shapes are paired by position in the lists, so both sides must keep
// the same order. The sizes are asserted first to keep the indexing in range.
void ExpectSameTileset(const Tileset& got, const Tileset& want) {
  SCOPED_TRACE("tileset " + want.name);
  EXPECT_EQ(got.name, want.name);
  EXPECT_EQ(got.firstGid, want.firstGid);
  EXPECT_EQ(got.tileCount, want.tileCount);
  EXPECT_EQ(got.tileWidth, want.tileWidth);
  EXPECT_EQ(got.columns, want.columns);
  ExpectSameProperties(got.properties, want.properties);
  ASSERT_EQ(got.tiles.size(), want.tiles.size());
  for (std::size_t i = 0; i < want.tiles.size(); ++i) {
    SCOPED_TRACE("tile " + std::to_string(want.tiles[i].id));
    EXPECT_EQ(got.tiles[i].id, want.tiles[i].id);
    EXPECT_EQ(got.tiles[i].className, want.tiles[i].className);
    ExpectSameProperties(got.tiles[i].properties, want.tiles[i].properties);
    ASSERT_EQ(got.tiles[i].collision.size(), want.tiles[i].collision.size());
    for (std::size_t k = 0; k < want.tiles[i].collision.size(); ++k) {
      ExpectSameObject(got.tiles[i].collision[k], want.tiles[i].collision[k]);
    }
  }
}

// The first argument is the map loaded from Tiled's export and the second the one loaded from the
// original file. Layers are paired by index, and the scoped traces put layer and object into each
// failure.
void ExpectSameMap(const Map& got, const Map& want) {
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
  EXPECT_EQ(got.tileWidth, want.tileWidth);
  ExpectSameProperties(got.properties, want.properties);
  ASSERT_EQ(got.tilesets.size(), want.tilesets.size());
  for (std::size_t i = 0; i < want.tilesets.size(); ++i) ExpectSameTileset(got.tilesets[i], want.tilesets[i]);
  ASSERT_EQ(got.tileLayers.size(), want.tileLayers.size());
  for (std::size_t i = 0; i < want.tileLayers.size(); ++i) {
    const TileLayer &g = got.tileLayers[i], &w = want.tileLayers[i];
    SCOPED_TRACE("layer " + w.path);
    EXPECT_EQ(g.path, w.path);
    EXPECT_TRUE(Near(g.offset, w.offset));
    EXPECT_EQ(g.visible, w.visible);
    ASSERT_EQ(g.gids.size(), w.gids.size());
    // GIDs are compared decoded, so the bit that DecodeGid drops cannot cause a difference. ASSERT
    // stops at the first wrong cell instead of reporting every cell of a shifted layer.
    for (std::size_t k = 0; k < w.gids.size(); ++k) ASSERT_EQ(DecodeGid(g.gids[k]), DecodeGid(w.gids[k])) << "cell " << k;
  }
  ASSERT_EQ(got.objectLayers.size(), want.objectLayers.size());
  for (std::size_t i = 0; i < want.objectLayers.size(); ++i) {
    const ObjectLayer &g = got.objectLayers[i], &w = want.objectLayers[i];
    SCOPED_TRACE("layer " + w.path);
    EXPECT_EQ(g.path, w.path);
    EXPECT_TRUE(Near(g.offset, w.offset));
    ASSERT_EQ(g.objects.size(), w.objects.size());
    for (std::size_t k = 0; k < w.objects.size(); ++k) ExpectSameObject(g.objects[k], w.objects[k]);
  }
}

TEST(TiledEditor, OpensEveryLevelAndTilesetAsTheLoaderReadsThem) {
  const auto tiled = FindTiled();
  // A missing editor fails the test instead of skipping it, so the comparison cannot drop out
  // silently.
  ASSERT_FALSE(tiled.empty()) << "the Tiled editor is not installed (Debian package 'tiled'): run scripts/install-deps";
  ScratchDir scratch;

  std::vector<std::filesystem::path> maps = FilesIn(LevelDir(), ".tmj");
  ASSERT_GE(maps.size(), 5u);
  maps.push_back(FixtureDir() / "objects.tmj");  // templates, groups, flips, every object shape
  for (const auto& path : maps) {
    SCOPED_TRACE(path.string());
    const auto out = scratch.path / (path.stem().string() + ".json");
    const std::string err =
        RunTiled(tiled, scratch, "--embed-tilesets --detach-templates --export-map json " + Q(path) + " " + Q(out));
    // An ASSERT, since without an export there is nothing to load; it also ends the test for the
    // files that follow.
    ASSERT_EQ(err, "") << "Tiled could not open " << path;
    ExpectSameMap(LoadMap(out), LoadMap(path));
  }

  const auto tilesets = FilesIn(LevelDir() / "tilesets", ".tsj");
  // Keeps the loop from passing on an empty listing.
  ASSERT_GE(tilesets.size(), 3u);
  for (const auto& path : tilesets) {
    SCOPED_TRACE(path.string());
    const auto out = scratch.path / (path.stem().string() + ".tsj");
    const std::string err = RunTiled(tiled, scratch, "--export-tileset json " + Q(path) + " " + Q(out));
    ASSERT_EQ(err, "") << "Tiled could not open " << path;
    ExpectSameTileset(LoadTileset(out), LoadTileset(path));
  }
}

}  // namespace
}  // namespace engine::tiled::test
