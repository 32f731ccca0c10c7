// artbake: draws every picture of the game at build time and packs them into atlas pages.
//
//   artbake --assets DIR --out DIR [--only PREFIX]... [--dump] [--jobs N] [--stamp FILE]

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "atlas_writer.h"
#include "bakes.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole bake in one pass: it reads three JSON files, lets each Add function register its
// recipes in a Bakery, filters those by name, draws the chosen ones with BakeAll and writes the
// results. ReadJson puts the file's path into its errors, and main turns any standard exception
// into a message and exit code 1. Registration must be finished before the filter runs, and the
// stamp comes after all the other output.
nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot read");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

bool Selected(const std::string& name, const std::vector<std::string>& only) {
  // No prefixes means a full bake; otherwise one match is enough. rfind with position 0 tests only
  // the start of the name, so level/castle picks level/castle_1 to level/castle_5 but not
  // ui/level/castle.
  if (only.empty()) return true;
  return std::any_of(only.begin(), only.end(),
                     [&](const std::string& p) { return name.rfind(p, 0) == 0; });
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Bakes the game's pictures into atlas pages"};
  std::string assets, out, stamp;
  std::vector<std::string> only;
  bool dump = false;
  // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  app.add_option("--assets", assets, "source asset folder (holds art/ and i18n/)")->required();
  app.add_option("--out", out, "output folder")->required();
  app.add_option("--only", only, "bake only sprites whose names start with this (preview)");
  app.add_flag("--dump", dump, "also write every sprite as its own PNG under sprites/");
  app.add_option("--jobs", jobs, "worker threads");
  app.add_option("--stamp", stamp, "file touched after a successful bake");
  // Leaves main by itself on --help or bad arguments, before any folder is created.
  CLI11_PARSE(app, argc, argv);

  try {
    const auto start = std::chrono::steady_clock::now();
    const fs::path assetDir(assets), outDir(out);
    fs::create_directories(outDir);
    // All inputs are read before any drawing, so a missing or malformed file stops the run early,
    // even for a preview that doesn't use it.
    const nlohmann::json tiles = ReadJson(assetDir / "art" / "tiles.json");
    const nlohmann::json texts = ReadJson(assetDir / "i18n" / "texts.json");
    const nlohmann::json catalogue = ReadJson(assetDir / "promo" / "catalogue.json");

    artbake::Bakery bakery;
    artbake::AddCharacters(bakery);
    artbake::AddGuns(bakery);
    artbake::AddPickups(bakery);
    artbake::AddCreatures(bakery);
    artbake::AddEnemyKinds(bakery);
    artbake::AddLevelObjects(bakery);
    artbake::AddMechanisms(bakery);
    artbake::AddEffects(bakery);
    artbake::AddTiles(bakery, tiles);
    artbake::AddBackgrounds(bakery, tiles);
    artbake::AddSeaside(bakery);
    artbake::AddMaps(bakery, tiles);
    artbake::AddUi(bakery);
    artbake::AddShopUi(bakery);
    artbake::AddLocalisedPictures(bakery, texts);
    artbake::AddAds(bakery, catalogue);

    std::vector<artbake::Recipe> chosen;
    // Filtering comes after registration, so a text missing from texts.json fails a preview as
    // well.
    for (const auto& r : bakery.Recipes()) {
      if (Selected(r.name, only)) chosen.push_back(r);
    }
    std::vector<artbake::Sprite> sprites = artbake::BakeAll(chosen, jobs);

    // A preview holds only some of the sprites, so it skips the atlas, tile sheets and list, which
    // would otherwise be replaced by partial ones. The contact sheet is written either way.
    if (only.empty()) {
      artbake::WriteAtlas(sprites, outDir, jobs);
      artbake::WriteTileSheets(sprites, tiles, outDir);
      // A plain sorted list of every name, handy for grepping and reviews.
      std::vector<std::string> names;
      for (const auto& s : sprites) {
        names.push_back(s.name + " " + std::to_string(s.image.Width()) + "x" +
                        std::to_string(s.image.Height()) + " ppu " + std::to_string(s.ppu));
      }
      std::sort(names.begin(), names.end());
      std::ofstream list(outDir / "sprites.txt");
      for (const auto& n : names) list << n << "\n";
    }
    artbake::WriteContactSheet(sprites, outDir / "contact_sheet.png");
    if (dump) {
      fs::create_directories(outDir / "sprites");
      for (const auto& s : sprites) {
        std::string file = s.name;
        // Slashes would be read as folders that don't exist; level/castle_1 becomes
        // level_castle_1.png.
        std::replace(file.begin(), file.end(), '/', '_');
        artbake::WritePng(s.image, outDir / "sprites" / (file + ".png"));
      }
    }
    // Written last, so an exception in any earlier step leaves the stamp untouched. The temporary
    // stream closes at the end of the statement.
    if (!stamp.empty()) std::ofstream(stamp) << sprites.size() << " sprites\n";
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artbake: %zu sprites in %.2f s\n", sprites.size(), secs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artbake: %s\n", e.what());
    return 1;
  }
  return 0;
}
