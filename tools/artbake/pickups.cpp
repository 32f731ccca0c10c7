// Things the runner collects: coins, fruit, ammunition and power-ups.

#include <cmath>
#include <string>

#include "bakes.h"

namespace artbake {

namespace {

constexpr double kPi = 3.14159265358979323846;

const Color kGold = Hex(0xffc629);
const Color kGoldDark = Hex(0xd98a14);

// Shared settings for the pickup canvases. The drawing functions hard-code their coordinates for
// the sizes passed in AddPickups, such as a coin centred at 32 on a 64 wide canvas, so change both
// together.
Canvas Small(int w, int h) {
  Canvas c;
  c.w = w;
  c.h = h;
  c.outlinePx = 2;
  c.stickerPx = 2;
  return c;
}

// One frame of the coin's spin: the face narrows to its rim and widens again.
void DrawCoin(Painter& p, int frame) {
  // Six frames cover half a turn: k runs 1, 0.87, 0.5, 0, -0.5, -0.87. The next step would be -1,
  // as wide as frame 0, so the animation loops. The divisor must match the frame count in
  // AddPickups.
  const double k = std::cos(kPi * frame / 6.0);
  const double face = std::abs(k);
  const double cx = 32, cy = 32, r = 26;
  // At frame 3 the face is edge-on and its width would fall to nearly zero; the floor of 4 keeps a
  // visible sliver.
  const double rx = std::max(r * face, 4.0);
  // The rim peeks out on the side the coin turns towards.
  const double rim = 5 * std::sqrt(1 - face * face) + 1.5;
  const double side = k >= 0 ? 1 : -1;
  // Rim and face shift in opposite directions, and the rim is painted first so the face covers
  // most of it. At frame 2 the rim reaches x = 50.8 and the face only 42.1, leaving a band on the
  // right; at frame 4 the band is on the left.
  p.Ellipse(cx + side * rim * 0.5, cy, rx + rim * 0.5, r);
  p.Shape(kGoldDark, Look{0.2, 0.2, 0.1, 0, -1, true});
  p.Ellipse(cx - side * rim * 0.5, cy, rx, r);
  p.Shape(kGold, Look{0.35, 0.15, 0.2, 0.6});
  // Only frame 3 fails this test, as its horizontal scale is practically zero. The saved state
  // keeps the squeeze from reaching later drawing.
  if (face > 0.3) {
    p.Save();
    p.Translate(cx - side * rim * 0.5, cy);
    p.Scale(face, 1);
    p.Ellipse(0, 0, r * 0.7, r * 0.7);
    p.Stroke(WithAlpha(kGoldDark, 0.8), 2);
    p.RoundStar(0, 1, r * 0.45, r * 0.2, 5, 1.5);
    p.Shape(Hex(0xfff0a0), Look{0.2, 0.1, 0, 0, 1.5});
    p.Restore();
  }
}

void DrawApple(Painter& p) {
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, 32, 18);
  cairo_curve_to(cr, 14, 8, 4, 24, 8, 40);
  cairo_curve_to(cr, 12, 56, 24, 60, 32, 55);
  cairo_curve_to(cr, 40, 60, 52, 56, 56, 40);
  cairo_curve_to(cr, 60, 24, 50, 8, 32, 18);
  cairo_close_path(cr);
  p.Shape(Hex(0xf03a3a));
  // The stem starts at the dip where the apple's outline begins and ends, and is painted before
  // the leaf so the leaf lies over it.
  p.Capsule({32, 18}, {35, 6}, 2.2);
  p.Shape(Hex(0x7a4a2a), Look{0, 0, 0, 0, 1.8});
  cairo_new_path(cr);
  cairo_move_to(cr, 35, 12);
  cairo_curve_to(cr, 40, 2, 52, 4, 54, 8);
  cairo_curve_to(cr, 48, 16, 40, 16, 35, 12);
  cairo_close_path(cr);
  p.Shape(Hex(0x5cc43a));
}

void DrawBanana(Painter& p) {
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 10);
  cairo_curve_to(cr, 8, 34, 22, 56, 52, 52);
  cairo_curve_to(cr, 58, 51, 58, 46, 54, 45);
  cairo_curve_to(cr, 32, 46, 22, 32, 22, 12);
  cairo_close_path(cr);
  p.Shape(Hex(0xffd93a));
  // This cap hides the straight edge that closing the path leaves across the banana's top.
  p.RoundRect(13, 5, 9, 8, 2);
  p.Shape(Hex(0x7a5a2a), Look{0, 0, 0, 0, 1.8});
  cairo_new_path(cr);
  cairo_move_to(cr, 17, 18);
  cairo_curve_to(cr, 16, 34, 28, 46, 46, 48);
  p.Stroke(WithAlpha(Hex(0xd9a020), 0.8), 2);
}

