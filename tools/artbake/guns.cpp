// Ten guns, each drawn once in gun space and baked small (held) and large (shop), with their
// bullets and the muzzle flash.
//
// Gun space: the grip where the hand holds it is the origin, the barrel points to +x, one unit
// is one pixel of the held picture.

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "bakes.h"

namespace artbake {

namespace {

// Draws ten guns, their shots and their muzzle flashes as vector shapes and registers each picture
// with the Bakery under a string key. AddGuns is the entry point: for gun numbers 1 to 10 it sets
// up a Canvas per picture and hands over a callback that moves the Painter to the right origin and
// calls one of the Draw functions. Those functions share the palette from ColorsOf, keyed by the
// same gun number. Position also ties the parts together: the grip offset, the 0.8 held scale and
// the muzzle table together decide where a flash lands, so a change to one needs the others
// checked.
constexpr double kPi = 3.14159265358979323846;

// Held canvas: the grip sits at (kGripX, kGripY) from the top-left.
constexpr int kHeldW = 112, kHeldH = 64;
// In canvas pixels, y down. The held picture uses the pair twice, once as its pivot and once as
// the drawing origin, so gun-space (0, 0) lands exactly on the pivot.
constexpr double kGripX = 30, kGripY = 40;
// Where the player's GunFlash sits from the grip, in held pixels (x right, y down).
constexpr Pt kFlashPoint{0.66 * 128, -0.03 * 128};

// body and dark are two material colours, not a light and shade pair: gun 3 has a teal body and an
// orange dark. The shots and flashes draw on bullet and glow, though several of them use fixed
// colours instead.
struct GunColors {
  Color body, dark, accent, bullet, glow;
};

// Gun 10 has no case of its own and takes the default, as does any number outside 1 to 9. DrawGun
// follows the same rule, but in DrawBullet and DrawGunFlash the default is gun 1.
GunColors ColorsOf(int i) {
  switch (i) {
    case 1: return {Hex(0x6f86a6), Hex(0x3c4a63), Hex(0xffc93c), Hex(0xffd54a), Hex(0xfff3a0)};
    case 2: return {Hex(0xb9c2cf), Hex(0x7a4a2a), Hex(0xf2c230), Hex(0xffb03a), Hex(0xffe08a)};
    case 3: return {Hex(0x2fc6b8), Hex(0xff8a3a), Hex(0xfff06a), Hex(0x4dfff0), Hex(0xc8fffb)};
    case 4: return {Hex(0x4a4f5c), Hex(0x2a2d36), Hex(0xff5a4a), Hex(0xffd54a), Hex(0xfff0b0)};
    case 5: return {Hex(0x8a5a33), Hex(0x555c6a), Hex(0xd6a45a), Hex(0xff8a3a), Hex(0xffd08a)};
    case 6: return {Hex(0xff8a2a), Hex(0x36b34a), Hex(0x9ad7ff), Hex(0x5ab8ff), Hex(0xd8f0ff)};
    case 7: return {Hex(0xeef2f8), Hex(0x7a4fd1), Hex(0xff5ad1), Hex(0xff5ad1), Hex(0xffd0f4)};
    case 8: return {Hex(0x6e9a3a), Hex(0x3f5a24), Hex(0xe8383d), Hex(0xe8383d), Hex(0xffb070)};
    case 9: return {Hex(0xff7fb8), Hex(0x8a5ad1), Hex(0x9af0ff), Hex(0xb8f4ff), Hex(0xffffff)};
    default: return {Hex(0xf2c230), Hex(0xb5781e), Hex(0x4dd0ff), Hex(0xffe14a), Hex(0xfff7c0)};
  }
}

// Draws the handle around the origin, so it must be called while the painter is still in plain gun
// space. A positive tilt swings the lower end back, away from the barrel. Save and Restore keep
// that tilt from reaching the parts drawn next.
void Grip(Painter& p, Color c, double tilt = 12) {
  p.Save();
  p.Rotate(tilt);
  p.RoundRect(-7, -6, 14, 24, 5);
  p.Shape(c);
  for (int k = 0; k < 3; ++k) {
    // Each groove starts a fresh path, so every stroke covers one line alone. They sit at y = 2, 7
    // and 12, inside the handle, which runs from -6 to 18.
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, -3, 2 + k * 5);
    cairo_line_to(p.cr, 3, 2 + k * 5);
    p.Stroke(WithAlpha(Darker(c, 0.5), 0.7), 1.2);
  }
  p.Restore();
}

// The guard is the lower half of a circle: with y pointing down, the arc from 0 to pi runs from
// the front, through the bottom, to the back. The new path matters because cairo_arc would
// otherwise join its start to any current point with a line.
void Trigger(Painter& p, double x) {
  cairo_new_path(p.cr);
  cairo_arc(p.cr, x, -2, 7, 0, kPi);
  p.Stroke(kInk, 3);
}

// Paints from back to front, since later shapes cover earlier ones: the trigger guard and grip
// come first, so the body hides their upper ends. The function sets no position or size of its
// own, which lets the held, shop and card pictures reuse it under different transforms. A change
// to a barrel's end must be carried over to MuzzleOf, and a change in length to the span table in
// AddGuns.
void DrawGun(Painter& p, int i) {
  const GunColors c = ColorsOf(i);
  cairo_t* cr = p.cr;
  switch (i) {
    case 1: {  // pistol
      Trigger(p, 8);
      Grip(p, c.dark);
      p.RoundRect(-10, -20, 56, 16, 5);
      p.Shape(c.body);
      p.RoundRect(40, -17, 10, 9, 2);
      p.Shape(c.dark);
      p.RoundRect(-6, -16, 32, 4, 2);
      p.Fill(WithAlpha(kWhite, 0.35));
      p.Circle(0, -12, 2.5);
      p.Fill(c.accent);
      break;
    }
    case 2: {  // revolver
      Trigger(p, 6);
      p.Save();
      p.Rotate(18);
      p.RoundPoly({{-7, -6}, {7, -6}, {10, 20}, {-6, 22}}, 6);
      p.Shape(c.dark);
      p.Restore();
      p.RoundRect(14, -19, 46, 9, 4);
      p.Shape(c.body);
      p.RoundRect(-8, -22, 30, 18, 6);
      p.Shape(c.body);
      p.RoundRect(0, -20, 16, 14, 5);  // cylinder
      p.Shape(Darker(c.body, 0.1));
      for (int k = 0; k < 3; ++k) {
        p.Circle(4 + k * 4.5, -13, 1.4);
        p.Fill(kInk);
      }
      p.RoundRect(54, -23, 4, 5, 1);
      p.Shape(c.body);
      p.Circle(-6, -24, 3);
      p.Shape(c.accent);
      break;
    }
    case 3: {  // blaster
      Trigger(p, 8);
      Grip(p, c.dark, 8);
      p.RoundPoly({{-12, -24}, {30, -26}, {44, -16}, {30, -4}, {-12, -4}}, 7);
      p.Shape(c.body);
      p.RoundRect(40, -19, 18, 8, 4);
      p.Shape(c.dark);
      for (int k = 0; k < 3; ++k) {
        p.RoundRect(4 + k * 9, -22, 5, 14, 2.5);
        p.Shape(c.accent, Look{0.3, 0.1, 0, 0.6, 1.5});
      }
      p.Circle(58, -15, 5);
      p.Shape(c.glow, Look{0.4, 0, 0, 0.9, 1.5});
      p.RoundPoly({{-12, -22}, {-4, -34}, {4, -24}}, 2);
      p.Shape(c.dark);
      break;
    }
    case 4: {  // submachine gun
      Trigger(p, 10);
      Grip(p, c.dark, 6);
      // The magazine is tilted about its own top at (24, -4), so the move has to come before the
      // rotation. The body is drawn afterwards and covers the joint.
      p.Save();
      p.Translate(24, -4);
      p.Rotate(8);
      p.RoundRect(-5, 0, 11, 24, 3);  // magazine
      p.Shape(c.dark);
      p.Restore();
      p.RoundRect(-20, -16, 14, 10, 4);  // stock
      p.Shape(c.dark);
      p.RoundRect(-10, -22, 52, 18, 5);
      p.Shape(c.body);
      p.RoundRect(40, -17, 20, 7, 3);
      p.Shape(c.dark);
      for (int k = 0; k < 4; ++k) {
        p.Circle(46 + k * 4, -13.5, 1.3);
        p.Fill(kInk);
      }
      p.RoundRect(6, -27, 16, 6, 2);
      p.Shape(c.accent);
      break;
    }
    case 5: {  // shotgun
      Trigger(p, 6);
      p.RoundPoly({{-28, -18}, {-2, -20}, {4, -4}, {-6, 8}, {-26, 2}}, 6);  // stock
      p.Shape(c.body);
      p.RoundRect(-4, -22, 72, 8, 3);
      p.Shape(c.dark);
      p.RoundRect(-4, -14, 68, 8, 3);
      p.Shape(Darker(c.dark, 0.05));
      p.RoundRect(18, -13, 28, 9, 4);  // pump
      p.Shape(c.accent);
      break;
    }
    case 6: {  // water gun
      Trigger(p, 8);
      Grip(p, c.body, 10);
      p.RoundRect(-12, -22, 52, 18, 9);
      p.Shape(c.body);
      p.RoundRect(36, -17, 20, 7, 3);
      p.Shape(c.dark);
      p.Circle(10, -30, 12);  // tank
      p.Shape(WithAlpha(c.accent, 0.95), Look{0.3, 0.15, 0.15, 0.9});
      p.Ellipse(10, -26, 8, 4);
      p.Fill(WithAlpha(Hex(0x2f8fff), 0.6));
      p.Circle(-4, -12, 3.5);
      p.Shape(c.dark);
      break;
    }
    case 7: {  // laser rifle
      Trigger(p, 8);
      Grip(p, c.dark, 8);
      p.RoundPoly({{-26, -12}, {-10, -20}, {-10, -4}, {-24, 2}}, 4);
      p.Shape(c.body);
      p.RoundPoly({{-10, -24}, {50, -22}, {58, -14}, {50, -6}, {-10, -4}}, 7);
      p.Shape(c.body);
      p.RoundRect(0, -18, 40, 6, 3);
      p.Shape(c.accent, Look{0.4, 0, 0, 0.8, 1.5});
      p.RoundRect(56, -17, 12, 6, 3);
      p.Shape(c.dark);
      p.RoundRect(8, -32, 22, 8, 3);
      p.Shape(c.dark);
      break;
    }
    case 8: {  // rocket launcher
      Grip(p, c.dark, 0);
      p.RoundRect(-30, -28, 96, 20, 9);
      p.Shape(c.body);
      p.RoundRect(58, -31, 12, 26, 5);
      p.Shape(c.dark);
      p.RoundRect(-34, -31, 10, 26, 4);
      p.Shape(c.dark);
      p.RoundRect(0, -38, 16, 10, 3);
      p.Shape(Hex(0x3c4a63));
      p.Circle(12, -33, 2.5);
      p.Fill(Hex(0x9ad7ff));
      for (int k = 0; k < 3; ++k) {
        // Slanted warning stripes, 6 units wide and 14 apart, with the lower edge 4 units further
        // back. They span y from -28 to -8, the full height of the tube. The .0 matters: an int
        // computed from k would be a narrowing conversion inside the braces and would not compile.
        p.Poly({{-12.0 + k * 14, -28}, {-6.0 + k * 14, -28}, {-10.0 + k * 14, -8},
                {-16.0 + k * 14, -8}});
        p.Fill(WithAlpha(Hex(0xf2c230), 0.9));
      }
      break;
    }
    case 9: {  // bubble gun
      Trigger(p, 6);
      Grip(p, c.body, 14);
      p.RoundRect(-12, -22, 44, 18, 9);
      p.Shape(c.body);
      p.Circle(44, -14, 12);
      // Starts the inner circle as a separate contour. Without it cairo_arc would draw a line from
      // the outer circle to the inner one.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 44, -14, 7, 0, 2 * kPi);
      // With the even-odd rule the area inside both circles counts as outside, which leaves a ring
      // with an open middle. Both arcs run the same way, so the winding rule would fill the hole.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      p.Shape(c.dark);
      // The fill rule stays set on the cairo context, so it is put back before the film and the
      // shapes after it are filled.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      p.Circle(44, -14, 6.5);
      p.Fill(WithAlpha(c.accent, 0.5));
      p.Circle(2, -30, 7);
      p.Shape(WithAlpha(c.accent, 0.85), Look{0.4, 0.1, 0.1, 0.9, 2});
      break;
    }
    default: {  // golden hand cannon
      Trigger(p, 10);
      Grip(p, c.dark, 10);
      p.RoundPoly({{-14, -28}, {40, -28}, {48, -16}, {40, -2}, {-14, -2}}, 9);
      p.Shape(c.body, Look{0.4, 0.25, 0.2, 0.9});
      p.RoundRect(42, -24, 24, 18, 7);
      p.Shape(c.body, Look{0.4, 0.25, 0.2, 0.9});
      p.Ellipse(66, -15, 4, 8);
      p.Fill(kInk);
      p.RoundStar(14, -15, 9, 4.5, 4, 2, 0);
      p.Shape(c.accent, Look{0.4, 0.1, 0.1, 0.9, 1.5});
      p.RoundRect(-10, -32, 20, 6, 3);
      p.Shape(c.dark);
      break;
    }
  }
}

// Draws the shot flying to the right, in canvas pixels with the origin at the top left. Most
// measures are fractions of w and h, but some offsets are fixed pixels that suit the 32 by 18
// canvas. Guns 2, 4 and 5 use their own fixed colours here, so their palette bullet colour shows
// up only in the special bullet.
void DrawBullet(Painter& p, int i, double w, double h) {
  const GunColors c = ColorsOf(i);
  cairo_t* cr = p.cr;
  const double cx = w / 2, cy = h / 2;
  switch (i) {
    case 6: {  // water drop, flying right
      // Two mirrored curves meet in a point at the front and bulge behind it. At 32 by 18 the tip
      // is at (29, 9) and the back at x = 4.
      cairo_new_path(cr);
      cairo_move_to(cr, w - 3, cy);
      cairo_curve_to(cr, cx, cy - h * 0.45, 4, cy - h * 0.4, 4, cy);
      cairo_curve_to(cr, 4, cy + h * 0.4, cx, cy + h * 0.45, w - 3, cy);
      cairo_close_path(cr);
      p.Shape(c.bullet);
      break;
    }
    case 9:
      p.Circle(cx, cy, h / 2 - 3);
      p.Shape(WithAlpha(c.bullet, 0.55), Look{0.3, 0, 0.1, 1.0, 2});
      break;
    case 7:
      // The corner radius is half the bar's height, which makes the ends full half circles.
      p.RoundRect(3, cy - h * 0.22, w - 6, h * 0.44, h * 0.22);
      p.Shape(c.bullet, Look{0.5, 0, 0, 0.8, 2});
      p.RoundRect(8, cy - 1.5, w - 16, 3, 1.5);
      p.Fill(kWhite);
      break;
    case 8: {
      p.Poly({{5, cy - h * 0.42}, {14, cy - h * 0.2}, {14, cy + h * 0.2}, {5, cy + h * 0.42}});
      p.Shape(c.dark, Look{0.2, 0.2, 0, 0.3, 1.5});
      p.RoundPoly({{8, cy - h * 0.22}, {w - 12, cy - h * 0.22}, {w - 3, cy}, {w - 12, cy + h * 0.22},
                   {8, cy + h * 0.22}},
                  3);
      p.Shape(c.bullet);
      break;
    }
    case 2: {  // a copper slug with a smoky trail
      for (int k = 0; k < 3; ++k) {
        // The puffs grow and thicken towards the slug: x = 4, 9, 14 with radius 2.2, 2.8, 3.4 and
        // alpha 0.35, 0.5, 0.65. The slug starts at x = 14 and is painted over the last one.
        p.Circle(4 + k * 5, cy + (k % 2 ? 1.5 : -1.5), 2.2 + k * 0.6);
        p.Fill(WithAlpha(Hex(0xd8d2cc), 0.35 + 0.15 * k));
      }
      p.RoundPoly({{14, cy - h * 0.3}, {w * 0.72, cy - h * 0.3}, {w - 3, cy}, {w * 0.72, cy + h * 0.3},
                   {14, cy + h * 0.3}},
                  h * 0.22);
      p.Shape(Hex(0xd9823a));
      break;
    }
    case 3:  // a plasma bolt: glowing capsule with a white core
      p.RoundRect(2, cy - h * 0.34, w - 4, h * 0.68, h * 0.34);
      p.Fill(WithAlpha(c.glow, 0.55));
      p.RoundRect(6, cy - h * 0.2, w - 10, h * 0.4, h * 0.2);
      p.Shape(c.bullet, Look{0.5, 0, 0, 0.9, 1.5});
      p.Circle(w - 9, cy, h * 0.12);
      p.Fill(kWhite);
      break;
    case 4:  // a thin tracer streak
      cairo_new_path(cr);
      cairo_move_to(cr, 2, cy);
      cairo_line_to(cr, w - 8, cy - h * 0.16);
      cairo_line_to(cr, w - 2, cy);
      cairo_line_to(cr, w - 8, cy + h * 0.16);
      cairo_close_path(cr);
      p.Shape(Hex(0xff7a2a), Look{0.5, 0, 0, 0.4, 1.5});
      p.RoundRect(w * 0.45, cy - 1.2, w * 0.4, 2.4, 1.2);
      p.Fill(Hex(0xfff2b0));
      break;
    case 5:  // three pellets flying together
      // Each entry is x, y and radius. The first one names std::tuple with three doubles, and the
      // bare braces after it take their type from that.
      for (auto [x, y, r] : {std::tuple{9.0, cy - 4.0, 3.6}, {17.0, cy + 3.5, 3.6}, {25.0, cy - 1.0, 4.2}}) {
        p.Circle(x, y, r);
        p.Shape(Hex(0x9aa3b2), Look{0.4, 0.2, 0, 0.8, 1.5});
      }
      break;
    case 10: {  // a spinning golden star
      p.RoundStar(cx + 4, cy, h * 0.46, h * 0.22, 5, 1, -72);
      p.Shape(c.bullet, Look{0.5, 0.2, 0, 0.9, 1.6});
      // Both speed lines go into one path and share a stroke. The second move_to lifts the pen, so
      // they are not joined.
      cairo_new_path(cr);
      cairo_move_to(cr, 2, cy - 3);
      cairo_line_to(cr, cx - 6, cy - 3);
      cairo_move_to(cr, 4, cy + 3);
      cairo_line_to(cr, cx - 6, cy + 3);
      p.Stroke(WithAlpha(c.glow, 0.8), 2);
      break;
    }
    default:
      p.RoundPoly({{3, cy - h * 0.3}, {w * 0.6, cy - h * 0.3}, {w - 3, cy}, {w * 0.6, cy + h * 0.3},
                   {3, cy + h * 0.3}},
                  h * 0.25);
      p.Shape(c.bullet);
      break;
  }
}

// Draws the stronger shot on a square of side s, centred, with the gun's palette but a shape
// chosen by the gun number alone.
void DrawSpecialBullet(Painter& p, int i, double s) {
  const GunColors c = ColorsOf(i);
  const double cx = s / 2, cy = s / 2;
  cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, s / 2);
  cairo_pattern_add_color_stop_rgba(halo, 0, c.glow.r, c.glow.g, c.glow.b, 0.9);
  cairo_pattern_add_color_stop_rgba(halo, 0.5, c.bullet.r, c.bullet.g, c.bullet.b, 0.45);
  // The outer stop keeps the bullet colour at zero alpha, so the halo fades out fully at radius s
  // / 2, the edge of the canvas, rather than ending in a visible rim.
  cairo_pattern_add_color_stop_rgba(halo, 1, c.bullet.r, c.bullet.g, c.bullet.b, 0);
  p.Circle(cx, cy, s / 2);
  cairo_set_source(p.cr, halo);
  cairo_fill(p.cr);
  // The context holds its own reference to the pattern as its source, so this gives up just the
  // one made here.
  cairo_pattern_destroy(halo);
  // Every second gun fires stars, the others glowing orbs with a ring.
  if (i % 2 == 0) {
    p.RoundStar(cx, cy, s * 0.34, s * 0.16, 5, s * 0.03);
    p.Shape(c.bullet, Look{0.5, 0.1, 0.1, 0.8, 2});
  } else {
    p.Circle(cx, cy, s * 0.26);
    p.Shape(c.bullet, Look{0.5, 0.1, 0.1, 0.8, 2});
    p.Circle(cx, cy, s * 0.36);
    p.Stroke(WithAlpha(kWhite, 0.7), 2);
  }
}

