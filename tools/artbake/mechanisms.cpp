// Mechanisms placed in levels: springs, the giraffe and the waterspout with their push frames,
// the cannon, the jump blocker's sign, and the lifts, bars, wheels and bridge planks of each
// world theme.
//
// [SECTION] springs      spring, giraffe, waterspout
// [SECTION] cannon       carriage and barrel
// [SECTION] sign         the jump blocker
// [SECTION] themes       the palette of each world
// [SECTION] platforms    lifts, bars, wheels, planks per theme
// [SECTION] recipes

#include <cmath>
#include <string>
#include <vector>

#include "bakes.h"
#include "grass_variants.h"

namespace artbake {

namespace {

constexpr double kPi = 3.14159265358979323846;

const Color kWood = Hex(0xc98a4a);
const Color kMetal = Hex(0x9aa6b8);
const Color kSteel = Hex(0x5c6b80);

void Bolt(Painter& p, double x, double y, double r = 3) {
  p.Circle(x, y, r);
  p.Shape(kMetal, Look{0.3, 0.1, 0, 0.5, 1.5});
}

// ================================================================================ springs ==

void DrawSpring(Painter& p, bool extended) {
  const double top = extended ? 18 : 78;
  const double base = 112;
  // The coil: a zigzag from the base plate to the pad.
  const int turns = 5;
  cairo_new_path(p.cr);
  for (int k = 0; k <= turns * 2; ++k) {
    double y = base - (base - top - 14) * k / (turns * 2.0) - 6;
    double x = k % 2 == 0 ? 34 : 94;
    if (k == 0) {
      cairo_move_to(p.cr, 64, y);
    }
    cairo_line_to(p.cr, x, y);
  }
  cairo_line_to(p.cr, 64, top + 10);
  p.Stroke(kInk, 9, true);
  p.Stroke(Hex(0xd9dee8), 4.5);
  p.RoundRect(16, base - 6, 96, 16, 6);
  p.Shape(kSteel);
  p.RoundRect(12, top, 104, 16, 8);
  p.Shape(Hex(0xe8383d));
  p.RoundRect(28, top + 3, 30, 4, 2);
  p.Fill(WithAlpha(kWhite, 0.6));
}

// The giraffe stands on the canvas bottom; `stretch` lifts its neck and head (the push), `blink`
// closes its eye.
void DrawGiraffe(Painter& p, double stretch, bool blink) {
  cairo_t* cr = p.cr;
  const Color coat = Hex(0xffc84a), spot = Hex(0xc9782a);
  p.Save();
  p.Translate(0, 64);
  // A push crouches the legs a little while the neck shoots up.
  const double crouch = stretch > 0 ? 6 : 0;
  for (double x : {58.0, 78.0, 120.0, 140.0}) {
    p.RoundRect(x - 7, 230 + crouch, 14, 86 - crouch, 6);
    p.Shape(x < 100 ? Darker(coat, 0.12) : coat);
    p.RoundRect(x - 8, 306, 16, 10, 3);
    p.Fill(Hex(0x5a3424));
  }
  p.Translate(0, crouch);
  p.RoundRect(40, 190, 118, 66, 30);  // body
  p.Shape(coat);
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 212);
  cairo_curve_to(cr, 24, 214, 18, 226 - stretch * 0.4, 14, 240 - stretch * 0.8);
  p.Stroke(kInk, 5, true);
  p.Stroke(coat, 2.5);
  // Neck and head; the neck reaches `stretch` higher.
  const double neckTop = 60 - stretch - crouch;
  p.Poly({{120, 200}, {150, 200}, {156, neckTop}, {132, neckTop}});
  p.Shape(coat, Look{0.2, 0.1, 0.15, 0.3});
  const double mane = (200 - neckTop) / 3.2;
  for (int k = 0; k < 3; ++k) {
    double y = neckTop - 10 + k * mane;
    p.RoundPoly({{128, y + 10}, {136, y}, {144, y + 10}}, 2);
  }
  p.Clear();
  for (auto pt : {Pt{60, 210}, Pt{90, 226}, Pt{118, 208}, Pt{140, 232}}) {
    p.RoundStar(pt.x, pt.y, 9, 6, 5, 3, pt.x);
    p.Fill(WithAlpha(spot, 0.9));
  }
  for (double f : {0.3, 0.62}) {
    double y = 200 - (200 - neckTop) * f;
    p.RoundStar(142, y, 8, 5, 5, 3, y);
    p.Fill(WithAlpha(spot, 0.9));
  }
  p.RoundStar(70, 238, 9, 6, 5, 3, 70);
  p.Fill(WithAlpha(spot, 0.9));
  p.Translate(0, -stretch - crouch);
  // The head tips back a little on a push, as if tossing something.
  p.Translate(146, 50);
  p.Rotate(stretch > 0 ? -12 : 0);
  p.Translate(-146, -50);
  p.RoundRect(118, 30, 56, 40, 18);  // head
  p.Shape(coat);
  p.RoundRect(150, 44, 32, 26, 12);  // muzzle
  p.Shape(Hex(0xffe0a0));
  p.Circle(172, 54, 2);
  p.Fill(kInk);
  for (double x : {128.0, 144.0}) {
    p.Capsule({x, 30}, {x - 2, 14}, 3);
    p.Shape(Hex(0xc9782a), Look{0, 0, 0, 0, 2});
    p.Circle(x - 2, 12, 5);
    p.Shape(Hex(0xc9782a), Look{0.2, 0.1, 0, 0.3, 2});
  }
  p.Ellipse(114, 40, 10, 5);
  p.Shape(coat);
  if (blink) {
    cairo_new_path(cr);
    cairo_move_to(cr, 144, 41);
    cairo_curve_to(cr, 147, 45, 153, 45, 156, 41);
    p.Stroke(kInk, 2.5);
  } else {
    p.Eye(150, 40, 7, 0.6, stretch > 0 ? -0.4 : 0.1);
  }
  if (stretch > 0) {
    p.Ellipse(170, 64, 7, 5);  // a delighted open mouth
    p.Shape(Hex(0xc2435a), Look{0, 0, 0, 0, 2});
  } else {
    p.Smile(164, 62, 10, 0.3);
  }
  p.Restore();
}

// A jet of water `height` px tall standing on the canvas bottom: a wavy column that flares into
// a foamy crown, with a splash at its foot.
void DrawWaterspout(Painter& p, double height) {
  cairo_t* cr = p.cr;
  const double foot = 250, top = foot - height;
  auto edge = [top](double y, double side) {
    double w = 14 + 4 * std::sin(y * 0.09) + (y < top + 30 ? (top + 30 - y) * 0.35 : 0);
    return 48 + side * w;
  };
  cairo_new_path(cr);
  cairo_move_to(cr, edge(foot, -1), foot);
  for (double y = foot; y >= top; y -= 5) cairo_line_to(cr, edge(y, -1), y);
  for (double y = top; y <= foot; y += 5) cairo_line_to(cr, edge(y, 1), y);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(20, 0, 76, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.25, 0.62, 1, 0.92);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 0.78, 0.94, 1, 0.96);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.22, 0.52, 0.95, 0.92);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  p.Stroke(Hex(0x1f4f9a), 2.5);
  for (double y = top + 40; y < foot - 24; y += 34) {
    cairo_new_path(cr);
    cairo_move_to(cr, 42, y);
    cairo_curve_to(cr, 40, y + 8, 42, y + 16, 44, y + 22);
    p.Stroke(WithAlpha(kWhite, 0.85), 3);
  }
  // Foam crown, and drops thrown off it (more of them the taller the jet).
  for (auto c : {Pt{26, 0}, Pt{70, 0}, Pt{38, -12}, Pt{58, -12}, Pt{48, -20}}) {
    p.Circle(c.x, top + c.y, 12);
    p.Shape(Hex(0xeaf8ff), Look{0.1, 0.2, 0.2, 0.6, 2.5});
  }
  const int drops = height > 150 ? 4 : height > 80 ? 2 : 0;
  const Pt spray[] = {{12, -22}, {84, -24}, {30, -34}, {68, -34}};
  for (int k = 0; k < drops; ++k) {
    p.Circle(spray[k].x, top + spray[k].y + 6, 5);
    p.Shape(Hex(0x9ad7ff), Look{0.3, 0, 0, 0.9, 2});
  }
  // Splash at the foot.
  for (auto c : {Pt{26, 248}, Pt{70, 248}, Pt{48, 244}}) {
    p.Ellipse(c.x, c.y, 16, 8);
    p.Shape(Hex(0xd8f0ff), Look{0.1, 0.1, 0.1, 0.4, 2});
  }
}