void DrawCherry(Painter& p) {
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  // Both stems go into one path; the second move starts a new piece, so no line joins the two
  // cherries. They meet at (38, 8), where the leaf also begins.
  cairo_move_to(cr, 20, 42);
  cairo_curve_to(cr, 22, 26, 30, 14, 38, 8);
  cairo_move_to(cr, 44, 44);
  cairo_curve_to(cr, 44, 28, 40, 16, 38, 8);
  p.Stroke(kInk, 5.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 42);
  cairo_curve_to(cr, 22, 26, 30, 14, 38, 8);
  cairo_move_to(cr, 44, 44);
  cairo_curve_to(cr, 44, 28, 40, 16, 38, 8);
  // The same stems again, narrower: 2.5 over 5.5 leaves 1.5 of ink showing on either side. Keep
  // the two sets of curves identical or the outline becomes uneven.
  p.Stroke(Hex(0x5a8a2a), 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 38, 8);
  cairo_curve_to(cr, 46, 2, 56, 6, 58, 12);
  cairo_curve_to(cr, 50, 16, 42, 14, 38, 8);
  p.Shape(Hex(0x5cc43a));
  // The cherries come last so that they cover the lower ends of the stems.
  p.Circle(19, 46, 12);
  p.Shape(Hex(0xd92a3a));
  p.Circle(45, 47, 12);
  p.Shape(Hex(0xe8343f));
}

void DrawStrawberry(Painter& p) {
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, 32, 60);
  cairo_curve_to(cr, 18, 54, 6, 34, 10, 22);
  cairo_curve_to(cr, 14, 12, 50, 12, 54, 22);
  cairo_curve_to(cr, 58, 34, 46, 54, 32, 60);
  cairo_close_path(cr);
  p.Shape(Hex(0xf0384a));
  // The fixed seed gives the same jitter on each run, so the picture does not change between
  // bakes.
  Rng rng(7);
  for (int k = 0; k < 11; ++k) {
    // Seeds lie in rows of four, 10 apart and 9 down, with the middle row shifted by 5. That puts
    // k = 7 at x = 51, too near the edge, so ten of the eleven are drawn. The test comes before
    // the random call, so a skipped seed uses up no number and moving it would shift the seeds
    // that follow.
    double x = 16 + (k % 4) * 10 + (k / 4 % 2) * 5, y = 26 + (k / 4) * 9;
    if (x > 50) continue;
    p.Ellipse(x + rng.Uniform(-1, 1), y, 1.4, 2.2);
    p.Fill(Hex(0xfff2a0));
  }
  p.RoundStar(32, 16, 14, 6, 5, 2, 90);
  p.Shape(Hex(0x4fb83a), Look{0.2, 0.2, 0.1, 0.3, 1.8});
  p.Capsule({32, 10}, {33, 3}, 2);
  p.Shape(Hex(0x4fb83a), Look{0, 0, 0, 0, 1.5});
}

void DrawHeart(Painter& p) {
  p.Heart(32, 32, 27);
  p.Shape(Hex(0xff3d5a), Look{0.35, 0.2, 0.25, 0.7});
}

