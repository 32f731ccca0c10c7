// Enemies, monsters and the boss. They are all round, bright and a little grumpy, so they
// read as danger without being scary.

#include <cmath>
#include <string>

#include "bakes.h"

namespace artbake {

namespace {

constexpr double kPi = 3.14159265358979323846;

Canvas Critter(int w, int h, double pivotY = 0.5) {
  Canvas c;
  c.w = w;
  c.h = h;
  c.pivotY = pivotY;
  c.outlinePx = 2;
  c.stickerPx = 2.2;
  return c;
}

// The tilt moves the two ends in opposite directions, and y grows downwards, so a positive tilt
// lowers the right end. For x 41, y 30, w 10, tilt 2 the line runs from (36, 28) to (46, 32). A
// pair of brows therefore needs opposite signs, positive on the left and negative on the right, to
// slope down towards the nose.
void AngryBrow(Painter& p, double x, double y, double w, double tilt) {
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, x - w / 2, y - tilt);
  cairo_line_to(p.cr, x + w / 2, y + tilt);
  p.Stroke(kInk, 3.2);
}

// The base is centred on (x, y) and the tip hangs 1.6 times s below it: s 2.5 at (44, 50) puts the
// tip at (44, 54).
void Fang(Painter& p, double x, double y, double s) {
  p.Poly({{x - s, y}, {x + s, y}, {x, y + s * 1.6}});
  p.Shape(kWhite, Look{0, 0, 0, 0, 1.5, false});
}

// ---------------------------------------------------------------------------------- enemies --

void DrawFlyer(Painter& p, int frame) {
  const Color body = Hex(0x7a4fd1), wing = Hex(0x5a3aa8);
  // Wings up on frame 0, swept down on frame 1: bat wings with two fingers, mirrored.
  const std::vector<Pt> up = {{58, 32}, {70, 12}, {94, 4}, {92, 26}, {78, 32}, {62, 44}};
  const std::vector<Pt> down = {{58, 32}, {78, 34}, {92, 62}, {80, 56}, {70, 54}, {60, 46}};
  const std::vector<Pt>& wingPts = frame == 0 ? up : down;
  for (int s = -1; s <= 1; s += 2) {
    std::vector<Pt> pts;
    for (size_t k = 0; k < wingPts.size(); ++k) {
      // Mirrors about the centre line x = 48: with s = 1 the point is unchanged, with s = -1 an x
      // of 58 becomes 38.
      Pt a{48 + s * (wingPts[k].x - 48), wingPts[k].y};
      pts.push_back(a);
      // Scallops start at the third point, so the leading edge of the wing stays plain, and the
      // second test keeps k + 1 inside the list. On the raised right wing, (94, 4) and (92, 26)
      // have the midpoint (93, 15), which moves 18% of the way to (48, 40) and lands on (84.9,
      // 19.5).
      if (k >= 2 && k + 1 < wingPts.size()) {
        // A scallop between two finger tips, pulled towards the body.
        Pt b{48 + s * (wingPts[k + 1].x - 48), wingPts[k + 1].y};
        Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        pts.push_back({m.x + (48 - m.x) * 0.18, m.y + (40 - m.y) * 0.18});
      }
    }
    p.RoundPoly(pts, 3);
    p.Shape(wing);
  }
  // The body goes on after the wings because it has to cover their roots, which lie inside this
  // circle.
  p.Circle(48, 40, 20);
  p.Shape(body);
  p.Poly({{34, 26}, {36, 10}, {44, 22}});
  p.Shape(body, Look{0.2, 0.2, 0, 0, 2});
  p.Poly({{62, 26}, {60, 10}, {52, 22}});
  p.Shape(body, Look{0.2, 0.2, 0, 0, 2});
  p.Eye(41, 38, 6.5, 0.6, 0.3, Hex(0xc41e3a));
  p.Eye(55, 38, 6.5, 0.6, 0.3, Hex(0xc41e3a));
  AngryBrow(p, 41, 30, 10, 2);
  AngryBrow(p, 55, 30, 10, -2);
  Fang(p, 44, 50, 2.5);
  Fang(p, 52, 50, 2.5);
}

void DrawWalker(Painter& p, int frame) {
  // A spiky round critter on two little feet.
  const double phi = 2 * kPi * frame / 4.0;
  // Over frames 0 to 3 the near foot is offset by 0, 8, 0, -8 and the far foot by the opposite, so
  // the stride is widest on the odd frames. The far foot is drawn before the body and the near one
  // after it, which puts them on either side of it.
  const double fA = std::sin(phi) * 8, fB = -fA;
  const Color body = Hex(0xe0602a);
  // The cosine lifts this foot by 4 on frame 0, while the feet pass each other; the near foot uses
  // the negated cosine and lifts on frame 2. Clamping at zero keeps a foot from being pushed below
  // the ground line in the other half of the cycle.
  p.RoundRect(30 + fB, 64 - std::max(0.0, std::cos(phi)) * 4, 18, 12, 6);
  p.Shape(Hex(0x5a3424));
  std::vector<Pt> spikes;
  // Eighteen points fan from 0.95 pi to 2.05 pi, which is from just below the left side over the
  // top to just below the right. Even points lie at radius 38 and odd ones at 28, giving the
  // zigzag. The two points added after the loop close the shape along a flat lower edge.
  for (int k = 0; k < 18; ++k) {
    double a = kPi * 0.95 + k * kPi * 1.1 / 17;
    double r = k % 2 == 0 ? 38 : 28;
    spikes.push_back({48 + r * std::cos(a), 46 + std::sin(phi * 2) + r * std::sin(a)});
  }
  spikes.push_back({84, 60});
  spikes.push_back({12, 60});
  p.RoundPoly(spikes, 2);
  p.Shape(Darker(body, 0.25));
  p.Ellipse(48, 48 + std::sin(phi * 2), 30, 24);
  p.Shape(body);
  p.Ellipse(54, 58, 14, 7);
  p.Fill(WithAlpha(Hex(0xffd0a0), 0.8));
  p.Eye(48, 44, 7, -0.8, 0.2);
  p.Eye(62, 44, 6.5, -0.8, 0.2);
  AngryBrow(p, 48, 35, 11, 2.5);
  AngryBrow(p, 62, 35, 10, -2.5);
  p.RoundRect(48 + fA, 64 - std::max(0.0, -std::cos(phi)) * 4, 18, 12, 6);
  p.Shape(Hex(0x6a4030));
}

void DrawShooter(Painter& p) {
  // A potted plant that spits seeds.
  p.RoundPoly({{26, 66}, {70, 66}, {64, 92}, {32, 92}}, 5);
  p.Shape(Hex(0xc9663a));
  p.RoundRect(22, 60, 52, 12, 5);
  p.Shape(Hex(0xe07a48));
  // The stem is the same curve stroked twice, 8 wide in ink and then 4.5 wide in green, which
  // leaves an ink rim of 1.75 on each side. The two sets of control points must stay identical or
  // the rim becomes uneven.
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 48, 62);
  cairo_curve_to(p.cr, 44, 52, 52, 46, 48, 40);
  p.Stroke(kInk, 8);
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 48, 62);
  cairo_curve_to(p.cr, 44, 52, 52, 46, 48, 40);
  p.Stroke(Hex(0x4fb83a), 4.5);
  p.Ellipse(30, 56, 12, 6);
  p.Shape(Hex(0x5cc43a));
  p.Circle(46, 30, 22);
  p.Shape(Hex(0x5cc43a));
  p.RoundRect(60, 22, 26, 18, 7);  // snout
  p.Shape(Hex(0x4fb83a));
  p.Ellipse(86, 31, 4, 7);
  p.Fill(kInk);
  p.Eye(44, 24, 8, 0.8, 0.1);
  AngryBrow(p, 44, 14, 13, 2.5);
  for (int k = 0; k < 4; ++k) {
    p.Circle(30 + k * 5, 40 + (k % 2) * 3, 2);
    p.Fill(WithAlpha(Hex(0xeaffb0), 0.8));
  }
}