// ================================================================================= cannon ==

void DrawCannonBase(Painter& p) {
  p.RoundPoly({{30, 96}, {50, 30}, {110, 30}, {130, 96}}, 10);
  p.Shape(kWood);
  p.Circle(80, 44, 12);
  p.Shape(kSteel);
  for (double x : {44.0, 116.0}) {
    p.Circle(x, 88, 22);
    p.Shape(Hex(0x8a5a33));
    for (int k = 0; k < 4; ++k) {
      double a = k * kPi / 4;
      cairo_new_path(p.cr);
      cairo_move_to(p.cr, x - 16 * std::cos(a), 88 - 16 * std::sin(a));
      cairo_line_to(p.cr, x + 16 * std::cos(a), 88 + 16 * std::sin(a));
      p.Stroke(Hex(0x5a3424), 3);
    }
    p.Circle(x, 88, 6);
    p.Shape(kSteel, Look{0.3, 0.1, 0, 0.5, 2});
  }
}

void DrawCannonBarrel(Painter& p) {
  // Rotation axis at (48, 48); the muzzle points to +x.
  p.RoundRect(24, 18, 140, 60, 28);
  p.Shape(Hex(0x3c4a63), Look{0.35, 0.25, 0.25, 0.6});
  p.RoundRect(150, 12, 30, 72, 12);
  p.Shape(Hex(0x4d5a73), Look{0.35, 0.25, 0.25, 0.6});
  p.Ellipse(180, 48, 6, 24);
  p.Fill(kInk);
  for (double x : {70.0, 110.0}) {
    p.RoundRect(x, 16, 10, 64, 4);
    p.Shape(Hex(0xf2c230), Look{0.35, 0.2, 0.1, 0.5, 2});
  }
  p.Circle(48, 48, 10);
  p.Shape(Hex(0xf2c230), Look{0.35, 0.2, 0.1, 0.5, 2});
}

