// The game's title lettering and the level maps' scenery: a portrait scene per
// theme made from the theme's background layers, and the English set titles.

#include <string>

#include "bakes.h"
#include "text.h"

namespace artbake {

namespace {

constexpr double kLayerW = 1024, kLayerH = 512;

// The four layers scaled to the canvas height, the left part of them shown.
void Scene(Painter& p, const std::string& theme, double w, double h) {
  const double k = h / kLayerH;
  for (int layer = 0; layer < 4; ++layer) {
    for (double x0 = 0; x0 < w; x0 += kLayerW * k) {
      p.Save();
      p.Translate(x0, 0);
      p.Scale(k, k);
      DrawBackgroundLayer(p, theme, layer);
      p.Restore();
    }
  }
}

TextStyle TitleStyle(double sizePx) {
  TextStyle t;
  t.family = "Noto Sans,DejaVu Sans";
  t.weight = 900;
  t.sizePx = sizePx;
  t.fillTop = Hex(0xfff48a);
  t.fillBottom = Hex(0xffa72a);
  t.outlinePx = sizePx / 11;
  t.shadowDy = sizePx / 12;
  return t;
}

const char* SetTitle(const std::string& theme) {
  if (theme == "desert") return "Sunny Dunes";
  if (theme == "snow") return "Frozen Peaks";
  return "Green Hills";
}

}  // namespace

void AddMaps(Bakery& b, const nlohmann::json& tiles) {
  Canvas logo;
  logo.w = 1400;
  logo.h = 360;
  logo.ppu = kUiPpu;
  b.Add("ui/title_logo", logo, [](Painter& p) {
    DrawTextCentered(p, 700, 180, "Castle Dash", TitleStyle(230), 1360);
  });
  for (const auto& themeJson : tiles.at("themes")) {
    const std::string theme = themeJson.get<std::string>();
    Canvas set;
    set.w = 600;
    set.h = 800;
    set.ppu = kUiPpu;
    set.outlinePx = 2.5;
    b.Add("ui/map_set_" + theme, set, [theme](Painter& p) { Scene(p, theme, 600, 800); });
    Canvas title;
    title.w = 600;
    title.h = 150;
    title.ppu = kUiPpu;
    b.Add("ui/map_title_" + theme, title, [theme](Painter& p) {
      DrawTextCentered(p, 300, 75, SetTitle(theme), TitleStyle(84), 580);
    });
  }
}

}  // namespace artbake
