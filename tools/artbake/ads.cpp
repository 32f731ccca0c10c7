// Creatives of the house ad network: interstitials, the rewarded video's end card, the banner
// and the "Ad" badge. The full-screen ones promote this game, so they are composed from its own
// pictures (the shop's heroes and guns, the worlds' backgrounds and castles), which must be added
// first; the banner, on screen during play, shows another app of the promotion catalogue.

#include <map>
#include <stdexcept>

#include "bakes.h"
#include "text.h"

namespace artbake {
namespace {

constexpr int kW = 1280, kH = 720;  // interstitials and the end card, 16:9

using Lookup = std::map<std::string, std::function<Sprite()>>;

Canvas Ad(int w, int h) {
  Canvas c;
  c.w = w;
  c.h = h;
  c.ppu = kUiPpu;
  c.outlinePx = 4;
  return c;
}

// Makes one of the game's pictures; a creative naming a missing one fails the bake.
Sprite Pic(const Lookup& get, const std::string& name) {
  auto it = get.find(name);
  if (it == get.end()) throw std::runtime_error("ad creatives: no picture named " + name);
  return it->second();
}

// Draws a baked picture into the box (x, y, w, h), keeping its aspect, centred in the box.
void Place(Painter& p, const Sprite& s, double x, double y, double w, double h) {
  const double sw = s.image.Width(), sh = s.image.Height();
  const double k = std::min(w / sw, h / sh);
  p.Save();
  p.Translate(x + (w - sw * k) / 2, y + (h - sh * k) / 2);
  p.Scale(k, k);
  cairo_set_source_surface(p.cr, s.image.Surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(p.cr), CAIRO_FILTER_GOOD);
  cairo_paint(p.cr);
  p.Restore();
}

// Draws a picture stretched over the box (backgrounds).
void Cover(Painter& p, const Sprite& s, double x, double y, double w, double h) {
  p.Save();
  p.Translate(x, y);
  p.Scale(w / s.image.Width(), h / s.image.Height());
  cairo_set_source_surface(p.cr, s.image.Surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(p.cr), CAIRO_FILTER_GOOD);
  cairo_paint(p.cr);
  p.Restore();
}

TextStyle Title(double sizePx, Color top = Hex(0xfff1a8), Color bottom = Hex(0xffb320)) {
  TextStyle t;
  t.weight = 900;
  t.sizePx = sizePx;
  t.fillTop = top;
  t.fillBottom = bottom;
  t.outlinePx = sizePx * 0.12;
  t.shadowDy = sizePx * 0.08;
  return t;
}

TextStyle Plain(double sizePx, Color c = kWhite) {
  TextStyle t;
  t.weight = 800;
  t.sizePx = sizePx;
  t.fillTop = t.fillBottom = c;
  t.outlinePx = sizePx * 0.1;
  return t;
}

// The call to action every creative ends with.
void PlayNow(Painter& p, double cx, double cy, double w, double h, const std::string& label) {
  const double r = h * 0.45;
  p.RoundRect(cx - w / 2, cy - h / 2 + 8, w, h, r);
  p.Fill(Darker(Hex(0x4fc43a), 0.45));
  p.RoundRect(cx - w / 2, cy - h / 2, w, h - 4, r);
  p.Shape(Hex(0x4fc43a), Look{0.3, 0.2, 0.18, 0.4});
  p.RoundRect(cx - w / 2, cy - h / 2, w, h - 4, r);
  p.Outline();
  DrawTextCentered(p, cx, cy - 2, label, Plain(h * 0.46), w * 0.86);
}

// A world's backdrop from its parallax layers, clipped to a rounded frame.
void World(Painter& p, const Lookup& get, const std::string& theme, double x, double y, double w, double h) {
  p.Save();
  p.RoundRect(x, y, w, h, 28);
  cairo_clip(p.cr);
  for (int layer = 0; layer < 4; ++layer) Cover(p, Pic(get, "bg/" + theme + "/layer_" + std::to_string(layer)), x, y, w, h);
  p.Restore();
}

void Frame(Painter& p, double x, double y, double w, double h) {
  p.RoundRect(x, y, w, h, 28);
  p.Stroke(kWhite, 10);
  p.RoundRect(x, y, w, h, 28);
  p.Outline(4);
}

void Logo(Painter& p, double x, double y, double sizePx) {
  DrawText(p, x, y, "Castle Dash", Title(sizePx, Hex(0xffffff), Hex(0xd8e6ff)));
}

void Heroes(Painter& p, const Lookup& get) {
  World(p, get, "grass", 0, 0, kW, kH);
  p.RoundRect(0, 0, kW, kH, 0);
  p.FillVertical(WithAlpha(Hex(0x1b2a6b), 0.15), WithAlpha(Hex(0x1b2a6b), 0.55));
  Logo(p, 36, 24, 44);
  DrawTextCentered(p, kW / 2.0, 150, "New heroes in the shop!", Title(88), kW - 120);
  const int heroes[] = {3, 6, 2, 8, 10};
  for (int i = 0; i < 5; ++i) {
    const double size = i == 2 ? 330 : 270;
    const double cx = 170 + i * 235;
    Place(p, Pic(get, "char/" + std::to_string(heroes[i]) + "/shop"), cx - size / 2, 560 - size, size, size);
  }
  for (int i = 0; i < 3; ++i) Place(p, Pic(get, "pickup/coin_0"), 70 + i * 54, 600, 64, 64);
  PlayNow(p, kW - 220, 630, 330, 100, "PLAY NOW");
}

void Worlds(Painter& p, const Lookup& get) {
  p.RoundRect(0, 0, kW, kH, 0);
  p.FillVertical(Hex(0x3b6fe0), Hex(0x1c2f7a));
  Logo(p, 36, 24, 44);
  DrawTextCentered(p, kW / 2.0, 145, "Three worlds, sixty levels", Title(80), kW - 120);
  const char* themes[] = {"grass", "desert", "snow"};
  for (int i = 0; i < 3; ++i) {
    const double x = 60 + i * 395, y = 230, w = 370, h = 300;
    World(p, get, themes[i], x, y, w, h);
    Place(p, Pic(get, "level/castle_" + std::to_string(1 + i * 2)), x + w / 2 - 90, y + h - 230, 180, 216);
    Frame(p, x, y, w, h);
    DrawTextCentered(p, x + w / 2, y + h + 40, "World " + std::to_string(i + 1), Plain(44));
  }
  PlayNow(p, kW / 2.0, 650, 360, 100, "PLAY NOW");
}

void Guns(Painter& p, const Lookup& get) {
  p.RoundRect(0, 0, kW, kH, 0);
  p.FillVertical(Hex(0x52306e), Hex(0x1d1233));
  for (int i = 0; i < 14; ++i) {  // a burst of rays behind the guns
    p.Save();
    p.Translate(kW / 2.0, 400);
    p.Rotate(i * 360.0 / 14);
    p.Poly({{0, 0}, {900, -70}, {900, 70}});
    p.Fill(WithAlpha(Hex(0xffd36b), 0.07));
    p.Restore();
  }
  Logo(p, 36, 24, 44);
  DrawTextCentered(p, kW / 2.0, 145, "Ten guns to unlock", Title(88), kW - 120);
  for (int i = 0; i < 10; ++i) {
    const double x = 50 + (i % 5) * 240, y = 225 + (i / 5) * 175;
    Place(p, Pic(get, "gun/" + std::to_string(i + 1) + "/shop"), x, y, 220, 160);
  }
  PlayNow(p, kW / 2.0, 640, 360, 100, "PLAY NOW");
}

void EndCard(Painter& p, const Lookup& get) {
  p.RoundRect(8, 8, kW - 16, kH - 16, 48);
  p.Shape(Hex(0x2b3566), Look{0.2, 0.25, 0.1, 0});
  p.RoundRect(8, 8, kW - 16, kH - 16, 48);
  p.Outline(6);
  DrawTextCentered(p, kW / 2.0, 120, "Reward earned!", Title(104), kW - 140);
  Place(p, Pic(get, "char/1/shop"), 120, 200, 360, 360);
  // A pile of coins, bottom row first.
  const Sprite coin = Pic(get, "pickup/coin_0");
  const int rows[] = {4, 3, 2, 1};
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < rows[row]; ++i)
      Place(p, coin, 600 + row * 62 + i * 124, 430 - row * 92, 136, 136);
  DrawTextCentered(p, kW / 2.0, 620, "Thanks for watching. Close to return to the game.", Plain(38), kW - 160);
}

// The app's own mark for the banner's icon, after the catalogue's motif.
void Motif(Painter& p, const std::string& motif, Color accent, double cx, double cy, double r) {
  if (motif == "rocket") {
    p.Poly({{cx, cy - r}, {cx + r * 0.38, cy - r * 0.1}, {cx + r * 0.38, cy + r * 0.55}, {cx - r * 0.38, cy + r * 0.55},
            {cx - r * 0.38, cy - r * 0.1}});
    p.Shape(kWhite);
    p.Outline(3);
    p.Poly({{cx - r * 0.22, cy + r * 0.6}, {cx + r * 0.22, cy + r * 0.6}, {cx, cy + r}});
    p.Shape(accent);
    p.Outline(3);
    p.Circle(cx, cy - r * 0.2, r * 0.16);
    p.Shape(Hex(0x4fb8ff));
    p.Outline(3);
  } else if (motif == "snow") {
    for (int k = 0; k < 3; ++k) {
      p.Save();
      p.Translate(cx, cy);
      p.Rotate(k * 60.0);
      p.RoundRect(-r * 0.09, -r * 0.85, r * 0.18, r * 1.7, r * 0.09);
      p.Shape(kWhite);
      p.Outline(3);
      p.Restore();
    }
    p.Circle(cx, cy, r * 0.22);
    p.Shape(accent);
    p.Outline(3);
  } else if (motif == "gems") {
    p.Poly({{cx - r * 0.8, cy - r * 0.25}, {cx - r * 0.4, cy - r * 0.7}, {cx + r * 0.4, cy - r * 0.7}, {cx + r * 0.8, cy - r * 0.25},
            {cx, cy + r * 0.8}});
    p.Shape(accent, Look{0.35, 0.25, 0.2, 0.5});
    p.Outline(3);
  } else {  // a hopping ball with eyes over a ledge
    p.RoundRect(cx - r * 0.9, cy + r * 0.55, r * 1.8, r * 0.35, r * 0.12);
    p.Shape(Hex(0x4fc43a));
    p.Outline(3);
    p.Circle(cx, cy - r * 0.05, r * 0.52);
    p.Shape(accent, Look{0.3, 0.2, 0.15, 0.4});
    p.Outline(3);
    for (double dx : {-0.18, 0.18}) {
      p.Circle(cx + r * dx, cy - r * 0.15, r * 0.11);
      p.Fill(kInk);
    }
  }
}

// The banner shows another of our apps (the catalogue's first): advertising the game
// being played to its own player would waste the strip.
void BannerArt(Painter& p, const nlohmann::json& app) {
  const nlohmann::json art = app.contains("art") && app["art"].is_object() ? app["art"] : nlohmann::json::object();
  auto colour = [&](const char* key, uint32_t fallback) {
    const std::string s = art.value(key, std::string());
    return s.size() == 7 && s[0] == '#' ? Hex(static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16))) : Hex(fallback);
  };
  const Color top = colour("top", 0x4fb8ff), bottom = colour("bottom", 0xd8f3ff), accent = colour("accent", 0xffb627);
  p.RoundRect(2, 4, 956, 88, 20);
  p.FillVertical(Darker(top, 0.1), Darker(top, 0.35));
  p.RoundRect(2, 4, 956, 88, 20);
  p.Outline(3);
  p.RoundRect(12, 8, 80, 80, 18);
  p.FillVertical(top, bottom);
  p.RoundRect(12, 8, 80, 80, 18);
  p.Outline(3);
  Motif(p, art.value("motif", std::string("hop")), accent, 52, 48, 34);
  DrawText(p, 112, 6, app.value("name", std::string("More games")), Title(34, Hex(0xffffff), Lighter(bottom, 0.5)));
  DrawText(p, 114, 54, "New from the makers of Castle Dash", Plain(22, Hex(0xeaf2ff)));
  PlayNow(p, 860, 46, 160, 64, "GET");
}