// =================================================================================== sign ==

// A signpost with a round board: a jump arrow struck through. Stands on the canvas bottom.
void DrawNoJumpSign(Painter& p) {
  cairo_t* cr = p.cr;
  p.RoundRect(50, 100, 12, 104, 4);  // post
  p.Shape(kWood, Look{0.25, 0.2, 0.1, 0.3});
  p.RoundRect(38, 198, 36, 10, 4);
  p.Shape(Hex(0x7a8a5a));
  p.Circle(56, 58, 50);  // board
  p.Shape(Hex(0xe8383d), Look{0.3, 0.25, 0.2, 0.5, 3});
  p.Circle(56, 58, 37);
  p.Shape(kWhite, Look{0.05, 0.12, 0.1, 0.2, 2});
  // The jump: a bold up arrow leaping off a ground line.
  p.RoundPoly({{56, 24}, {80, 50}, {65, 50}, {65, 76}, {47, 76}, {47, 50}, {32, 50}}, 3);
  p.Fill(WithAlpha(kInk, 0.88));
  cairo_new_path(cr);
  cairo_move_to(cr, 30, 86);
  cairo_line_to(cr, 82, 86);
  p.Stroke(WithAlpha(kInk, 0.88), 5);
  // Struck through.
  p.Save();
  p.Translate(56, 58);
  p.Rotate(45);
  p.RoundRect(-38, -6, 76, 12, 5);
  p.Shape(Hex(0xe8383d), Look{0.2, 0.2, 0.1, 0.3, 2});
  p.Restore();
  p.Gloss(40, 30, 14, 7, 0.45);
}

// ================================================================================= themes ==

struct Theme {
  const char* name;
  Color body;     // the platform's material
  Color trim;     // edges and bands
  Color top;      // what lies on top (grass, sand, snow)
  Color accent;   // gems, rivets, ropes
  bool snowy;     // snow caps and icicles
  bool carved;    // a carved zigzag band (sandstone)
};