// Draws the shared flash that belongs to no single gun: a rounded star with two pale ellipses on
// top as its hot core. Only the size and turn depend on the frame. For frames 0, 1 and 2 the scale
// is 0.7, 0.88 and 1.06.
void DrawFlash(Painter& p, int frame, double w, double h) {
  const double cy = h / 2;
  const double grow = 0.7 + 0.18 * frame;
  cairo_t* cr = p.cr;
  std::vector<Pt> pts;
  const int spikes = 7;
  for (int k = 0; k < spikes * 2; ++k) {
    double a = -kPi / 2 + k * kPi / spikes + frame * 0.35;
    // Even points are spike tips and odd ones the valleys between. On a height of 56, frame 0 has
    // tips at 0.5 * 56 * 0.7 = 19.6 and valleys at about 9.4.
    double r = (k % 2 == 0 ? 0.5 : 0.24) * h * grow;
    // Tips within about 53 degrees of straight ahead are drawn out by 1.6, which gives the flash a
    // forward direction; the valleys keep their radius. In frame 0, point 4 lies about 13 degrees
    // below the axis and reaches x = 58 on a 72 wide canvas instead of about 46.
    double sx = k % 2 == 0 && std::abs(std::cos(a)) > 0.6 && std::cos(a) > 0 ? 1.6 : 1.0;
    pts.push_back({w * 0.38 + r * std::cos(a) * sx, cy + r * std::sin(a)});
  }
  p.RoundPoly(pts, 2);
  p.Shape(Hex(0xffa82a), Look{0.5, 0.1, 0, 0.4, 2});
  p.Ellipse(w * 0.4, cy, h * 0.26 * grow, h * 0.18 * grow);
  p.Fill(Hex(0xfff2a0));
  p.Ellipse(w * 0.38, cy, h * 0.13 * grow, h * 0.09 * grow);
  p.Fill(kWhite);
  (void)cr;
}