void Badge(Painter& p) {
  p.RoundRect(3, 3, 104, 54, 14);
  p.Shape(Hex(0xffc531), Look{0.3, 0.2, 0.1, 0});
  p.RoundRect(3, 3, 104, 54, 14);
  p.Outline(3);
  TextStyle t = Plain(34, kInk);
  t.outlinePx = 0;
  DrawTextCentered(p, 55, 30, "Ad", t);
}

}  // namespace

void AddAds(Bakery& b, const nlohmann::json& catalogue) {
  // The pictures the creatives are made of, taken from the recipes added before.
  auto get = std::make_shared<Lookup>();
  for (const auto& r : b.Recipes()) (*get)[r.name] = r.make;
  auto with = [get](void (*draw)(Painter&, const Lookup&)) { return [get, draw](Painter& p) { draw(p, *get); }; };
  b.Add("ad/interstitial_heroes", Ad(kW, kH), with(Heroes));
  b.Add("ad/interstitial_worlds", Ad(kW, kH), with(Worlds));
  b.Add("ad/interstitial_guns", Ad(kW, kH), with(Guns));
  b.Add("ad/video_endcard", Ad(kW, kH), with(EndCard));
  const nlohmann::json& apps = catalogue.contains("apps") ? catalogue["apps"] : nlohmann::json::array();
  if (!apps.is_array() || apps.empty() || !apps[0].is_object())
    throw std::runtime_error("ad creatives: the promotion catalogue lists no app for the banner");
  b.Add("ad/banner", Ad(960, 96), [app = apps[0]](Painter& p) { BannerArt(p, app); });
  b.Add("ad/badge", Ad(110, 60), Badge);
}

}  // namespace artbake