const Theme kThemes[] = {
    {"grass", kWood, Hex(0x8a5a33), Hex(0x6fcf4a), Hex(0xd9b48a), false, false},
    {"desert", Hex(0xe8b96a), Hex(0xc9853a), Hex(0xf5dc9a), Hex(0x3dc0b8), false, true},
    {"snow", Hex(0x9ec9e8), Hex(0x5f86b0), Hex(0xffffff), Hex(0xd9f2ff), true, false},
    {"ice", Hex(0x6fc8f0), Hex(0x2f78b8), Hex(0xe4fdff), Hex(0xb8f4ff), true, false},
    {"castle", Hex(0x6e6890), Hex(0x3a3454), Hex(0x9a96b4), Hex(0xe8b64a), false, false},
};

// A wavy cap along the top of a slab from x0 to x1 at height y, `depth` px deep.
void Cap(Painter& p, double x0, double x1, double y, double depth, const Theme& t) {
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y - 2);
  for (double x = x0; x <= x1; x += 4) cairo_line_to(cr, x, y - 2);
  for (double x = x1; x >= x0; x -= 2) {
    double wave = t.snowy ? 0.5 + 0.5 * std::sin(x * 0.11) : 0.5 + 0.5 * std::sin(x * 0.45);
    cairo_line_to(cr, x, y + depth * (0.45 + 0.55 * wave));
  }
  cairo_close_path(cr);
  p.Shape(t.top, Look{0.15, 0.12, 0, t.snowy ? 0.5 : 0.3, 2});
  if (!t.snowy && !t.carved) {
    // Grass tufts poking up from the edge.
    for (double x = x0 + 10; x < x1 - 6; x += 23) {
      p.RoundPoly({{x - 4, y}, {x - 1, y - 7}, {x + 2, y}}, 1);
      p.Shape(Darker(t.top, 0.1), Look{0, 0, 0, 0, 1.5});
    }
  }
}

void IciclesBelow(Painter& p, double x0, double x1, double y) {
  for (double x = x0 + 8; x < x1 - 4; x += 15) {
    double len = 5 + 6 * std::abs(std::sin(x * 0.37));
    p.RoundPoly({{x - 4, y}, {x + 4, y}, {x, y + len}}, 1.5);
    p.Shape(Hex(0xeefaff), Look{0.2, 0.1, 0, 0.5, 1.5});
  }
}

// The face of a slab (x, y, w, h): grain for wood, a carved band for sandstone, cracks and
// shine for ice.
void SlabFace(Painter& p, double x, double y, double w, double h, const Theme& t, uint32_t seed) {
  cairo_t* cr = p.cr;
  Rng rng(seed);
  cairo_save(cr);
  p.RoundRect(x, y, w, h, std::min(10.0, h / 2));
  cairo_clip(cr);
  if (t.carved) {
    cairo_new_path(cr);
    const double mid = y + h * 0.55, amp = h * 0.18;
    for (double xx = x; xx <= x + w; xx += 12) cairo_line_to(cr, xx, mid + ((static_cast<int>((xx - x) / 12) % 2) ? amp : -amp));
    p.Stroke(WithAlpha(t.trim, 0.9), 3);
    for (double xx = x + 18; xx < x + w - 8; xx += 48) {
      p.Circle(xx, mid, 3.5);
      p.Shape(t.accent, Look{0.3, 0.1, 0, 0.6, 1.5});
    }
  } else if (t.snowy) {
    for (int k = 0; k < 3; ++k) {
      double cx = rng.Uniform(x + 12, x + w - 12);
      cairo_new_path(cr);
      cairo_move_to(cr, cx, y + h * 0.3);
      cairo_line_to(cr, cx + 6, y + h * 0.55);
      cairo_line_to(cr, cx + 2, y + h * 0.85);
      p.Stroke(WithAlpha(Hex(0xffffff), 0.7), 1.8);
    }
    p.Poly({{x + w * 0.1, y + h}, {x + w * 0.25, y}, {x + w * 0.32, y}, {x + w * 0.17, y + h}});
    p.Fill(WithAlpha(kWhite, 0.28));
  } else {
    for (int k = 0; k < 2; ++k) {
      double yy = y + h * (0.38 + 0.3 * k);
      cairo_new_path(cr);
      cairo_move_to(cr, x + 6, yy);
      cairo_curve_to(cr, x + w * 0.3, yy - 3, x + w * 0.6, yy + 3, x + w - 6, yy - 1);
      p.Stroke(WithAlpha(Darker(t.body, 0.4), 0.6), 1.8);
    }
  }
  cairo_restore(cr);
}