void DrawEnemyBullet(Painter& p) {
  // The glow fades to zero alpha at radius 16, exactly the edge of the 32 pixel canvas, so it has
  // no visible rim. Cairo holds its own reference to a pattern set as source, so this one is
  // released as soon as the fill is done.
  cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.4, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.2, 0);
  p.Circle(16, 16, 16);
  cairo_set_source(p.cr, g);
  cairo_fill(p.cr);
  cairo_pattern_destroy(g);
  p.Circle(16, 16, 9);
  p.Shape(Hex(0xff3a2a), Look{0.5, 0.1, 0.1, 0.8, 2});
  p.Circle(15, 15, 4);
  p.Fill(Hex(0xfff0a0));
}

// --------------------------------------------------------------------------------- monsters --

void DrawMonsterWalker(Painter& p, int frame) {
  // A stout horned beast, bigger and tougher than the walkers.
  const double phi = 2 * kPi * frame / 4.0;
  const Color body = Hex(0x2fb59a);
  // The body rises by 3 on frames 1 and 3, when the legs are furthest apart, and is back at 0 on
  // frames 0 and 2.
  const double bob = -std::abs(std::sin(phi)) * 3;
  for (int s = 0; s < 2; ++s) {
    // The two legs run half a cycle apart: leg 0 swings 0, 12, 0, -12 and lifts by 6 on frame 0,
    // leg 1 swings the other way and lifts on frame 2. They are drawn before the bob is applied,
    // so the feet keep to the ground while the body moves.
    double sw = (s == 0 ? 1 : -1) * std::sin(phi) * 12;
    double lift = std::max(0.0, (s == 0 ? 1 : -1) * std::cos(phi)) * 6;
    p.RoundRect(38 + s * 30 + sw - 11, 102 - lift, 26, 20, 8);
    p.Shape(s == 0 ? Darker(body, 0.25) : Darker(body, 0.1));
  }
  p.Save();
  p.Translate(0, bob);
  // Both horns come from one curve mirrored about x = 64. They precede the torso so that it hides
  // their open-looking bases.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 64 + s * 18, 34);
    cairo_curve_to(p.cr, 64 + s * 30, 24, 64 + s * 34, 14, 64 + s * 30, 4);
    cairo_curve_to(p.cr, 64 + s * 24, 16, 64 + s * 16, 22, 64 + s * 8, 28);
    cairo_close_path(p.cr);
    p.Shape(Hex(0xfff1d6));
  }
  p.RoundRect(20, 26, 88, 82, 36);
  p.Shape(body);
  p.Ellipse(64, 84, 28, 18);
  p.Fill(WithAlpha(Hex(0xbff5e0), 0.8));
  p.Eye(50, 56, 10, -0.9, 0.2);
  p.Eye(76, 56, 10, -0.9, 0.2);
  AngryBrow(p, 50, 42, 16, 3);
  AngryBrow(p, 76, 42, 16, -3);
  p.RoundRect(46, 72, 36, 10, 5);
  p.Shape(Hex(0x5a1a2a), Look{0, 0, 0, 0, 2});
  Fang(p, 52, 72, 3.5);
  Fang(p, 76, 72, 3.5);
  p.Restore();
}

