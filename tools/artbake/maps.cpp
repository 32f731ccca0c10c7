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

void StartBar(Painter& p, double w, double h, bool fill) {
  if (fill) {
    p.RoundRect(0, 0, w, h, h / 2);
    p.Shape(Hex(0xffc23a), Look{0.5, 0.2, 0, 0.7, 0});
    p.RoundRect(h * 0.4, 4, w - h * 0.8, h * 0.3, h * 0.15);
    p.Fill(WithAlpha(kWhite, 0.5));
  } else {
    p.RoundRect(3, 3, w - 6, h - 6, (h - 6) / 2);
    p.Shape(Hex(0x2b2540), Look{0, 0.2, 0, 0, 5});
  }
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
  // The start scene is shown from these alone, so its first frame reads one small page.
  Canvas splash;
  splash.w = 1024;
  splash.h = 576;
  splash.ppu = kUiPpu;
  splash.outlinePx = 2;
  b.Add("ui/start_splash", splash, [](Painter& p) { Splash(p, 1024, 576); });
  Canvas startTitle;
  startTitle.w = 1000;
  startTitle.h = 256;
  startTitle.ppu = kUiPpu;
  b.Add("ui/start_title", startTitle, [](Painter& p) {
    DrawTextCentered(p, 500, 128, "Castle Dash", TitleStyle(164), 970);
  });
  Canvas bar;
  bar.w = 600;
  bar.h = 48;
  bar.ppu = kUiPpu;
  b.Add("ui/start_bar", bar, [](Painter& p) { StartBar(p, 600, 48, false); });
  Canvas barFill;
  barFill.w = 580;
  barFill.h = 30;
  barFill.ppu = kUiPpu;
  barFill.pivotX = 0;
  b.Add("ui/start_bar_fill", barFill, [](Painter& p) { StartBar(p, 580, 30, true); });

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