// ============================================================================== platforms ==

// Canvas 256x64, centre at (128, 32): the platform's collider is 2 x 0.3 units (y 13..51).
void DrawLift(Painter& p, const Theme& t) {
  const double x = 4, y = 13, w = 248, h = 38;
  p.RoundRect(x, y, w, h, 10);
  p.Shape(t.body, Look{0.25, 0.25, 0.2, 0.3});
  SlabFace(p, x, y, w, h, t, 7);
  // A darker rail along the bottom, riveted.
  p.RoundRect(x + 2, y + h - 10, w - 4, 10, 5);
  p.Shape(t.trim, Look{0.2, 0.2, 0.1, 0.2, 2});
  for (double bx = x + 16; bx < x + w - 8; bx += 36) Bolt(p, bx, y + h - 5, 2.6);
  Cap(p, x + 4, x + w - 4, y + 2, t.snowy ? 8 : 6, t);
  if (t.snowy) IciclesBelow(p, x + 6, x + w - 6, y + h);
}

// Canvas 384x48, centre (192, 24): the bar's collider is 3 x 0.25 units (y 8..40).
void DrawBar(Painter& p, const Theme& t) {
  const double x = 4, y = 8, w = 376, h = 32;
  p.RoundRect(x, y, w, h, 14);
  p.Shape(t.body, Look{0.25, 0.25, 0.2, 0.35});
  SlabFace(p, x, y, w, h, t, 11);
  // Bands every half unit make the swing easy to read.
  for (int k = 1; k < 6; ++k) {
    double bx = x + k * w / 6;
    if (std::abs(bx - 192) < 20) continue;
    p.RoundRect(bx - 4, y + 1, 8, h - 2, 3);
    p.Shape(t.trim, Look{0.2, 0.15, 0.05, 0.2, 1.5});
  }
  Cap(p, x + 8, x + w - 8, y + 1, 5, t);
  if (t.snowy) IciclesBelow(p, x + 10, x + w - 10, y + h);
  // The hub it turns about.
  p.Circle(192, 24, 11);
  p.Shape(kMetal, Look{0.3, 0.2, 0.1, 0.5, 2});
  p.Circle(192, 24, 4);
  p.Fill(kSteel);
}

// Canvas 384x384, hub at the centre: a wooden wheel, a sun stone or an ice wheel.
void DrawWheel(Painter& p, const Theme& t) {
  const double c = 192;
  cairo_t* cr = p.cr;
  p.Circle(c, c, 184);
  cairo_new_sub_path(cr);
  cairo_arc(cr, c, c, 150, 0, 2 * kPi);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  p.Shape(t.body, Look{0.25, 0.25, 0.15, 0.3, 3});
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  const int spokes = t.snowy ? 6 : 8;
  for (int k = 0; k < spokes; ++k) {
    p.Save();
    p.Translate(c, c);
    p.Rotate(k * 360.0 / spokes);
    p.RoundRect(-10, -152, 20, 152, 8);
    p.Shape(Darker(t.body, 0.1), Look{0.2, 0.2, 0.1, 0.2, 2.5});
    if (t.snowy) {
      // Snowflake barbs on every spoke.
      for (double r : {70.0, 115.0}) {
        for (double side : {-1.0, 1.0}) {
          cairo_new_path(cr);
          cairo_move_to(cr, 0, -r);
          cairo_line_to(cr, side * 26, -r - 26);
          p.Stroke(kInk, 9, true);
          p.Stroke(Hex(0xeefaff), 5);
        }
      }
    }
    p.Restore();
  }
  if (t.carved) {
    // Sun rays round the rim of the stone.
    for (int k = 0; k < 16; ++k) {
      p.Save();
      p.Translate(c, c);
      p.Rotate(k * 22.5 + 11.25);
      p.RoundPoly({{-9, -150}, {0, -132}, {9, -150}}, 2);
      p.Shape(t.trim, Look{0.2, 0.1, 0, 0.2, 1.8});
      p.Restore();
    }
  }
  p.Circle(c, c, 34);
  p.Shape(t.carved ? t.accent : kMetal, Look{0.3, 0.2, 0.2, 0.5, 3});
  p.Circle(c, c, 12);
  p.Shape(kSteel, Look{0.3, 0.2, 0.1, 0.5, 2});
  for (int k = 0; k < 16; ++k) {
    double a = k * kPi / 8;
    p.Circle(c + 167 * std::cos(a), c + 167 * std::sin(a), t.snowy ? 5 : 4);
    p.Shape(t.snowy ? kWhite : t.carved ? t.accent : kMetal, Look{0.3, 0.1, 0, 0.5, 1.5});
  }
}

