#pragma once
// Every family of pictures adds its recipes here; see assets/art/README.md for the names.

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <initializer_list>

#include "sprite.h"

namespace artbake {

/// A level prop's canvas in the props' line weights; the pivot at the bottom middle unless given.
inline Canvas Prop(int w, int h, double pivotX = 0.5, double pivotY = 0.0) {
  Canvas c;
  c.w = w;
  c.h = h;
  c.pivotX = pivotX;
  c.pivotY = pivotY;
  c.outlinePx = 2.5;
  c.stickerPx = 2;
  return c;
}

void AddCharacters(Bakery& b);
void AddGuns(Bakery& b);
void AddPickups(Bakery& b);
void AddCreatures(Bakery& b);
void AddEnemyKinds(Bakery& b);
void AddLevelObjects(Bakery& b);
void AddMechanisms(Bakery& b);
void AddEffects(Bakery& b);
void AddTiles(Bakery& b, const nlohmann::json& tiles);
void AddBackgrounds(Bakery& b, const nlohmann::json& tiles);
// Draws layer 0..3 of a theme's background on a 1024x512 canvas (for pictures made from them).
void DrawBackgroundLayer(Painter& p, const std::string& theme, int layer);
// Bakes a theme's four backdrop layers as bg/<theme>/layer_0..3 (1024x512, wrapping).
void AddBackdrop(Bakery& b, const std::string& theme);
// Helpers of the background layers (1024 px wide, each shape wrapping at that width):
// a ridge line made of integer-frequency waves {amplitude, waves per width, phase}; the
// ground below a ridge filled and inked along its top; `prop` drawn at x, x - 1024 and x + 1024.
double Ridge(double x, double base, std::initializer_list<std::array<double, 3>> waves);
void FillRidge(Painter& p, const std::function<double(double)>& ridge, Color c, Color line, double linePx);
void Wrapped(Painter& p, double x, const std::function<void(double)>& prop);
// The seaside backdrop of the swimming levels (bg/seaside/layer_0..3), drawn the same way.
void DrawSeasideLayer(Painter& p, int layer);
void AddSeaside(Bakery& b);
// A palm tree about 180 * s tall standing at (x, ground), its crown leaning one way.
void DrawPalm(Painter& p, double x, double ground, double s, bool leanLeft);
// Goal castle i (1..5) on a 320x384 canvas, its gate at the bottom centre.
void DrawGoalCastle(Painter& p, int i);
// The title lettering, the start scene's pictures and the level maps' scenery.
void AddMaps(Bakery& b, const nlohmann::json& tiles);
void AddUi(Bakery& b);
// A rounded bar: its dark frame, or (fill) its glossy filling in `fillColor`.
void DrawBar(Painter& p, double w, double h, bool fill, Color fillColor, double shine);
void AddLocalisedPictures(Bakery& b, const nlohmann::json& texts);
void AddShopUi(Bakery& b);

// A shop card (360x450, ppu 100) in colour `c`; `draw` paints the item on its backdrop.
void DrawShopCard(Painter& p, Color c, const std::function<void(Painter&)>& draw);

// Composed from the pictures above: add it last.
void AddAds(Bakery& b, const nlohmann::json& catalogue);

}  // namespace artbake