// Where each gun's muzzle is, in gun space.
Pt MuzzleOf(int i) {
  // The values follow the front end of each barrel in DrawGun. The revolver's barrel starts at x =
  // 14, is 46 long and spans y from -19 to -10, giving (60, -14.5).
  const Pt m[] = {{50, -12}, {60, -14.5}, {63, -15}, {60, -13.5}, {68, -16},
                  {56, -13.5}, {68, -14}, {70, -18}, {56, -14}, {66, -15}};
  // Gun numbers start at 1. Numbers above 10 wrap round, but 0 would give index -1, so i must be
  // at least 1.
  return m[(i - 1) % 10];
}

// Builds a lopsided star for a flash whose muzzle is the origin. outer and inner are the radii of
// tips and valleys, turn is in radians, and stretch lengthens the front half only.
void Burst(Painter& p, int spikes, double outer, double inner, double stretch, double turn, Color c) {
  std::vector<Pt> pts;
  for (int k = 0; k < spikes * 2; ++k) {
    double a = -kPi / 2 + k * kPi / spikes + turn;
    double r = k % 2 == 0 ? outer : inner;
    double x = r * std::cos(a);
    // The back half is squeezed to 0.5 and everything is moved forward by 0.45 of outer, so no
    // point lies more than 0.05 of outer behind the muzzle. For the pistol's frame 0, outer is
    // 11.25: a tip pointing straight ahead would reach 23.1, one pointing straight back -0.6.
    pts.push_back({(x > 0 ? x * stretch : x * 0.5) + outer * 0.45, r * std::sin(a)});
  }
  p.RoundPoly(pts, 1.5);
  p.Shape(c, Look{0.5, 0.1, 0, 0.4, 1.8});
}