void DrawAmmo(Painter& p) {
  // An ammunition box with three cartridges standing in it.
  for (int k = 0; k < 3; ++k) {
    double x = 20 + k * 14;
    p.RoundPoly({{x - 5, 30}, {x - 5, 14}, {x, 5}, {x + 5, 14}, {x + 5, 30}}, 3);
    p.Shape(Hex(0xffc93c));
    p.RoundRect(x - 5, 24, 10, 6, 1);
    p.Fill(Hex(0xc9831e));
  }
  // Painted after the cartridges, so the box hides everything below y = 26 and they seem to stand
  // inside it.
  p.RoundRect(6, 26, 60, 28, 6);
  p.Shape(Hex(0x5e8a3a));
  p.RoundRect(24, 34, 24, 12, 3);
  p.Shape(Hex(0xf2e6b8), Look{0.1, 0.1, 0, 0, 1.5});
  p.Circle(30, 40, 2.5);
  p.Fill(kInk);
  p.Circle(36, 40, 2.5);
  p.Fill(kInk);
  p.Circle(42, 40, 2.5);
  p.Fill(kInk);
}

void DrawMagnet(Painter& p) {
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_arc(cr, 32, 30, 24, kPi, 2 * kPi);
  cairo_line_to(cr, 56, 52);
  cairo_line_to(cr, 42, 52);
  cairo_line_to(cr, 42, 30);
  // The negative arc runs from the right leg back to the left over the top. A plain arc from 0 to
  // kPi would pass through the bottom at y = 40 and spoil the horseshoe's gap.
  cairo_arc_negative(cr, 32, 30, 10, 0, kPi);
  cairo_line_to(cr, 22, 52);
  cairo_line_to(cr, 8, 52);
  cairo_close_path(cr);
  p.Shape(Hex(0xe8383d));
  // The pole tips start at 44 and end at 56, covering the square leg ends at 52.
  p.RoundRect(8, 44, 14, 12, 2);
  p.Shape(Hex(0xe6ebf2));
  p.RoundRect(42, 44, 14, 12, 2);
  p.Shape(Hex(0xe6ebf2));
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 32 + s * 26, 8);
    cairo_line_to(cr, 32 + s * 30, 4);
    p.Stroke(Hex(0xfff06a), 2.5);
  }
}

void DrawJetpack(Painter& p) {
  p.RoundRect(26, 12, 20, 44, 6);
  p.Shape(Hex(0x8893a6));
  // The tanks span x from 10 to 30 and from 42 to 62, each overlapping the middle plate by 4 so
  // that no gap shows. Both sit evenly around x = 36, the centre of the 72 wide canvas.
  for (int s = 0; s < 2; ++s) {
    double x = s == 0 ? 10 : 42;
    p.RoundRect(x, 6, 20, 54, 10);
    p.Shape(Hex(0xe8383d));
    p.RoundRect(x + 3, 56, 14, 10, 3);
    p.Shape(Hex(0x4d5566));
    p.RoundRect(x, 22, 20, 5, 2);
    p.Fill(Hex(0xfff06a));
  }
  p.Circle(36, 20, 4);
  p.Shape(Hex(0x7ff7ff), Look{0.3, 0, 0, 0.8, 1.5});
}

void DrawJetFlame(Painter& p, int frame) {
  // Lengths are 40, 46 and 52 for frames 0 to 2, so the longest tip lies at y = 56 on the 64 high
  // canvas. A fourth frame would reach 62.
  const double len = 40 + frame * 6;
  cairo_t* cr = p.cr;
  auto flame = [&](double w, double l, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 16 - w, 4);
    cairo_curve_to(cr, 16 - w, 4 + l * 0.5, 16 - w * 0.3, 4 + l * 0.8, 16, 4 + l);
    cairo_curve_to(cr, 16 + w * 0.3, 4 + l * 0.8, 16 + w, 4 + l * 0.5, 16 + w, 4);
    cairo_close_path(cr);
    p.Shape(c, Look{0.3, 0, 0, 0, 0, true});
  };
  // Widest first, since each smaller flame is painted over the one before. All three share the
  // base at y = 4 and shrink only in width and length.
  flame(11, len, Hex(0xff6a2a));
  flame(7, len * 0.7, Hex(0xffc23a));
  flame(3.5, len * 0.4, Hex(0xfff6c0));
}

