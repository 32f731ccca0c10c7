// The seaside backdrop of world 2's swimming levels: a warm sky over the open sea, far
// islands and a sail, then dunes with palms and a beach along the front. Like the theme
// backgrounds, every layer wraps at its width (integer wave counts, props drawn three times).

#include <array>
#include <cmath>
#include <functional>

#include "bakes.h"

namespace artbake {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kW = 1024, kH = 512;

void Puff(Painter& p, double x, double y, double s) {
  const std::array<std::array<double, 3>, 4> puffs{{{0, 0, 26}, {-30, 8, 18}, {30, 8, 18}, {10, -14, 20}}};
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(p.cr);
    for (const auto& q : puffs) {
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, x + q[0] * s, y + q[1] * s, q[2] * s, 0, 2 * kPi);
    }
    if (pass == 0) {
      p.Stroke(WithAlpha(Hex(0xf0b890), 0.5), 5);
    } else {
      p.FillVertical(Hex(0xfffaf2), Hex(0xffe2cc));
    }
  }
}

}  // namespace

void DrawPalm(Painter& p, double x, double ground, double s, bool leanLeft) {
  const double lean = leanLeft ? -1 : 1;
  // A curved trunk in rings, then fronds fanning from the crown.
  cairo_t* cr = p.cr;
  const Pt top{x + lean * 26 * s, ground - 120 * s};
  for (int k = 0; k < 8; ++k) {
    double t = k / 8.0, t2 = (k + 1) / 8.0;
    auto at = [&](double u) {
      return Pt{x + lean * 26 * s * u * u, ground - 120 * s * u};
    };
    Pt a = at(t), b = at(t2);
    p.Capsule(a, b, (9 - 3 * t) * s);
    p.Shape(k % 2 ? Hex(0xb07a44) : Hex(0x9a6636), Look{0.2, 0.2, 0, 0, 2});
  }
  for (int k = 0; k < 6; ++k) {
    double ang = kPi * (1.05 + k * 0.19);
    double len = (58 + (k % 2) * 10) * s;
    Pt tip{top.x + std::cos(ang) * len, top.y + std::sin(ang) * len * 0.55 + 26 * s};
    cairo_new_path(cr);
    cairo_move_to(cr, top.x, top.y);
    cairo_curve_to(cr, top.x + (tip.x - top.x) * 0.4, top.y - 26 * s, tip.x, tip.y - 14 * s, tip.x, tip.y);
    cairo_curve_to(cr, tip.x - (tip.x - top.x) * 0.1, tip.y - 4 * s, top.x + (tip.x - top.x) * 0.5,
                   top.y - 6 * s, top.x, top.y + 6 * s);
    cairo_close_path(cr);
    p.Shape(k % 2 ? Hex(0x3fae4e) : Hex(0x2f9444), Look{0.25, 0.2, 0.1, 0.2, 2});
  }
  for (int k = 0; k < 3; ++k) {
    p.Circle(top.x - 6 * s + k * 6 * s, top.y + 6 * s + (k % 2) * 3 * s, 6 * s);
    p.Shape(Hex(0x7a4a26), Look{0.3, 0.2, 0, 0.4, 1.5});
  }
}

