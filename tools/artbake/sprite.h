#pragma once
// A baked picture and the list of recipes that produce them.

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace artbake {

inline constexpr int kWorldPpu = 128;
inline constexpr int kTilePpu = 64;
inline constexpr int kUiPpu = 100;

struct Sprite {
  std::string name;
  Image image;
  double pivotX = 0.5;  // 0..1 of the width, from the left
  double pivotY = 0.5;  // 0..1 of the height, from the bottom
  int ppu = kWorldPpu;
  std::vector<int> slice;  // optional 9-slice insets in pixels: left, top, right, bottom
};

using DrawFn = std::function<void(Painter&)>;

// One recipe: either a fixed-size drawing or a free-form maker that sizes its own image.
struct Recipe {
  std::string name;
  std::function<Sprite()> make;
};

// Knobs for the common case of a fixed canvas drawn with a Painter.
struct Canvas {
  int w = 128, h = 128;
  int ppu = kWorldPpu;
  double pivotX = 0.5, pivotY = 0.5;
  double outlinePx = 3.0;   // painter default line weight
  double stickerPx = 0.0;   // outer silhouette outline added after drawing (0 = none)
  std::vector<int> slice;
};

// A UI picture's canvas (ppu 100).
Canvas UiCanvas(int w, int h, double outlinePx = 4);

class Bakery {
 public:
  void Add(const std::string& name, const Canvas& canvas, DrawFn draw);
  void AddMaker(const std::string& name, std::function<Sprite()> make);
  const std::vector<Recipe>& Recipes() const { return recipes; }

 private:
  std::vector<Recipe> recipes;
};

// Runs every recipe on a pool of threads; the result keeps the recipes' order.
std::vector<Sprite> BakeAll(const std::vector<Recipe>& recipes, int threads);

// Renders a canvas recipe right away (also used by makers that compose several drawings).
Sprite Render(const std::string& name, const Canvas& canvas, const DrawFn& draw);

}  // namespace artbake
