#pragma once
// Output files: atlas pages with their index, the contact sheet and the tileset sheets.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sprite.h"

namespace artbake {

inline constexpr int kPageSize = 2048;
inline constexpr int kExtrude = 2;  // pixels of repeated edge around every sprite

void WritePng(const Image& img, const std::filesystem::path& file);

// The pages a sprite may share: "i18n/<Language>" for a localised picture, "bg/<theme>",
// "tile/<theme>", "char/<n>", "gun/<n>" for what only some levels show, "start" for the start
// scene's pictures (ui/start_*), a few groups for the screens around play, "" for the rest.
// `themes` are the tile sets' names, for the level pieces drawn per theme.
std::string PageGroup(const std::string& name, const std::set<std::string>& themes);

// Packs the sprites into atlas_<n>.png pages and writes atlas.json beside them; each page
// group gets pages of its own, so the game reads only the pages of what a scene shows.
void WriteAtlas(const std::vector<Sprite>& sprites, const std::filesystem::path& dir,
                int threads);

// Every sprite in a labelled grid, sorted by name, on a checkerboard.
void WriteContactSheet(const std::vector<Sprite>& sprites, const std::filesystem::path& file);

// tiles_<theme>.png: the tile/<theme>/<name> sprites in tiles.json id order.
void WriteTileSheets(const std::vector<Sprite>& sprites, const nlohmann::json& tiles,
                     const std::filesystem::path& dir);

}  // namespace artbake