void DrawFish(Painter& p, int frame) {
  // A piranha: frames 0-1 idle, jaws snapping; frames 2-3 the leap, tail lashing, jaws wide.
  cairo_t* cr = p.cr;
  const Color body = Hex(0xff5a3a);
  const bool leap = frame >= 2;
  // The jaw opening for frames 0 to 3 is 3, 10, 9 and 14. The lips, belly and teeth below are all
  // placed from this one value.
  const double open = leap ? (frame == 3 ? 14 : 9) : (frame == 1 ? 10 : 3);
  // This shift comes before the Save, so it stays in force for the whole fish after the tail's
  // Restore. The longest streak starts at x = -8 and so ends up at 0 on the canvas.
  p.Translate(8, 0);  // room behind the tail for the leap's streaks
  p.Save();
  // The tail swings about its root: (14, 36) is moved to the origin, turned, and moved back, so
  // the root stays joined to the body. Restoring afterwards keeps the streaks and the body level.
  p.Translate(14, 36);
  p.Rotate(leap ? (frame == 2 ? -22 : 22) : 0);
  p.Translate(-14, -36);
  p.RoundPoly({{14, 36}, {2, 20}, {4, 52}}, 4);
  p.Shape(Darker(body, 0.1));
  p.Restore();
  if (leap) {
    for (int k = 0; k < 3; ++k) {
      cairo_new_path(cr);
      cairo_move_to(cr, 2, 24 + k * 12);
      cairo_line_to(cr, -8 + k * 2, 24 + k * 12);
      p.Stroke(WithAlpha(kWhite, 0.7), 2.5);
    }
  }
  p.RoundPoly({{36, 16}, {52, 4}, {58, 18}}, 3);
  p.Shape(Darker(body, 0.1));
  cairo_new_path(cr);
  cairo_move_to(cr, 12, 36);
  // The mouth is a notch with its corner fixed at (62, 38). The upper lip rises by only 0.3 of the
  // opening while the lower one drops by all of it: on frame 0 they are at 29.1 and 47, on frame 3
  // at 25.8 and 58.
  cairo_curve_to(cr, 20, 10, 60, 6, 84, 30 - open * 0.3);
  cairo_line_to(cr, 62, 38);
  cairo_line_to(cr, 84, 44 + open);
  cairo_curve_to(cr, 64, 66, 22, 62, 12, 36);
  cairo_close_path(cr);
  p.Shape(body);
  cairo_new_path(cr);
  cairo_move_to(cr, 24, 46);
  cairo_curve_to(cr, 40, 58, 66, 56, 80, 46 + open);
  cairo_line_to(cr, 62, 40);
  cairo_close_path(cr);
  p.Fill(WithAlpha(Hex(0xffd7a0), 0.7));
  for (int k = 0; k < 3; ++k) {
    double x = 66 + k * 6;
    // Upper teeth keep their tips at y = 37, while lower tips sit at 38 plus the opening and
    // travel with the jaw. The gap between tips is 4 on frame 0 and 11 on frame 1.
    p.Poly({{x, 31 - open * 0.1 + k * 0.4}, {x + 5, 31 + k * 0.4}, {x + 2.5, 37}});
    p.Shape(kWhite, Look{0, 0, 0, 0, 1.2, false});
    p.Poly({{x, 44 + open * 0.9}, {x + 5, 44 + open}, {x + 2.5, 38 + open}});
    p.Shape(kWhite, Look{0, 0, 0, 0, 1.2, false});
  }
  p.Eye(54, 24, 7.5, 0.8, 0.2);
  AngryBrow(p, 54, 15, 12, 3);
  p.RoundPoly({{30, 30}, {40, 26}, {40, 42}}, 3);
  p.Shape(Darker(body, 0.15), Look{0.1, 0.1, 0, 0, 1.5});
}

