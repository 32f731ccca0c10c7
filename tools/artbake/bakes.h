#pragma once
// Every family of pictures adds its recipes here; see assets/art/README.md for the names.

#include <nlohmann/json.hpp>

#include "sprite.h"

namespace artbake {

void AddCharacters(Bakery& b);
void AddGuns(Bakery& b);
void AddPickups(Bakery& b);
void AddCreatures(Bakery& b);
void AddLevelObjects(Bakery& b);
void AddEffects(Bakery& b);
void AddTiles(Bakery& b, const nlohmann::json& tiles);
void AddBackgrounds(Bakery& b, const nlohmann::json& tiles);
void AddUi(Bakery& b);
void AddLocalisedPictures(Bakery& b, const nlohmann::json& texts);

}  // namespace artbake
