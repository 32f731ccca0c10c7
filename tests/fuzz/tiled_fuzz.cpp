// The Tiled map loader with its tilesets and templates, the ground outlines
// of every tile layer, and the level check: any text as a .tmj beside the
// game's tilesets and the test fixtures is a map or a tiled::Error.
#include <filesystem>

#include "engine/data/tiled.h"
#include "engine/data/tiled_check.h"
#include "engine/data/tiled_outline.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// A directory where a map finds what the fixtures and levels refer to.
const fs::path& Dir() {
  static const fuzz::ScratchDir dir("tiled");
  static const bool linked = [] {
    std::error_code ec;
    fs::create_directory_symlink(fs::path(CD_ASSET_DIR) / "levels" / "tilesets", dir.path / "tilesets", ec);
    for (const char* f : {"tiny.tsj", "coin.tj", "crate.tj"})
      fs::create_symlink(fs::path(CD_TEST_DIR) / "fixtures" / "levels" / f, dir.path / f, ec);
    return true;
  }();
  (void)linked;
  return dir.path;
}

const engine::tiled::ClassCatalog& Catalog() {
  static const engine::tiled::ClassCatalog catalog =
      engine::tiled::LoadClassCatalog(fs::path(CD_ASSET_DIR) / "levels" / "prefab_classes.json");
  return catalog;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const fs::path file = Dir() / "map.tmj";
  fuzz::WriteFile(file, fuzz::Text(data, size));
  try {
    const engine::tiled::Map map = engine::tiled::LoadMap(file);
    for (const auto& layer : map.tileLayers) {
      try {
        (void)engine::tiled::TileLayerOutlines(map, layer);
      } catch (const engine::tiled::Error& e) {
        fuzz::Refused(e);
      }
    }
    (void)engine::tiled::CheckMap(map, Catalog());
  } catch (const engine::tiled::Error& e) {
    fuzz::Refused(e);
  }
  return 0;
}