void DrawHanging(Painter& p, int frame) {
  // A round spider: frames 0-1 hanging, legs twitching; frames 2-3 dropping, legs flung up.
  const Color body = Hex(0x3a2f5a);
  const double t = frame % 2 == 0 ? 0 : 1;
  const double fling = frame >= 2 ? -38 : 0;
  for (int s = -1; s <= 1; s += 2) {
    for (int k = 0; k < 3; ++k) {
      // The angle is in degrees until the final factor, and negative means upwards. The legs rest
      // at -30, 0 and 30; on odd frames the outer two turn by 8 and the middle one by -8, and the
      // drop adds -38 to each. The middle leg on frame 3 is thus at -46.
      double a = (-30 + fling + k * 30 + (k % 2 == 0 ? t : -t) * 8) * kPi / 180;
      cairo_new_path(p.cr);
      cairo_move_to(p.cr, 48, 50);
      // The knee lies 30 out from the body centre and is raised by 10, and the foot is 10 further
      // out and 22 lower. At angle 0 on the right this gives a knee at (78, 40) and a foot at (88,
      // 62). Only x is multiplied by s, which mirrors the legs.
      double kx = 48 + s * 30 * std::cos(a), ky = 50 + 30 * std::sin(a) - 10;
      cairo_line_to(p.cr, kx, ky);
      cairo_line_to(p.cr, kx + s * 10, ky + 22);
      p.Stroke(kInk, 7);
      cairo_new_path(p.cr);
      cairo_move_to(p.cr, 48, 50);
      cairo_line_to(p.cr, kx, ky);
      cairo_line_to(p.cr, kx + s * 10, ky + 22);
      p.Stroke(Lighter(body, 0.15), 3.5);
    }
  }
  p.Circle(48, 50, 26);
  p.Shape(body);
  p.Circle(48, 26, 4);
  p.Shape(body, Look{0, 0, 0, 0, 2});
  p.Eye(39, 48, 8, 0, frame >= 2 ? -0.6 : 0.5, Hex(0xc41e3a));
  p.Eye(57, 48, 8, 0, frame >= 2 ? -0.6 : 0.5, Hex(0xc41e3a));
  Fang(p, 43, 64, 3);
  Fang(p, 53, 64, 3);
}