namespace {

void Sail(Painter& p, double x, double y, double s) {
  p.RoundPoly({{x - 30 * s, y}, {x + 30 * s, y}, {x + 22 * s, y + 12 * s}, {x - 22 * s, y + 12 * s}}, 3 * s);
  p.Shape(Hex(0xa0522d), Look{0.2, 0.2, 0, 0, 2});
  p.RoundPoly({{x - 2 * s, y - 4 * s}, {x - 2 * s, y - 56 * s}, {x - 30 * s, y - 8 * s}}, 3 * s);
  p.Shape(Hex(0xfff6e8), Look{0.1, 0.2, 0, 0.3, 2});
  p.RoundPoly({{x + 2 * s, y - 8 * s}, {x + 2 * s, y - 46 * s}, {x + 22 * s, y - 10 * s}}, 3 * s);
  p.Shape(Hex(0xff7a5a), Look{0.1, 0.2, 0, 0.3, 2});
}

constexpr double kHorizon = 250;

void Sky(Painter& p) {
  cairo_rectangle(p.cr, 0, 0, kW, kH);
  p.FillVertical(Hex(0x58b8ff), Hex(0xffd9b0));
  // The sun low over the sea; centred so the layer still wraps.
  for (auto [r, a] : {std::array<double, 2>{120, 0.18}, {80, 0.3}, {52, 1.0}}) {
    p.Circle(kW / 2, kHorizon - 40, r);
    p.Fill(WithAlpha(Hex(0xfff2a8), a));
  }
}

void Far(Painter& p) {
  for (auto [x, y, s] : {std::array<double, 3>{140, 80, 1.0}, {480, 55, 0.7}, {800, 100, 0.9}}) {
    Wrapped(p, x, [&, y = y, s = s](double cx) { Puff(p, cx, y, s); });
  }
  // The open sea from the horizon down, with glints.
  cairo_rectangle(p.cr, 0, kHorizon, kW, kH - kHorizon);
  p.FillVertical(Hex(0x46b6e8), Hex(0x1f7fc8));
  for (int k = 0; k < 26; ++k) {
    double x = std::fmod(k * 157.0, kW), y = kHorizon + 12 + (k % 7) * 30;
    p.RoundRect(x, y, 18 + (k % 3) * 10, 3, 1.5);
    p.Fill(WithAlpha(kWhite, 0.55));
  }
  // Far islands sitting on the horizon.
  for (auto [x, w, h] : {std::array<double, 3>{220, 120, 40}, {640, 80, 28}}) {
    Wrapped(p, x, [&, w = w, h = h](double cx) {
      p.Ellipse(cx, kHorizon + 2, w, h);
      p.Shape(Hex(0x6fae8a), Look{0.2, 0.1, 0, 0, 2});
      cairo_rectangle(p.cr, cx - w - 4, kHorizon + 2, 2 * w + 8, h + 4);
      p.Fill(Hex(0x46b6e8));
    });
  }
  Wrapped(p, 860, [&](double cx) { Sail(p, cx, kHorizon + 26, 0.8); });
}

void Mid(Painter& p) {
  auto dune = [](double x) { return Ridge(x, 380, {{{22, 2, 0.9}}, {{10, 5, 2.2}}, {{5, 11, 0.3}}}); };
  for (int k = 0; k < 5; ++k) {
    double x = k * kW / 5 + 60;
    Wrapped(p, x, [&, k](double cx) { DrawPalm(p, cx, dune(cx) + 10, 0.9 + 0.1 * (k % 2), k % 2 == 0); });
  }
  FillRidge(p, dune, Hex(0xf8d088), Darker(Hex(0xf0bf70), 0.2), 3.5);
}

void Near(Painter& p) {
  auto beach = [](double x) { return Ridge(x, 452, {{{10, 3, 0.4}}, {{6, 8, 1.9}}}); };
  // Surf running up the beach, then the wet sand and the dry sand in front.
  auto surf = [&](double x) { return beach(x) - 14 + 5 * std::sin(2 * kPi * 9 * x / kW); };
  FillRidge(p, surf, Hex(0xeaf8ff), Hex(0x8fd0f0), 2.5);
  FillRidge(p, beach, Hex(0xf8d592), kInk, 3.5);
  Rng rng(23);
  for (int k = 0; k < 12; ++k) {
    double x = k * kW / 12 + rng.Uniform(-20, 20);
    double y = beach(x) + 22 + rng.Uniform(0, 26);
    Wrapped(p, x, [&, y, k](double cx) {
      if (k % 3 == 0) {
        p.RoundStar(cx, y, 10, 4.5, 5, 1.5);
        p.Shape(Hex(0xff8a5a), Look{0.2, 0.1, 0, 0.3, 1.8});
      } else {
        p.Ellipse(cx, y, 7, 5);
        p.Shape(k % 2 ? Hex(0xffd0e0) : Hex(0xfff4e0), Look{0.2, 0.1, 0, 0.3, 1.5});
      }
    });
  }
}

}  // namespace

void DrawSeasideLayer(Painter& p, int layer) {
  switch (layer) {
    case 0: Sky(p); break;
    case 1: Far(p); break;
    case 2: Mid(p); break;
    default: Near(p); break;
  }
}

void AddSeaside(Bakery& b) {
  AddBackdrop(b, "seaside");
  // Two palms that stand where the level map's desert gives way to the sea.
  b.Add("ui/map_palms", UiCanvas(360, 420), [](Painter& p) {
    DrawPalm(p, 230, 410, 1.9, true);
    DrawPalm(p, 110, 414, 1.5, false);
  });
}

}  // namespace artbake
