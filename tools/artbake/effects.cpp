// Short-lived effects: smoke puffs, fireworks, particles and the water splash. Particles are
// white so the game can tint them.

#include <cmath>
#include <string>

#include "bakes.h"

namespace artbake {

namespace {

// Each effect is a canvas paired with a draw callback, and AddEffects registers them all with the
// Bakery under fx/ names. Smoke and firework callbacks capture their loop index by value, and the
// matching Draw function derives size, opacity, colour or ray count from that number alone. No
// state is shared between drawings, so they can run in any order.
constexpr double kPi = 3.14159265358979323846;

void DrawSmoke(Painter& p, int frame) {
  // Over frames 0 to 2 the cloud grows from 0.7 to full size while its opacity falls from 0.95 to
  // 0.55. A frame 5 would make alpha negative.
  const double grow = 0.7 + 0.15 * frame;
  const double alpha = 0.95 - 0.2 * frame;
  const Pt puffs[] = {{48, 56}, {32, 50}, {64, 48}, {44, 36}, {58, 34}};
  const double radii[] = {20, 15, 16, 15, 12};
  // One outline around the whole puff cluster, then the fills, so it reads as one cloud.
  auto cluster = [&] {
    for (int k = 0; k < 5; ++k) {
      // Offsets scale about the centre (48, 48), then the cloud rises 4 units a frame: puff (32,
      // 50) lands at (36.8, 49.4) on frame 0 and (32, 42) on frame 2.
      Pt c{48 + (puffs[k].x - 48) * grow, 48 + (puffs[k].y - 48) * grow - frame * 4};
      p.Circle(c.x, c.y, radii[k] * grow);
    }
  };
  // Drawn opaque into a group and faded as a whole, so no inner outline shows through.
  cairo_push_group(p.cr);
  cluster();
  p.Stroke(kInk, 5);
  cluster();
  p.FillVertical(Hex(0xffffff), Hex(0xc8c4d8));
  p.Gloss(40, 40 - frame * 4, 10 * grow, 6 * grow, 0.6);
  cairo_pop_group_to_source(p.cr);
  cairo_paint_with_alpha(p.cr, alpha);
}

void DrawFirework(Painter& p, int variant) {
  const Color colors[] = {Hex(0xff4a5a), Hex(0xffd23f), Hex(0x4dd0ff), Hex(0x7aff6a)};
  // The colour wraps after four variants but the ray count keeps growing; a negative variant would
  // index outside the array.
  const Color c = colors[variant % 4];
  const double cx = 128, cy = 128;
  const int rays = 12 + variant * 2;
  cairo_t* cr = p.cr;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 120);
  cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
  p.Circle(cx, cy, 120);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  // The context keeps its own reference to a source pattern, so this releases only the local one.
  cairo_pattern_destroy(glow);
  for (int k = 0; k < rays; ++k) {
    double a = 2 * kPi * k / rays + variant * 0.2;
    double r0 = 26, r1 = variant % 2 == 0 ? 100 : 88;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
    cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
    p.Stroke(WithAlpha(c, 0.9), 5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
    cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
    p.Stroke(WithAlpha(kWhite, 0.8), 2);
    // Tips sit 110 or 98 units out, at least 18 short of the canvas edge.
    double ex = cx + (r1 + 10) * std::cos(a), ey = cy + (r1 + 10) * std::sin(a);
    if (variant >= 2) {
      // 57.3 approximates 180/pi, turning the ray's angle into degrees.
      p.RoundStar(ex, ey, 9, 4, 5, 1, a * 57.3);
    } else {
      p.Circle(ex, ey, 6);
    }
    p.Shape(Lighter(c, 0.3), Look{0.4, 0, 0, 0.6, 1.5});
  }
  p.Circle(cx, cy, 16);
  p.Fill(WithAlpha(Lighter(c, 0.7), 0.9));
}

void DrawSplash(Painter& p) {
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 92);
  cairo_curve_to(cr, 20, 60, 30, 50, 26, 30);
  cairo_curve_to(cr, 38, 48, 44, 40, 48, 14);
  cairo_curve_to(cr, 56, 36, 66, 40, 72, 10);
  cairo_curve_to(cr, 80, 38, 90, 46, 102, 28);
  cairo_curve_to(cr, 100, 54, 108, 64, 114, 92);
  cairo_close_path(cr);
  p.Shape(WithAlpha(Hex(0x7fc8ff), 0.9), Look{0.4, 0.1, 0.1, 0.8, 2.5});
  for (auto pt : {Pt{18, 20}, Pt{60, 4}, Pt{110, 14}, Pt{90, 6}, Pt{34, 8}}) {
    // The 4-unit shift keeps the highest drop, at y 4, on the canvas: its top edge is at 3.
    p.Circle(pt.x, pt.y + 4, 5);
    p.Shape(WithAlpha(Hex(0x9ad7ff), 0.95), Look{0.3, 0, 0, 0.9, 2});
  }
}

}  // namespace

void AddEffects(Bakery& b) {
  for (int f = 0; f < 3; ++f) {
    Canvas c;
    c.w = c.h = 96;
    c.outlinePx = 2;
    b.Add("fx/smoke_" + std::to_string(f), c, [f](Painter& p) { DrawSmoke(p, f); });
  }
  for (int v = 0; v < 4; ++v) {
    Canvas c;
    c.w = c.h = 256;
    c.outlinePx = 1.5;
    b.Add("fx/firework_" + std::to_string(v), c, [v](Painter& p) { DrawFirework(p, v); });
  }
  Canvas dot;
  dot.w = dot.h = 16;
  b.Add("fx/particle_dot", dot, [](Painter& p) {
    cairo_pattern_t* g = cairo_pattern_create_radial(8, 8, 0, 8, 8, 8);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    // Nearly solid to 55% of the radius, then fading to nothing at the rim, so the dot has no hard
    // edge.
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    p.Circle(8, 8, 8);
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
  });
  Canvas star;
  star.w = star.h = 32;
  b.Add("fx/particle_star", star, [](Painter& p) {
    p.RoundStar(16, 17, 15, 6.5, 5, 1.5);
    p.Fill(kWhite);
  });
  Canvas splash;
  splash.w = 128;
  splash.h = 96;
  splash.pivotY = 0;
  b.Add("fx/splash", splash, DrawSplash);
}

}  // namespace artbake
