// The shop's own UI pieces: tab backs, price plates, the tick of the item in use, the
// preview's stage and spotlight, and the red round close button.

#include <cmath>
#include <string>

#include "bakes.h"

namespace artbake {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A tab: rounded on top, flat at the bottom where it meets the panel.
void Tab(Painter& p, double w, double h, bool on) {
  const Color face = on ? Hex(0x3d9bff) : Hex(0x56607e);
  cairo_t* cr = p.cr;
  auto outline = [&](double inset) {
    const double r = 40 - inset, x0 = 6 + inset, x1 = w - 6 - inset, y0 = 6 + inset, y1 = h - 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y1);
    cairo_line_to(cr, x0, y0 + r);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, 1.5 * kPi);
    cairo_line_to(cr, x1 - r, y0);
    cairo_arc(cr, x1 - r, y0 + r, r, 1.5 * kPi, 2 * kPi);
    cairo_line_to(cr, x1, y1);
    cairo_close_path(cr);
  };
  outline(0);
  p.Shape(face, Look{on ? 0.35 : 0.15, 0.2, 0.1, on ? 0.4 : 0.1});
  outline(0);
  p.Outline();
  if (on) {
    outline(9);
    p.Stroke(WithAlpha(kWhite, 0.5), 3);
  }
}

void Coin(Painter& p, double cx, double cy, double r) {
  p.Circle(cx, cy, r);
  p.Shape(Hex(0xffc629), Look{0.4, 0.2, 0.2, 0.7, 3});
  p.Circle(cx, cy, r * 0.68);
  p.Stroke(WithAlpha(Hex(0xb5781e), 0.8), 2.5);
  p.RoundStar(cx, cy + 1, r * 0.45, r * 0.2, 5, 1);
  p.Fill(Hex(0xfff0a0));
}

// A dark plate with a coin on the left: prices and the wallet read well on it in white
// and in the pale red of "not enough coins".
void PricePlate(Painter& p, double w, double h) {
  p.RoundRect(4, 8, w - 8, h - 12, (h - 12) / 2);
  p.Fill(WithAlpha(kInk, 0.3));
  p.RoundRect(4, 4, w - 8, h - 12, (h - 12) / 2);
  p.Shape(Hex(0x26305a), Look{0.2, 0.2, 0.1, 0.2});
  Coin(p, 4 + (h - 12) / 2, 4 + (h - 12) / 2, (h - 12) / 2 - 6);
}

void Tick(Painter& p, double s) {
  p.Circle(s / 2, s / 2 + 2, s / 2 - 6);
  p.Fill(WithAlpha(kInk, 0.3));
  p.Circle(s / 2, s / 2, s / 2 - 6);
  p.Shape(Hex(0x4fc43a), Look{0.4, 0.2, 0.15, 0.6});
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, s * 0.28, s * 0.52);
  cairo_line_to(cr, s * 0.44, s * 0.68);
  cairo_line_to(cr, s * 0.73, s * 0.34);
  p.Stroke(kInk, 14);
  cairo_new_path(cr);
  cairo_move_to(cr, s * 0.28, s * 0.52);
  cairo_line_to(cr, s * 0.44, s * 0.68);
  cairo_line_to(cr, s * 0.73, s * 0.34);
  p.Stroke(kWhite, 8);
}

// A round stage the preview stands on, with a soft glow on its top.
void Stage(Painter& p, double w, double h) {
  cairo_t* cr = p.cr;
  const double cx = w / 2, top = h * 0.34, rx = w / 2 - 10, ry = h * 0.26, depth = h * 0.32;
  // The side: down the left, round the front along the lower rim, up the right.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, top + depth);
  cairo_scale(cr, rx, ry);
  cairo_arc_negative(cr, 0, 0, 1, kPi, 0);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, top);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
  p.Shape(Hex(0x8a5a33), Look{0.1, 0.3, 0.1, 0});
  p.Ellipse(cx, top, rx, ry);
  p.Shape(Hex(0xf2c230), Look{0.35, 0.15, 0.1, 0.5});
  p.Ellipse(cx, top, rx * 0.72, ry * 0.62);
  p.FillVertical(WithAlpha(kWhite, 0.55), WithAlpha(Hex(0xfff0a0), 0.2));
}

void Spotlight(Painter& p, double w, double h) {
  cairo_t* cr = p.cr;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.85, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.97, 0.85, 0.22);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.97, 0.85, 0.38);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.36, 0);
  cairo_line_to(cr, w * 0.64, 0);
  cairo_line_to(cr, w, h * 0.92);
  cairo_curve_to(cr, w * 0.7, h, w * 0.3, h, 0, h * 0.92);
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void CloseButton(Painter& p, double w, double h, bool down) {
  const double lip = 12, top = down ? lip - 3 : 3, faceH = h - lip - 6, r = (w - 6) / 2;
  const Color c = Hex(0xf0464a);
  p.RoundRect(3, 3 + lip, w - 6, faceH, r);
  p.Shape(Darker(c, 0.45), Look{0, 0, 0, 0, -1, false});
  p.RoundRect(3, top, w - 6, faceH, r);
  p.Shape(down ? Darker(c, 0.12) : c, Look{down ? 0.15 : 0.3, 0.2, 0.18, 0.35});
  p.RoundRect(3, top, w - 6, faceH, r);
  p.Outline();
  // The cross, white with an ink edge, on the face.
  cairo_t* cr = p.cr;
  const double cx = w / 2, cy = top + faceH / 2, a = faceH * 0.2;
  for (auto [width, col] : {std::pair{22.0, kInk}, std::pair{13.0, kWhite}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - a, cy - a);
    cairo_line_to(cr, cx + a, cy + a);
    cairo_move_to(cr, cx + a, cy - a);
    cairo_line_to(cr, cx - a, cy + a);
    p.Stroke(col, width);
  }
}

}  // namespace

void AddShopUi(Bakery& b) {
  b.Add("ui/shop_tab_on", UiCanvas(460, 140), [](Painter& p) { Tab(p, 460, 140, true); });
  b.Add("ui/shop_tab_off", UiCanvas(460, 140), [](Painter& p) { Tab(p, 460, 140, false); });
  b.Add("ui/shop_price_plate", UiCanvas(300, 96), [](Painter& p) { PricePlate(p, 300, 96); });
  b.Add("ui/shop_tick", UiCanvas(96, 96), [](Painter& p) { Tick(p, 96); });
  b.Add("ui/shop_stage", UiCanvas(560, 180), [](Painter& p) { Stage(p, 560, 180); });
  b.Add("ui/shop_spotlight", UiCanvas(560, 720, 0), [](Painter& p) { Spotlight(p, 560, 720); });
  for (bool down : {false, true})
    b.Add(std::string("ui/button_close") + (down ? "_down" : "_up"), UiCanvas(160, 172),
          [down](Painter& p) { CloseButton(p, 160, 172, down); });
}

}  // namespace artbake
