// The game's title lettering and the level maps' scenery: a portrait scene per
// theme made from the theme's background layers, and the English set titles.

#include <string>
#include <tuple>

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

// The start scene's backdrop: the grass theme's layers with two castles on the hills.
void Splash(Painter& p, double w, double h) {
  Scene(p, "grass", w, h);
  const double ground = h * 0.86;
  for (auto [castle, x, scale] : {std::tuple<int, double, double>{1, w * 0.2, 0.42}, {3, w * 0.77, 0.55}}) {
    p.Save();
    p.Translate(x - 160 * scale, ground - 384 * scale);
    p.Scale(scale, scale);
    DrawGoalCastle(p, castle);
    p.Restore();
  }
}

const char* SetTitle(const std::string& theme) {
  if (theme == "desert") return "Sunny Dunes";
  if (theme == "snow") return "Frozen Peaks";
  if (theme == "ice") return "Northern Lights";
  if (theme == "castle") return "Dark Castle";
  return "Green Hills";
}

}  // namespace

void AddMaps(Bakery& b, const nlohmann::json& tiles) {
  b.Add("ui/title_logo", UiCanvas(1400, 360), [](Painter& p) {
    DrawTextCentered(p, 700, 180, "Castle Dash", TitleStyle(230), 1360);
  });
  // The start scene is shown from these alone, so its first frame reads one small page.
  b.Add("ui/start_splash", UiCanvas(1024, 576, 2), [](Painter& p) { Splash(p, 1024, 576); });
  b.Add("ui/start_title", UiCanvas(1000, 256), [](Painter& p) {
    DrawTextCentered(p, 500, 128, "Castle Dash", TitleStyle(164), 970);
  });
  b.Add("ui/start_bar", UiCanvas(600, 48), [](Painter& p) { DrawBar(p, 600, 48, false, {}, 0); });
  Canvas barFill = UiCanvas(580, 30);
  barFill.pivotX = 0;
  b.Add("ui/start_bar_fill", barFill, [](Painter& p) { DrawBar(p, 580, 30, true, Hex(0xffc23a), 0.5); });
  for (const auto& themeJson : tiles.at("themes")) {
    const std::string theme = themeJson.get<std::string>();
    b.Add("ui/map_set_" + theme, UiCanvas(600, 800, 2.5), [theme](Painter& p) { Scene(p, theme, 600, 800); });
    b.Add("ui/map_title_" + theme, UiCanvas(600, 150), [theme](Painter& p) {
      DrawTextCentered(p, 300, 75, SetTitle(theme), TitleStyle(84), 580);
    });
  }
}
}  // namespace artbake