void DrawPlain(Painter& p, int frame) {
  // A jelly blob, squashing on frame 1; stretched tall as it falls on frame 2.
  const double sq = frame == 1 ? 1 : frame == 2 ? -1 : 0;
  cairo_t* cr = p.cr;
  // Height and width change in opposite senses while the base stays at y = 66. The squash gives a
  // top of 22 and a half width of 37, the stretch 6 and 27, against 14 and 32 at rest. The face
  // follows by smaller amounts.
  const double top = 14 + sq * 8, half = 32 + sq * 5;
  cairo_new_path(cr);
  cairo_move_to(cr, 44 - half, 66);
  cairo_curve_to(cr, 44 - half, top + 4, 44 - half * 0.5, top, 44, top);
  cairo_curve_to(cr, 44 + half * 0.5, top, 44 + half, top + 4, 44 + half, 66);
  cairo_close_path(cr);
  p.Shape(WithAlpha(Hex(0x7ad64a), 1.0));
  p.Gloss(30, top + 12, 8, 5, 0.8);
  p.Eye(38, 40 + sq * 4, 7, 0.3, 0.3);
  p.Eye(54, 40 + sq * 4, 7, 0.3, 0.3);
  p.Smile(46, 54 + sq * 3, 10, 0.4);
}

void DrawBlock(Painter& p) {
  // A stone block with cracks, one world unit square.
  p.RoundRect(4, 4, 120, 120, 14);
  p.Shape(Hex(0x8a93a6), Look{0.25, 0.25, 0.25, 0.4, 3});
  p.RoundRect(14, 14, 100, 100, 8);
  p.Stroke(WithAlpha(Darker(Hex(0x8a93a6), 0.35), 0.8), 2.5);
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 24, 96);
  cairo_line_to(p.cr, 36, 84);
  cairo_line_to(p.cr, 34, 74);
  // A second move starts a separate subpath, so one stroke draws both cracks without a line
  // joining them.
  cairo_move_to(p.cr, 98, 24);
  cairo_line_to(p.cr, 90, 34);
  cairo_line_to(p.cr, 96, 42);
  p.Stroke(WithAlpha(kInk, 0.7), 2.2);
  for (auto pt : {Pt{24, 24}, Pt{104, 24}, Pt{24, 104}, Pt{104, 104}}) {
    p.Circle(pt.x, pt.y, 4);
    p.Shape(Hex(0xb9c3d3), Look{0.3, 0.2, 0.1, 0.4, 1.5});
  }
}