void DrawSpeedBoost(Painter& p) {
  p.Circle(32, 32, 27);
  p.Shape(Hex(0x3d8bff));
  p.RoundPoly({{36, 8}, {16, 36}, {30, 36}, {26, 56}, {48, 26}, {34, 26}}, 2.5);
  p.Shape(Hex(0xffe14a), Look{0.3, 0.1, 0.1, 0.5, 2});
}

void DrawPowerBox(Painter& p) {
  // A wooden crate with a painted question mark.
  const double s = 80;
  // s must equal the canvas size given in AddPickups, because the crate's margins and the far
  // nails are measured from it.
  p.RoundRect(4, 4, s - 8, s - 8, 8);
  p.Shape(Hex(0xd9923a));
  p.RoundRect(12, 12, s - 24, s - 24, 4);
  p.Shape(Hex(0xeaa24a), Look{0.1, 0.25, 0.1, 0, 2});
  p.Circle(10, 10, 2.5);
  p.Fill(kInk);
  p.Circle(s - 10, 10, 2.5);
  p.Fill(kInk);
  p.Circle(10, s - 10, 2.5);
  p.Fill(kInk);
  p.Circle(s - 10, s - 10, 2.5);
  p.Fill(kInk);
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, 29, 32);
  cairo_curve_to(cr, 29, 18, 51, 18, 51, 32);
  cairo_curve_to(cr, 51, 40, 40, 40, 40, 48);
  // The question mark's hook is stroked wide in ink and then again in white; 13 against 7 leaves a
  // 3 wide outline on either side, so both paths must stay the same.
  p.Stroke(kInk, 13);
  cairo_new_path(cr);
  cairo_move_to(cr, 29, 32);
  cairo_curve_to(cr, 29, 18, 51, 18, 51, 32);
  cairo_curve_to(cr, 51, 40, 40, 40, 40, 48);
  p.Stroke(Hex(0xffffff), 7);
  p.Circle(40, 59, 5.5);
  p.Shape(kWhite, Look{0, 0, 0, 0, 3});
}

}  // namespace

void AddPickups(Bakery& b) {
  for (int f = 0; f < 6; ++f) {
    // The frame number is captured by value, so each painter keeps its own frame whenever it runs.
    b.Add("pickup/coin_" + std::to_string(f), Small(64, 64), [f](Painter& p) { DrawCoin(p, f); });
  }
  b.Add("pickup/fruit_apple", Small(64, 64), DrawApple);
  b.Add("pickup/fruit_banana", Small(64, 64), DrawBanana);
  b.Add("pickup/fruit_cherry", Small(64, 64), DrawCherry);
  b.Add("pickup/fruit_strawberry", Small(64, 64), DrawStrawberry);
  b.Add("pickup/heart", Small(64, 64), DrawHeart);
  b.Add("pickup/ammo", Small(72, 60), DrawAmmo);
  b.Add("pickup/magnet", Small(64, 64), DrawMagnet);
  b.Add("pickup/jetpack", Small(72, 72), DrawJetpack);
  b.Add("pickup/speed_boost", Small(64, 64), DrawSpeedBoost);
  b.Add("pickup/power_box", Small(80, 80), DrawPowerBox);
  for (int f = 0; f < 3; ++f) {
    Canvas c = Small(32, 64);
    // Changed on this copy only, so the other pickups keep the sticker border set in Small.
    c.stickerPx = 0;
    c.pivotY = 0.95;  // hangs below the nozzle
    b.Add("fx/jetpack_flame_" + std::to_string(f), c, [f](Painter& p) { DrawJetFlame(p, f); });
  }
}

}  // namespace artbake