// Canvas 128x48, centre (64, 24): the plank's collider is 1 x 0.3 units (y 5..43). Rope
// lashings at both ends tie it to its neighbours.
void DrawPlank(Painter& p, const Theme& t) {
  const double x = 3, y = 5, w = 122, h = 38;
  p.RoundRect(x, y, w, h, 6);
  p.Shape(t.body, Look{0.25, 0.25, 0.2, 0.3});
  SlabFace(p, x, y, w, h, t, 3);
  for (double rx : {12.0, 116.0}) {
    for (int k = 0; k < 3; ++k) {
      p.RoundRect(rx - 6, y + 6 + k * 10, 12, 5, 2.5);
      p.Shape(t.carved ? Hex(0xd9b48a) : t.snowy ? Hex(0xb8c4d6) : t.accent, Look{0.2, 0.1, 0, 0.2, 1.5});
    }
  }
  if (t.snowy) {
    Cap(p, x + 4, x + w - 4, y + 2, 7, t);
    IciclesBelow(p, x + 20, x + w - 20, y + h);
  } else if (t.carved) {
    // Sun-bleached, with a crack.
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 52, y + 4);
    cairo_line_to(p.cr, 60, y + 16);
    cairo_line_to(p.cr, 56, y + 26);
    p.Stroke(WithAlpha(Darker(t.body, 0.5), 0.7), 1.8);
  } else {
    Bolt(p, 30, y + 10);
    Bolt(p, 98, y + 10);
  }
}

}  // namespace

// ================================================================================ recipes ==

void AddMechanisms(Bakery& b) {
  b.Add("level/spring_0", Prop(128, 128), [](Painter& p) { DrawSpring(p, false); });
  b.Add("level/spring_1", Prop(128, 128), [](Painter& p) { DrawSpring(p, true); });
  b.Add("level/giraffe_0", Prop(192, 384), [](Painter& p) { DrawGiraffe(p, 0, false); });
  b.Add("level/giraffe_1", Prop(192, 384), [](Painter& p) { DrawGiraffe(p, 52, false); });
  b.Add("level/giraffe_blink", Prop(192, 384), [](Painter& p) { DrawGiraffe(p, 0, true); });
  Canvas spout = Prop(96, 256);
  spout.stickerPx = 0;
  const double heights[] = {70, 130, 215};
  for (int f = 0; f < 3; ++f)
    b.Add("level/waterspout_" + std::to_string(f), spout, [h = heights[f]](Painter& p) { DrawWaterspout(p, h); });
  b.Add("level/cannon_base", Prop(160, 112), DrawCannonBase);
  b.Add("level/cannon_barrel", Prop(192, 96, 48.0 / 192, 0.5), DrawCannonBarrel);
  b.Add("level/no_jump_sign", Prop(112, 208), DrawNoJumpSign);
  static const std::vector<Theme> themes = [] {
    std::vector<Theme> all(std::begin(kThemes), std::end(kThemes));
    for (const GrassVariant& v : GrassVariants()) {
      all.push_back({v.name, Hex(v.body), Hex(v.trim), Hex(v.cap), Hex(v.accent), false, false});
    }
    return all;
  }();
  for (const Theme& t : themes) {
    const std::string n = t.name;
    b.Add("level/lift_" + n, Prop(256, 64, 0.5, 0.5), [&t](Painter& p) { DrawLift(p, t); });
    b.Add("level/bar_" + n, Prop(384, 48, 0.5, 0.5), [&t](Painter& p) { DrawBar(p, t); });
    b.Add("level/wheel_" + n, Prop(384, 384, 0.5, 0.5), [&t](Painter& p) { DrawWheel(p, t); });
    b.Add("level/plank_" + n, Prop(128, 48, 0.5, 0.5), [&t](Painter& p) { DrawPlank(p, t); });
  }
}

}  // namespace artbake