void DrawBlockEyes(Painter& p, bool open) {
  if (open) {
    p.Eye(22, 22, 15, 0, 0.3);
    p.Eye(66, 22, 15, 0, 0.3);
  } else {
    for (double x : {22.0, 66.0}) {
      cairo_new_path(p.cr);
      cairo_move_to(p.cr, x - 13, 22);
      // A closed lid sags from y = 22 to 28 at its middle, since a curve with both control points
      // at 30 covers three quarters of that distance.
      cairo_curve_to(p.cr, x - 6, 30, x + 6, 30, x + 13, 22);
      p.Stroke(kInk, 4);
    }
  }
}

void DrawSnake(Painter& p, int frame) {
  // Frames 0-3 slither; 4-5 lie in wait, barely swaying.
  const bool idle = frame >= 4;
  // Slithering advances a quarter cycle per frame, so frame 3 leads back into frame 0. The two
  // idle frames use phases 0 and a quarter turn, with a third of the wave height.
  const double phi = idle ? kPi * (frame - 4) / 2 : 2 * kPi * frame / 4.0;
  const double wave = idle ? 3 : 9;
  cairo_t* cr = p.cr;
  const Color body = Hex(0x5cc43a);
  // Subtracting the phase moves the crests towards larger x, that is from tail to head. Body,
  // spots and head all read their height from this function, which keeps them together.
  auto spine = [&](double x) { return 44 + wave * std::sin(x * 0.055 - phi); };
  std::vector<Pt> top, bottom;
  for (double x = 10; x <= 130; x += 4) {
    // The half thickness grows evenly from 6 at the tail, x = 10, to 15 at the neck, x = 130;
    // halfway, at x = 70, it is 10.5.
    double r = 6 + (x - 10) / 120 * 9;
    top.push_back({x, spine(x) - r});
    bottom.push_back({x, spine(x) + r});
  }
  cairo_new_path(cr);
  cairo_move_to(cr, top[0].x, top[0].y);
  for (const Pt& pt : top) cairo_line_to(cr, pt.x, pt.y);
  // The lower edge is walked backwards, from neck to tail, so the outline runs once around the
  // body. In forward order it would cross itself.
  for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  cairo_close_path(cr);
  p.Shape(body);
  for (double x = 24; x < 124; x += 16) {
    p.Ellipse(x, spine(x), 3.5, 2.5 + (x - 10) / 120 * 3);
    p.Fill(WithAlpha(Hex(0xf2e14a), 0.9));
  }
  const double hy = spine(130);
  p.Ellipse(140, hy - 4, 20, 16);
  p.Shape(body);
  p.Eye(144, hy - 10, 6, 0.8, 0);
  AngryBrow(p, 144, hy - 18, 9, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, 156, hy);
  cairo_line_to(cr, 164, hy + 2);
  // One tongue tip drops by 3 on odd frames while the other stays put, which makes the fork
  // flicker.
  cairo_line_to(cr, 168, hy - 1 + (frame % 2) * 3);
  cairo_move_to(cr, 164, hy + 2);
  cairo_line_to(cr, 168, hy + 5);
  p.Stroke(Hex(0xe8383d), 2);
}

// ------------------------------------------------------------------------------------- boss --