// Each gun's own muzzle flash, frame 0..2 growing and fading; the muzzle is the origin.
void DrawGunFlash(Painter& p, int i, int f) {
  const GunColors c = ColorsOf(i);
  // Size runs 0.75, 0.95, 1.15 over the three frames while the opacity factor below runs 1, 0.75,
  // 0.5. Bursts also turn by frame, so a frame is more than an enlarged copy of the one before.
  const double g = 0.75 + 0.2 * f;
  const double fade = 1.0 - 0.25 * f;
  switch (i) {
    case 2: {  // revolver: a big orange bang and a puff of smoke
      // The smoke is painted first so the burst covers it. The puffs step forward and downwards,
      // each smaller than the last.
      for (int k = 0; k < 3; ++k) {
        p.Circle(6 + k * 9 * g, (k - 1) * 7 * g, (6 + 2 * f) * (1 - 0.15 * k));
        p.Fill(WithAlpha(Hex(0xe4dfe8), 0.55 * fade));
      }
      Burst(p, 8, 20 * g, 9 * g, 1.5, f * 0.4, WithAlpha(Hex(0xff8a2a), fade));
      p.Ellipse(10 * g, 0, 9 * g, 6 * g);
      p.Fill(WithAlpha(Hex(0xfff2a0), fade));
      break;
    }
    case 3: {  // blaster: plasma rings
      for (int k = 0; k < 2; ++k) {
        p.Ellipse((8 + 12 * k) * g, 0, (5 + 3 * k) * g, (12 - 2 * k) * g);
        p.Stroke(WithAlpha(c.bullet, fade * (1 - 0.3 * k)), 3);
      }
      p.Circle(4 * g, 0, 7 * g);
      p.Fill(WithAlpha(c.glow, fade));
      p.Circle(4 * g, 0, 3.5 * g);
      p.Fill(WithAlpha(kWhite, fade));
      break;
    }
    case 4: {  // submachine gun: a long narrow tongue of flame, flickering
      // The middle frame uses a shorter base length to make the flame flicker: the lengths come
      // out as 25.5, 24.7 and 39.1, so it dips before the last jump.
      const double len = (f == 1 ? 26 : 34) * g;
      p.RoundPoly({{0, -5}, {len * 0.6, -7}, {len, 0}, {len * 0.6, 7}, {0, 5}}, 2);
      p.Shape(WithAlpha(Hex(0xffa82a), fade), Look{0.5, 0.1, 0, 0.3, 1.8});
      p.RoundPoly({{0, -2.5}, {len * 0.55, -3}, {len * 0.8, 0}, {len * 0.55, 3}, {0, 2.5}}, 1);
      p.Fill(WithAlpha(Hex(0xfff6c0), fade));
      break;
    }
    case 5: {  // shotgun: a wide cone with pellet sparks
      p.RoundPoly({{0, -5}, {30 * g, -18 * g}, {36 * g, 0}, {30 * g, 18 * g}, {0, 5}}, 4);
      p.Shape(WithAlpha(Hex(0xff9a2a), fade), Look{0.5, 0.1, 0, 0.3, 1.8});
      p.RoundPoly({{0, -3}, {20 * g, -9 * g}, {24 * g, 0}, {20 * g, 9 * g}, {0, 3}}, 3);
      p.Fill(WithAlpha(Hex(0xfff2a0), fade));
      for (int k = 0; k < 5; ++k) {
        // Five sparks fan out from -0.5 to 0.5 radians. Their distance grows faster than the cone:
        // 25.5, 38 and 52.9 against a cone length of 27, 34.2 and 41.4, so they start within the
        // flame and then leave it behind.
        double a = (-0.5 + k * 0.25);
        p.Circle((34 + 6 * f) * g * std::cos(a), (34 + 6 * f) * g * std::sin(a), 2.2);
        p.Fill(WithAlpha(Hex(0xffe08a), fade));
      }
      break;
    }
    case 6: {  // water gun: a spray of drops
      // The seed depends on the frame alone, so each frame has its own set of drops whatever was
      // drawn before. Adding or reordering draws in the loop changes the whole spray.
      Rng rng(61 + f);
      for (int k = 0; k < 9; ++k) {
        // The factor x / 30 narrows the spray near the muzzle and opens it with distance. In frame
        // 0 a drop at x = 1.5 strays at most 0.45 from the axis, one at 22.5 up to 6.75.
        double x = rng.Uniform(2, 30) * g, y = rng.Uniform(-12, 12) * g * (x / 30);
        p.Circle(x, y, rng.Uniform(2, 4.5));
        p.Shape(WithAlpha(c.bullet, fade), Look{0.5, 0.1, 0, 0.8, 1.5});
      }
      p.Ellipse(6 * g, 0, 8 * g, 5 * g);
      p.Fill(WithAlpha(Hex(0xd8f0ff), fade));
      break;
    }
    case 7: {  // laser: a flare with a cross of light
      p.RoundRect(-2, -2.5, 40 * g, 5, 2.5);
      p.Fill(WithAlpha(c.bullet, fade));
      p.Star(6, 0, 18 * g, 2.5, 4, 0);
      p.Fill(WithAlpha(c.glow, fade));
      p.Circle(6, 0, 6 * g);
      p.Fill(WithAlpha(kWhite, fade));
      break;
    }
    case 8: {  // rocket launcher: fire and a ring of smoke
      for (int k = 0; k < 6; ++k) {
        // Six puffs stand 60 degrees apart on a circle of radius 13 * g, so neighbours are 13 * g
        // apart. At 7 * g radius each they just overlap and close the ring.
        double a = k * kPi / 3 + f * 0.3;
        p.Circle(12 * g + 13 * g * std::cos(a), 13 * g * std::sin(a), 7 * g);
        p.Fill(WithAlpha(Hex(0xcfc8d6), 0.6 * fade));
      }
      Burst(p, 7, 18 * g, 9 * g, 1.2, f * 0.5, WithAlpha(Hex(0xff5a2a), fade));
      p.Circle(9 * g, 0, 7 * g);
      p.Fill(WithAlpha(Hex(0xffd26a), fade));
      break;
    }
    case 9: {  // bubble gun: a cluster of bubbles
      const Pt at[] = {{6, 0}, {16, -8}, {18, 7}, {28, -2}, {10, 10}};
      for (int k = 0; k < 5; ++k) {
        // The radii cycle through 3, 5 and 7 times g, so neighbours in the list differ in size.
        // The loop count must match the number of points in at.
        double r = (3 + (k % 3) * 2) * g;
        p.Circle(at[k].x * g, at[k].y * g, r);
        p.Shape(WithAlpha(c.bullet, 0.45 * fade), Look{0.3, 0, 0.1, 1.0, 1.5});
      }
      break;
    }
    case 10: {  // golden hand cannon: a gold burst full of sparkles
      Burst(p, 6, 22 * g, 10 * g, 1.3, f * 0.35, WithAlpha(Hex(0xffc629), fade));
      for (int k = 0; k < 3; ++k) {
        p.Star((14 + 10 * k) * g, (k - 1) * 14 * g, 6, 1.6, 4, 0);
        p.Fill(WithAlpha(kWhite, fade));
      }
      p.Circle(9 * g, 0, 6 * g);
      p.Fill(WithAlpha(Hex(0xfff7c0), fade));
      break;
    }
    default: {  // pistol: a small bright star
      Burst(p, 5, 15 * g, 6 * g, 1.6, f * 0.4, WithAlpha(Hex(0xffb02a), fade));
      p.Ellipse(8 * g, 0, 7 * g, 4.5 * g);
      p.Fill(WithAlpha(Hex(0xfff2a0), fade));
      break;
    }
  }
}

}  // namespace