void DrawBossBody(Painter& p, bool open) {
  // A huge floating blob with horns; the eyes are separate sprites set into the sockets at
  // (128, 120) and (232, 120) from the top-left.
  cairo_t* cr = p.cr;
  const Color body = Hex(0x9a3ad1);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 180 + s * 70, 70);
    cairo_curve_to(cr, 180 + s * 110, 56, 180 + s * 130, 26, 180 + s * 120, 4);
    cairo_curve_to(cr, 180 + s * 108, 30, 180 + s * 90, 40, 180 + s * 50, 52);
    cairo_close_path(cr);
    p.Shape(Hex(0xffe7c0));
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 170);
  cairo_curve_to(cr, 30, 60, 110, 40, 180, 40);
  cairo_curve_to(cr, 250, 40, 330, 60, 320, 170);
  cairo_curve_to(cr, 318, 220, 300, 250, 290, 280);
  // The hem is drawn from right to left, each curve starting where the last one ended. The lobes
  // end at x = 254, 199, 144, 89 and 34, all at y = 270, and the left side then climbs back to the
  // starting point.
  for (int k = 0; k < 5; ++k) {
    double x0 = 290 - k * 55;
    cairo_curve_to(cr, x0 - 10, 300, x0 - 30, 300, x0 - 36, 270);
  }
  cairo_curve_to(cr, 60, 250, 44, 220, 40, 170);
  cairo_close_path(cr);
  p.Shape(body, Look{0.3, 0.25, 0.25, 0.6, 4});
  // Sockets.
  for (double x : {128.0, 232.0}) {
    // The socket is wider and taller than the white drawn by DrawBossEye, 42 by 40 against 31 by
    // 33 in radii, so a dark rim remains around a centred eye.
    p.Ellipse(x, 120, 42, 40);
    p.Fill(Darker(body, 0.45));
  }
  AngryBrow(p, 128, 72, 70, 8);
  AngryBrow(p, 232, 72, 70, -8);
  // Mouth with teeth; wide open, tongue out, as a monster drops out of it.
  const double jaw = open ? 48 : 0;
  cairo_new_path(cr);
  cairo_move_to(cr, 110, 190);
  cairo_curve_to(cr, 140, 240 + jaw, 220, 240 + jaw, 250, 190);
  cairo_curve_to(cr, 210, 205, 150, 205, 110, 190);
  cairo_close_path(cr);
  p.Shape(Hex(0x4a1030), Look{0, 0, 0, 0, 3, false});
  if (open) {
    p.Ellipse(180, 250, 34, 16);
    p.Shape(Hex(0xff6f8a), Look{0.3, 0.2, 0, 0.4, 2.5});
  }
  for (int k = 0; k < 4; ++k) {
    double x = 130 + k * 33;
    // The upper lip curves up towards the corners, so the outer two teeth start 4 higher than the
    // inner ones; their tips still line up at 214.
    const double y = (k == 0 || k == 3) ? 194 : 198;
    p.Poly({{x - 8, y}, {x + 8, y + 1}, {x, 214}});
    p.Shape(kWhite, Look{0, 0, 0, 0, 2, false});
  }
  for (auto pt : {Pt{70, 200}, Pt{290, 190}, Pt{84, 110}, Pt{280, 110}}) {
    p.Circle(pt.x, pt.y, 8);
    p.Fill(WithAlpha(Lighter(body, 0.3), 0.6));
  }
}

void DrawBossEye(Painter& p, bool left) {
  p.Ellipse(36, 36, 31, 33);
  p.Shape(kWhite, Look{0, 0.15, 0.2, 0.5, 3});
  cairo_new_path(p.cr);
  // The vein is mirrored about x = 36: it runs from (16, 16) to (32, 22) in the left eye and from
  // (56, 16) to (40, 22) in the right.
  const double s = left ? 1 : -1;
  cairo_move_to(p.cr, 36 - 20 * s, 16);
  cairo_line_to(p.cr, 36 - 4 * s, 22);
  p.Stroke(WithAlpha(Hex(0xe8383d), 0.6), 2);
}

void DrawPupil(Painter& p) {
  p.Circle(16, 16, 13);
  p.Shape(Hex(0x2a1030), Look{0, 0, 0, 0, 2});
  p.Circle(20, 11, 4);
  p.Fill(kWhite);
}

}  // namespace

// Each Add pairs a sprite name with a canvas and a function that paints it. The painters use fixed
// coordinates that assume the canvas size given here, so a change of size needs a change in the
// drawing too. The frame number is captured by value, so each painter keeps its own frame after
// the loop moves on.
void AddCreatures(Bakery& b) {
  for (int f = 0; f < 2; ++f) {
    b.Add("enemy/flyer_" + std::to_string(f), Critter(96, 72), [f](Painter& p) { DrawFlyer(p, f); });
  }
  for (int f = 0; f < 4; ++f) {
    b.Add("enemy/walker_" + std::to_string(f), Critter(96, 80, 0.05),
          [f](Painter& p) { DrawWalker(p, f); });
  }
  b.Add("enemy/shooter", Critter(96, 96, 0.05), DrawShooter);
  b.Add("enemy/bullet", Critter(32, 32), DrawEnemyBullet);
  for (int f = 0; f < 4; ++f) {
    b.Add("monster/walker_" + std::to_string(f), Critter(128, 128, 0.05),
          [f](Painter& p) { DrawMonsterWalker(p, f); });
  }
  Canvas bar = Critter(96, 18, 0.5);
  bar.stickerPx = 0;
  bar.pivotX = 0;
  b.Add("monster/healthbar_bg", bar, [](Painter& p) {
    p.RoundRect(1.5, 1.5, 93, 15, 7.5);
    p.Shape(Hex(0x3a2f4a), Look{0, 0.2, 0, 0, 2.5, true});
  });
  // The copy is taken after the edits to the background, so the fill also has no sticker border
  // and keeps its pivot on the left edge, halfway up. Its 90 by 12 is the 96 by 18 background less
  // 3 on each side.
  Canvas fill = bar;
  fill.w = 90;
  fill.h = 12;
  b.Add("monster/healthbar_fill", fill, [](Painter& p) {
    p.RoundRect(0, 0, 90, 12, 6);
    p.Shape(Hex(0xff4a5a), Look{0.45, 0.2, 0, 0.6, 0, true});
  });
  for (int f = 0; f < 2; ++f) {
    b.Add("monster/plain_" + std::to_string(f), Critter(88, 72, 0.05),
          [f](Painter& p) { DrawPlain(p, f); });
  }
  b.Add("monster/plain_fall", Critter(88, 72, 0.05), [](Painter& p) { DrawPlain(p, 2); });
  for (int f = 0; f < 4; ++f) {
    // Names restart at 0 for the second pose, so frame 2 becomes leap_0 here and fall_0 below,
    // while the painters still receive 2. The split at 2 must match the frame tests in DrawFish
    // and DrawHanging.
    const std::string n = f < 2 ? std::to_string(f) : "leap_" + std::to_string(f - 2);
    b.Add("monster/fish_" + n, Critter(104, 72), [f](Painter& p) { DrawFish(p, f); });
    const std::string h = f < 2 ? std::to_string(f) : "fall_" + std::to_string(f - 2);
    b.Add("monster/hanging_" + h, Critter(96, 96), [f](Painter& p) { DrawHanging(p, f); });
  }
  b.Add("monster/block", Critter(128, 128), DrawBlock);
  b.Add("monster/block_eyes_open", Critter(88, 44), [](Painter& p) { DrawBlockEyes(p, true); });
  b.Add("monster/block_eyes_closed", Critter(88, 44), [](Painter& p) { DrawBlockEyes(p, false); });
  for (int f = 0; f < 6; ++f) {
    const std::string n = f < 4 ? std::to_string(f) : "idle_" + std::to_string(f - 4);
    // One unit tall with the pivot on the top edge: it lies on the ground one unit below its point.
    b.Add("monster/snake_" + n, Critter(176, 128, 1), [f](Painter& p) {
      // DrawSnake centres its spine on y = 44, and this shift brings it to 92, in the lower part
      // of the 128 high canvas.
      p.Translate(0, 48);
      DrawSnake(p, f);
    });
  }
  // Both bodies share this canvas, so their sockets fall on the same spot and the eye sprites fit
  // either one.
  Canvas boss = Critter(360, 320);
  boss.outlinePx = 3;
  boss.stickerPx = 3;
  b.Add("boss/body", boss, [](Painter& p) { DrawBossBody(p, false); });
  b.Add("boss/body_drop", boss, [](Painter& p) { DrawBossBody(p, true); });
  Canvas eye = Critter(72, 72);
  eye.outlinePx = 3;
  b.Add("boss/eye_left", eye, [](Painter& p) { DrawBossEye(p, true); });
  b.Add("boss/eye_right", eye, [](Painter& p) { DrawBossEye(p, false); });
  Canvas pupil = Critter(32, 32);
  pupil.stickerPx = 0;
  b.Add("boss/pupil", pupil, DrawPupil);
}

}  // namespace artbake