// Registers, for each gun, the held, shop and card pictures, three flash frames and two bullets
// under "gun/<number>/", then the three shared flash frames under "fx/". The callbacks capture the
// numbers by value, so they do not depend on the loop variables afterwards.
void AddGuns(Bakery& b) {
  for (int i = 1; i <= 10; ++i) {
    const std::string base = "gun/" + std::to_string(i) + "/";
    Canvas held;
    held.w = kHeldW;
    held.h = kHeldH;
    held.pivotX = kGripX / kHeldW;
    // Pivots are fractions of the canvas with y counted from the bottom, while drawing counts from
    // the top, hence the 1 minus. Here that gives 1 - 40 / 64 = 0.375.
    held.pivotY = 1.0 - kGripY / kHeldH;
    held.outlinePx = 2;
    held.stickerPx = 2;
    b.Add(base + "held", held, [i](Painter& p) {
      p.Translate(kGripX, kGripY);
      // One gun unit becomes 0.8 pixels in the held picture. The flash pivot below multiplies the
      // muzzle by the same 0.8, so the two must change together. Translating first keeps the grip
      // offset in whole canvas pixels.
      p.Scale(0.8, 0.8);
      DrawGun(p, i);
    });
    // Starts as a copy, so any held setting not replaced below carries over to the shop picture.
    Canvas shop = held;
    shop.w = 360;
    shop.h = 220;
    shop.ppu = kUiPpu;
    shop.pivotX = 0.5;
    shop.pivotY = 0.5;
    shop.outlinePx = 4;
    shop.stickerPx = 4;
    b.Add(base + "shop", shop, [i](Painter& p) {
      p.Translate(150, 140);
      p.Scale(2.6, 2.6);
      p.Rotate(-8);
      DrawGun(p, i);
    });
    // The flash is put at a fixed point in front of the gun (the player's GunFlash);
    // its pivot sits there, so the drawing starts at this gun's own muzzle.
    const Pt muzzle = MuzzleOf(i);
    const double mx = 8, my = 40;  // the muzzle on the flash canvas
    Canvas flash;
    flash.w = 112;
    flash.h = 80;
    flash.outlinePx = 1.8;
    // Finds the GunFlash point on this canvas: the muzzle at mx, plus the way from muzzle to that
    // point in held pixels. For the pistol that is 8 + 84.48 - 50 * 0.8 = 52.48, or 0.469 of the
    // width. A longer barrel moves the pivot left, which pushes the picture forward to its muzzle.
    flash.pivotX = (mx + kFlashPoint.x - muzzle.x * 0.8) / flash.w;
    flash.pivotY = 1.0 - (my + kFlashPoint.y - muzzle.y * 0.8) / flash.h;
    for (int f = 0; f < 3; ++f) {
      b.Add(base + "flash_" + std::to_string(f), flash, [i, f, mx, my](Painter& p) {
        p.Translate(mx, my);
        DrawGunFlash(p, i, f);
      });
    }
    Canvas cardCanvas;
    cardCanvas.w = 360;
    cardCanvas.h = 450;
    cardCanvas.ppu = kUiPpu;
    cardCanvas.outlinePx = 3.5;
    b.Add(base + "card", cardCanvas, [i](Painter& p) {
      DrawShopCard(p, ColorsOf(i).body, [i](Painter& q) {
        // Every gun as large as its card allows: long ones smaller, little ones larger.
        const double span[][2] = {{20, 60}, {26, 68}, {25, 75}, {20, 80}, {20, 96},
                                  {22, 68}, {21, 94}, {18, 104}, {22, 68}, {26, 80}};
        // Each row holds the gun's middle x and its length, both in gun units. The scale fits the
        // length into 255 pixels but stops at 3.3: the pistol would get 255 / 60 = 4.25 and is
        // held to 3.3, the rocket launcher gets 255 / 104 = 2.45.
        const double cx = span[i - 1][0], s = std::min(3.3, 255 / span[i - 1][1]);
        q.Save();
        // Shifting back by the scaled middle puts the gun's centre, not its grip, near x = 180,
        // half the card's width. The tilt that follows turns about the grip and raises the barrel.
        q.Translate(180 - cx * s, 178 + 8 * s);
        q.Scale(s, s);
        q.Rotate(-10);
        DrawGun(q, i);
        q.Restore();
      });
    });
    Canvas bullet;
    bullet.w = 32;
    bullet.h = 18;
    bullet.outlinePx = 1.8;
    bullet.pivotX = 0.5;
    // The size is passed again as plain numbers and must agree with the canvas set above, or the
    // shot will be off centre or cut. The same holds for the 48 of the special bullet.
    b.Add(base + "bullet", bullet, [i](Painter& p) { DrawBullet(p, i, 32, 18); });
    Canvas special;
    special.w = special.h = 48;
    special.outlinePx = 2;
    b.Add(base + "bullet_special", special, [i](Painter& p) { DrawSpecialBullet(p, i, 48); });
  }
  for (int f = 0; f < 3; ++f) {
    Canvas flash;
    flash.w = 72;
    flash.h = 56;
    // The pivot is near the left edge, at 7.2 of 72 pixels, while DrawFlash centres its star at
    // 0.38 of the width, so most of the flash lies ahead of the point where it is placed.
    flash.pivotX = 0.1;
    flash.pivotY = 0.5;
    flash.outlinePx = 2;
    b.Add("fx/muzzle_flash_" + std::to_string(f), flash,
          [f](Painter& p) { DrawFlash(p, f, 72, 56); });
  }
}

}  // namespace artbake
