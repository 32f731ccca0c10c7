// The enemies of each world theme: for grass, desert, snow, the ice fields and the castle a
// walker, a flyer, a faller, a lift-rider and a turret with its head and bullet. Names: enemy/<theme>_<kind>_<frame>,
// enemy/<theme>_turret_head, enemy/<theme>_bullet; and the pipe walkers turn at, monster/pipe.
//
// Every enemy faces left (the way a patrol starts and the way the player comes from). Ground
// kinds (walker, turret) stand on the bottom edge of a canvas one unit tall with the pivot on its
// top edge, where levels put their point; the others are centred on their pivot. Flyers and fallers
// look the same upside down as they do moving down, so vertical patrols may mirror them.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bakes.h"

namespace artbake {

namespace {

constexpr double kPi = 3.14159265358979323846;

Canvas Air(int w, int h) {
  Canvas c;
  c.w = w;
  c.h = h;
  c.outlinePx = 2;
  c.stickerPx = 2.2;
  return c;
}

// A canvas one world unit tall, pivot on its top edge; a drawing `h` tall stands on its bottom.
Canvas Ground(int w) {
  Canvas c = Air(w, kWorldPpu);
  c.pivotY = 1;
  return c;
}

void Brow(Painter& p, double x, double y, double w, double tilt, double width = 3.2) {
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, x - w / 2, y - tilt);
  cairo_line_to(p.cr, x + w / 2, y + tilt);
  p.Stroke(kInk, width);
}

// A line drawn in ink with a coloured core: stems, legs, necks. `path` builds the line.
template <class Path>
void InkedLine(Painter& p, Path path, double width, Color core, double coreWidth) {
  cairo_new_path(p.cr);
  path();
  p.Stroke(kInk, width);
  cairo_new_path(p.cr);
  path();
  p.Stroke(core, coreWidth);
}

void Tooth(Painter& p, double x, double y, double s, bool up = false) {
  const double d = up ? -1.6 : 1.6;
  p.Poly({{x - s, y}, {x + s, y}, {x, y + s * d}});
  p.Shape(kWhite, Look{0, 0, 0, 0, 1.4, false});
}

void Foot(Painter& p, double x, double y, double w, double h, Color c) {
  p.RoundRect(x - w / 2, y - h, w, h, h / 2);
  p.Shape(c, Look{0.2, 0.2, 0.1, 0.3, 2});
}

// One walking cycle step: feet swing and the body bobs.
struct Step {
  double phi, swing, bob;
  explicit Step(int frame, int frames = 4, double stride = 7)
      : phi(2 * kPi * frame / frames), swing(std::sin(phi) * stride), bob(-std::abs(std::sin(phi)) * 2.5) {}
};

// ====================================================================================== grass

void DrawMushroom(Painter& p, int frame) {
  // A grumpy toadstool on two stubby feet. Its cap is poison purple, so it never reads as the
  // red mushrooms of the scenery.
  const Step s(frame);
  const Color stem = Hex(0xf6e2bf), cap = Hex(0x8e3fc8), feet = Hex(0x7a4a2a);
  Foot(p, 40 - s.swing, 96, 24, 12, Darker(feet, 0.15));
  p.Save();
  p.Translate(0, s.bob);
  p.RoundRect(30, 44, 46, 44, 16);
  p.Shape(stem, Look{0.15, 0.25, 0.2, 0.2});
  p.Eye(44, 62, 8, -0.8, 0.2);
  p.Eye(62, 62, 7.5, -0.8, 0.2);
  Brow(p, 44, 52, 12, 2.5);
  Brow(p, 62, 52, 11, -2.5);
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 44, 80);
  cairo_curve_to(p.cr, 48, 75, 56, 75, 60, 80);
  p.Stroke(kInk, 2.6);
  // The cap overhangs the face; its spots are what reads "mushroom" at a glance.
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 6, 50);
  cairo_curve_to(p.cr, 4, 14, 34, 4, 54, 4);
  cairo_curve_to(p.cr, 76, 4, 102, 14, 98, 50);
  cairo_curve_to(p.cr, 80, 56, 24, 56, 6, 50);
  cairo_close_path(p.cr);
  p.Shape(cap, Look{0.3, 0.2, 0.25, 0.55});
  for (auto c : {Pt{28, 22}, Pt{58, 14}, Pt{82, 30}, Pt{46, 38}, Pt{16, 40}})
    p.Circle(c.x, c.y, c.x == 58 ? 8 : 6), p.Shape(Hex(0xd8f26a), Look{0.1, 0.15, 0, 0, 1.6});
  p.Restore();
  Foot(p, 66 + s.swing, 96, 24, 12, feet);
}

void DrawBee(Painter& p, int frame) {
  // A bee with a stinger at its back; wings blur between the two frames.
  cairo_t* cr = p.cr;
  const double up = frame == 0 ? 1 : -0.4;
  for (int k = 0; k < 2; ++k) {
    p.Save();
    p.Translate(58 + k * 12, 38);
    p.Rotate(-20 - k * 25 + up * 20);
    p.Ellipse(0, -16, 11, 18);
    p.Shape(WithAlpha(Hex(0xd9f4ff), 0.85), Look{0.2, 0.05, 0, 0.7, 2});
    p.Restore();
  }
  p.Poly({{94, 52}, {106, 56}, {94, 62}});
  p.Shape(kInk, Look{0, 0, 0, 0, 1.5, false});
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 58, 56);
  cairo_scale(cr, 38, 24);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  p.Shape(Hex(0xffc928), Look{0.35, 0.2, 0.2, 0.5});
  p.Save();
  p.Ellipse(58, 56, 38, 24);
  cairo_clip(cr);
  for (double x : {58.0, 78.0}) {
    p.RoundRect(x - 5, 28, 10, 60, 3);
    p.Fill(Hex(0x2a1f3d));
  }
  p.Restore();
  p.Ellipse(58, 56, 38, 24);
  p.Stroke(kInk, 2);
  p.Circle(28, 52, 17);
  p.Shape(Hex(0xffc928), Look{0.35, 0.2, 0.2, 0.5});
  cairo_new_path(cr);
  cairo_move_to(cr, 26, 37);
  cairo_curve_to(cr, 24, 26, 16, 22, 12, 20);
  cairo_move_to(cr, 32, 37);
  cairo_curve_to(cr, 34, 26, 30, 18, 26, 14);
  p.Stroke(kInk, 2.4);
  p.Circle(12, 20, 3.5);
  p.Fill(kInk);
  p.Circle(26, 14, 3.5);
  p.Fill(kInk);
  p.Eye(22, 50, 7, -0.8, 0.2);
  p.Eye(35, 50, 6.5, -0.8, 0.2);
  Brow(p, 22, 41, 10, 2.2);
  Brow(p, 35, 41, 9, -2.2);
  p.Blush(30, 61, 5);
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 62);
  cairo_line_to(cr, 28, 60);
  p.Stroke(kInk, 2.2);
}

void DrawChestnut(Painter& p, int frame) {
  // A spiky green burr; it glares and its spikes bristle on frame 1.
  const double bristle = frame == 1 ? 4 : 0;
  std::vector<Pt> spikes;
  for (int k = 0; k < 28; ++k) {
    double a = k * 2 * kPi / 28;
    double r = k % 2 == 0 ? 44 + bristle : 31;
    spikes.push_back({48 + r * std::cos(a), 48 + r * std::sin(a)});
  }
  p.Poly(spikes);
  p.Shape(Hex(0x8cc43a), Look{0.3, 0.3, 0.2, 0.2});
  p.Circle(48, 48, 32);
  p.Shape(Hex(0x5fa82e), Look{0.35, 0.25, 0.25, 0.45});
  // The nut peeks out of the husk where the face is.
  p.Ellipse(48, 54, 22, 18);
  p.Shape(Hex(0xa0582e), Look{0.3, 0.25, 0.2, 0.6});
  p.Eye(40, 52, 7, 0, frame == 1 ? 0.5 : -0.5);
  p.Eye(56, 52, 7, 0, frame == 1 ? 0.5 : -0.5);
  Brow(p, 40, 43, 11, 2.5);
  Brow(p, 56, 43, 11, -2.5);
  Tooth(p, 44, 63, 2.5);
  Tooth(p, 52, 63, 2.5);
}

void DrawPropellerBeetle(Painter& p, int frame) {
  // A ladybird that rides up and down under a little propeller cap.
  cairo_t* cr = p.cr;
  const double blade = frame == 0 ? 1.0 : 0.35;
  p.RoundRect(44, 16, 8, 14, 3);
  p.Shape(Hex(0x8a93a6), Look{0.2, 0.2, 0, 0, 1.8});
  for (int s = -1; s <= 1; s += 2) {
    p.Ellipse(48 + s * 20 * blade, 12, 20 * blade, 5);
    p.Shape(Hex(frame == 0 ? 0x4fb3ff : 0x3a8ad6), Look{0.3, 0.1, 0, 0.4, 1.8});
  }
  p.Circle(48, 12, 5);
  p.Shape(Hex(0xffc928), Look{0.3, 0.2, 0, 0.4, 1.8});
  // Legs dangle below the shell.
  for (int k = 0; k < 3; ++k) {
    cairo_new_path(cr);
    double x = 34 + k * 14;
    cairo_move_to(cr, x, 84);
    cairo_line_to(cr, x - 4 + (frame ? 2 : 0), 98);
    p.Stroke(kInk, 3);
  }
  p.Ellipse(48, 62, 36, 30);
  p.Shape(Hex(0xe8383d), Look{0.3, 0.25, 0.25, 0.55});
  cairo_new_path(cr);
  cairo_move_to(cr, 48, 34);
  cairo_line_to(cr, 48, 92);
  p.Stroke(kInk, 2.4);
  for (auto c : {Pt{32, 56}, Pt{64, 56}, Pt{38, 76}, Pt{60, 78}, Pt{52, 44}})
    p.Circle(c.x, c.y, 5.5), p.Fill(Hex(0x2a1f3d));
  p.Ellipse(28, 40, 18, 14);
  p.Shape(Hex(0x2a1f3d), Look{0.3, 0.1, 0.1, 0.3});
  p.Eye(22, 40, 6, -0.8, 0.2);
  p.Eye(34, 39, 5.5, -0.8, 0.2);
  Brow(p, 22, 32, 8, 2);
  Brow(p, 34, 31, 8, -2);
}

void DrawPlantBase(Painter& p) {
  // The pot and stem of the seed-spitting plant; its head is a sprite of its own.
  p.RoundPoly({{30, 92}, {82, 92}, {76, 126}, {36, 126}}, 5);
  p.Shape(Hex(0xc9663a));
  p.RoundRect(24, 84, 64, 14, 5);
  p.Shape(Hex(0xe07a48));
  InkedLine(
      p,
      [&] {
        cairo_move_to(p.cr, 56, 86);
        cairo_curve_to(p.cr, 50, 70, 62, 58, 56, 40);
      },
      9, Hex(0x4fb83a), 5);
  for (int s = -1; s <= 1; s += 2) {
    p.Save();
    p.Translate(56, 74);
    p.Rotate(s * 35.0 + 180 * (s < 0));
    p.Ellipse(16, 0, 16, 7);
    p.Shape(Hex(0x5cc43a));
    p.Restore();
  }
}

void DrawPlantHead(Painter& p) {
  // Faces left, the snout's mouth at the left edge where the seed comes out.
  p.Circle(44, 32, 24);
  p.Shape(Hex(0x5cc43a), Look{0.3, 0.25, 0.25, 0.5});
  p.RoundRect(6, 22, 28, 20, 8);
  p.Shape(Hex(0x4fb83a));
  p.Ellipse(8, 32, 5, 8);
  p.Fill(kInk);
  for (int k = 0; k < 5; ++k) {
    double a = (-70 + k * 35) * kPi / 180;
    p.Ellipse(44 + 26 * std::cos(a) * 0.9, 32 + 26 * std::sin(a), 4, 4);
    p.Fill(WithAlpha(Hex(0xeaffb0), 0.85));
  }
  p.Eye(46, 24, 8.5, -0.8, 0.1);
  Brow(p, 46, 13, 14, -2.5);
}

void DrawSeed(Painter& p) {
  p.Ellipse(16, 16, 12, 8);
  p.Shape(Hex(0x8b5a2b), Look{0.4, 0.2, 0.1, 0.7, 2});
  p.Ellipse(12, 13, 4, 2);
  p.Fill(WithAlpha(kWhite, 0.6));
}

// ===================================================================================== desert

void DrawScorpion(Painter& p, int frame) {
  const Step s(frame, 4, 4);
  cairo_t* cr = p.cr;
  const Color shell = Hex(0xd8872f), dark = Hex(0x9c5620);
  // Four legs a side, alternating.
  for (int k = 0; k < 4; ++k) {
    double x = 36 + k * 12, sw = (k % 2 == 0 ? 1 : -1) * s.swing;
    InkedLine(
        p,
        [&] {
          cairo_move_to(cr, x, 74);
          cairo_line_to(cr, x - 6 + sw, 84);
          cairo_line_to(cr, x - 8 + sw, 94);
        },
        5, dark, 2.4);
  }
  p.Save();
  p.Translate(0, s.bob);
  // The tail curls over the back to a stinger pointing ahead.
  std::vector<Pt> seg = {{86, 70}, {98, 56}, {100, 40}, {92, 26}, {78, 20}};
  for (size_t k = 0; k < seg.size(); ++k) {
    p.Circle(seg[k].x, seg[k].y, 10 - k * 0.8);
    p.Shape(k % 2 ? shell : Lighter(shell, 0.1), Look{0.3, 0.2, 0.1, 0.3, 2});
  }
  p.Poly({{72, 20}, {60, 26}, {70, 30}});
  p.Shape(Hex(0x5a1a2a), Look{0.2, 0.2, 0, 0, 2});
  p.Ellipse(58, 70, 32, 14);
  p.Shape(shell, Look{0.3, 0.25, 0.2, 0.45});
  for (double x : {48.0, 60.0, 72.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 58);
    cairo_line_to(cr, x, 82);
    p.Stroke(WithAlpha(dark, 0.8), 2);
  }
  // Pincers reach forward.
  for (int k = 0; k < 2; ++k) {
    double y = 62 + k * 12 + (k ? s.swing : -s.swing) * 0.4;
    InkedLine(
        p,
        [&] {
          cairo_move_to(cr, 30, 70);
          cairo_line_to(cr, 16, y);
        },
        6, shell, 3);
    p.RoundPoly({{16, y - 8}, {2, y - 6}, {8, y}, {2, y + 6}, {16, y + 8}}, 2.5);
    p.Shape(Lighter(shell, 0.05), Look{0.3, 0.2, 0, 0.3, 2});
  }
  p.Circle(32, 68, 13);
  p.Shape(shell, Look{0.3, 0.2, 0.2, 0.4});
  p.Eye(28, 62, 5.5, -0.8, 0);
  p.Eye(38, 61, 5, -0.8, 0);
  Brow(p, 28, 55, 8, 2);
  Brow(p, 38, 54, 7, -2);
  p.Restore();
}

void DrawVulture(Painter& p, int frame) {
  cairo_t* cr = p.cr;
  const Color feather = Hex(0x6b4a3a), ruff = Hex(0xf2e6d0), skin = Hex(0xf08a7a);
  // Fingered wings raised on frame 0 and swept down on frame 1, drawn from the shoulder.
  const std::vector<Pt> raised = {{0, 0},   {6, -30}, {18, -44}, {24, -36}, {30, -44},
                                  {34, -30}, {40, -34}, {36, -14}, {20, 4}};
  auto wing = [&](double x, double y, Color c, double shrink) {
    std::vector<Pt> pts;
    for (Pt q : raised) pts.push_back({x + q.x * shrink, y + (frame == 0 ? q.y : -q.y * 0.8) * shrink});
    p.RoundPoly(pts, 3);
    p.Shape(c, Look{0.3, 0.25, 0.1, 0.25});
  };
  wing(70, frame == 0 ? 50 : 56, Darker(feather, 0.25), 0.85);
  p.Poly({{98, 50}, {116, 44}, {118, 60}, {100, 62}});
  p.Shape(Darker(feather, 0.1), Look{0.2, 0.2, 0, 0, 2});
  p.Ellipse(74, 58, 30, 17);
  p.Shape(feather, Look{0.3, 0.25, 0.2, 0.4});
  for (double x : {66.0, 80.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 72);
    cairo_line_to(cr, x - 2, 84);
    p.Stroke(Hex(0xe0a040), 3);
  }
  p.Ellipse(48, 50, 14, 10);
  p.Shape(ruff, Look{0.1, 0.2, 0.1, 0.2});
  // Bald head on a long neck, hooked beak pointing left.
  InkedLine(
      p,
      [&] {
        cairo_move_to(cr, 48, 48);
        cairo_curve_to(cr, 36, 42, 36, 36, 32, 30);
      },
      9, skin, 5);
  p.Circle(30, 28, 12);
  p.Shape(skin, Look{0.3, 0.2, 0.15, 0.4});
  p.RoundPoly({{20, 24}, {6, 28}, {8, 36}, {14, 32}, {22, 34}}, 2.5);
  p.Shape(Hex(0xf2d06a), Look{0.3, 0.2, 0, 0.4, 2});
  p.Eye(30, 25, 5, -0.8, 0.1);
  Brow(p, 30, 18, 10, 2.5);
  wing(78, frame == 0 ? 52 : 58, feather, 1.0);
}

void DrawBoulder(Painter& p, int frame) {
  // A cracked sandstone boulder that clenches its teeth before it drops.
  std::vector<Pt> rock;
  const int n = 11;
  for (int k = 0; k < n; ++k) {
    double a = k * 2 * kPi / n;
    double r = 40 + ((k * 7) % 5 - 2) * 2.2;
    rock.push_back({48 + r * std::cos(a), 50 + r * 0.92 * std::sin(a)});
  }
  p.RoundPoly(rock, 8);
  p.Shape(Hex(0xd9a45a), Look{0.3, 0.3, 0.3, 0.35, 2.6});
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 70, 16);
  cairo_line_to(p.cr, 64, 28);
  cairo_line_to(p.cr, 72, 34);
  cairo_move_to(p.cr, 20, 66);
  cairo_line_to(p.cr, 30, 72);
  p.Stroke(WithAlpha(kInk, 0.6), 2);
  p.Eye(36, 46, 8, 0, frame == 1 ? 0.6 : -0.2);
  p.Eye(58, 46, 8, 0, frame == 1 ? 0.6 : -0.2);
  Brow(p, 36, 35, 13, 3);
  Brow(p, 58, 35, 13, -3);
  p.RoundRect(34, 62, 28, 10, 4);
  p.Shape(kWhite, Look{0, 0.1, 0, 0, 2, false});
  for (double x : {41.0, 48.0, 55.0}) {
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, x, 62);
    cairo_line_to(p.cr, x, 72);
    p.Stroke(kInk, 1.6);
  }
}

void DrawGenie(Painter& p, int frame) {
  // A small sand genie riding up and down on its own whirl.
  cairo_t* cr = p.cr;
  const Color skin = Hex(0x4fa8e8);
  const double sway = frame == 0 ? 4 : -4;
  cairo_new_path(cr);
  cairo_move_to(cr, 30, 62);
  cairo_curve_to(cr, 32, 80, 56 + sway, 82, 50 + sway, 96);
  cairo_curve_to(cr, 62 + sway, 88, 70, 78, 66, 62);
  cairo_close_path(cr);
  p.Shape(Lighter(skin, 0.2), Look{0.3, 0.2, 0.1, 0.3});
  p.Ellipse(48, 58, 22, 14);
  p.Shape(Hex(0x9a3ad1), Look{0.3, 0.25, 0.2, 0.4});
  p.Ellipse(48, 52, 14, 6);
  p.Fill(WithAlpha(Hex(0xffd24a), 0.9));
  for (int s = -1; s <= 1; s += 2) {
    p.Ellipse(48 + s * 20, 50, 8, 6);
    p.Shape(skin, Look{0.3, 0.2, 0.1, 0.3, 2});
  }
  p.Circle(48, 32, 17);
  p.Shape(skin, Look{0.35, 0.2, 0.2, 0.5});
  p.RoundRect(34, 10, 28, 10, 5);
  p.Shape(Hex(0xe8383d), Look{0.3, 0.2, 0.1, 0.4, 2});
  p.Circle(48, 8, 4);
  p.Shape(Hex(0xffd24a), Look{0.3, 0.2, 0, 0.4, 1.6});
  p.Eye(41, 31, 6, -0.8, 0.2);
  p.Eye(53, 31, 5.5, -0.8, 0.2);
  Brow(p, 41, 23, 9, 2.2);
  Brow(p, 53, 23, 9, -2.2);
  cairo_new_path(cr);
  cairo_move_to(cr, 38, 41);
  cairo_curve_to(cr, 42, 45, 48, 45, 52, 41);
  p.Stroke(kInk, 2.2);
  p.Circle(56, 40, 2.5);
  p.Fill(Hex(0xffd24a));
}

void DrawCactusBase(Painter& p) {
  const Color green = Hex(0x4caf50);
  auto spines = [&](double x0, double y0, double x1, double y1) {
    for (double t = 0.1; t < 1; t += 0.2) {
      double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
      cairo_new_path(p.cr);
      cairo_move_to(p.cr, x - 3, y);
      cairo_line_to(p.cr, x + 3, y - 2);
      p.Stroke(WithAlpha(Hex(0xfff3c0), 0.9), 1.6);
    }
  };
  p.RoundRect(80, 54, 16, 34, 8);
  p.Shape(Darker(green, 0.1));
  p.RoundRect(70, 80, 24, 14, 7);
  p.Shape(Darker(green, 0.1));
  p.RoundRect(36, 40, 40, 88, 18);
  p.Shape(green, Look{0.3, 0.25, 0.25, 0.45});
  for (double x : {46.0, 56.0, 66.0}) {
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, x, 48);
    cairo_line_to(p.cr, x, 120);
    p.Stroke(WithAlpha(Darker(green, 0.3), 0.7), 2);
  }
  spines(46, 54, 46, 118);
  spines(66, 54, 66, 118);
  p.RoundRect(26, 112, 60, 16, 6);
  p.Shape(Hex(0xe0b070), Look{0.2, 0.2, 0.1, 0.2});
}

void DrawCactusHead(Painter& p) {
  // A round cactus top with a flower and a spitting mouth on the left.
  p.Circle(40, 36, 22);
  p.Shape(Hex(0x5cbf5f), Look{0.3, 0.25, 0.25, 0.5});
  for (int k = 0; k < 5; ++k) {
    p.Save();
    p.Translate(44, 14);
    p.Rotate(k * 72.0);
    p.Ellipse(0, -7, 5, 7);
    p.Shape(Hex(0xff6fa8), Look{0.3, 0.1, 0, 0.4, 1.6});
    p.Restore();
  }
  p.Circle(44, 14, 4);
  p.Shape(Hex(0xffd24a), Look{0.2, 0.2, 0, 0.3, 1.5});
  p.Ellipse(20, 42, 7, 6);
  p.Shape(Hex(0x5a1a2a), Look{0, 0, 0, 0, 2, false});
  p.Eye(34, 32, 7, -0.8, 0.1);
  p.Eye(48, 32, 6.5, -0.8, 0.1);
  Brow(p, 34, 23, 10, 2.2);
  Brow(p, 48, 23, 9, -2.2);
}

void DrawThorn(Painter& p) {
  p.Poly({{2, 16}, {24, 11}, {30, 16}, {24, 21}});
  p.Shape(Hex(0xf2e6a0), Look{0.3, 0.3, 0.1, 0.6, 2});
}

// ======================================================================================= snow

void DrawPenguin(Painter& p, int frame) {
  const Step s(frame, 4, 5);
  const double tilt = std::sin(s.phi) * 6;
  Foot(p, 44 - s.swing, 112, 22, 9, Hex(0xf2a12a));
  Foot(p, 64 + s.swing, 112, 22, 9, Hex(0xf2a12a));
  p.Save();
  p.Translate(54, 104);
  p.Rotate(tilt);
  p.Translate(-54, -104 + s.bob);
  p.Ellipse(54, 62, 34, 44);
  p.Shape(Hex(0x2f3a5a), Look{0.3, 0.25, 0.25, 0.45});
  p.Ellipse(50, 70, 24, 32);
  p.Shape(kWhite, Look{0, 0.15, 0.1, 0.3, 0});
  for (int sd = -1; sd <= 1; sd += 2) {
    p.Save();
    p.Translate(54 + sd * 32, 66);
    p.Rotate(sd * (15 + s.swing));
    p.Ellipse(0, 10, 8, 20);
    p.Shape(Hex(0x25304c));
    p.Restore();
  }
  // A woolly scarf and hat: it lives in the snow world.
  p.RoundRect(26, 40, 56, 12, 6);
  p.Shape(Hex(0xe8383d), Look{0.3, 0.2, 0.1, 0.3, 2});
  p.RoundRect(30, 44, 12, 24, 5);
  p.Shape(Hex(0xd02a30), Look{0.3, 0.2, 0.1, 0.3, 2});
  p.Eye(42, 28, 7, -0.8, 0.2);
  p.Eye(56, 28, 6.5, -0.8, 0.2);
  Brow(p, 42, 19, 10, 2.2);
  Brow(p, 56, 19, 10, -2.2);
  p.Poly({{36, 35}, {22, 38}, {36, 42}});
  p.Shape(Hex(0xf2a12a), Look{0.3, 0.2, 0, 0.3, 2});
  p.Restore();
}

void DrawOwl(Painter& p, int frame) {
  cairo_t* cr = p.cr;
  const Color white = Hex(0xf2f6ff), spot = Hex(0x9fb0cc);
  const double up = frame == 0 ? 1 : -1;
  for (int s = -1; s <= 1; s += 2) {
    p.Save();
    p.Translate(56 + s * 22, 52);
    p.Rotate(s * (-40 * up - 20));
    p.RoundPoly({{0, 0}, {s * 36.0, -14}, {s * 44.0, 0}, {s * 38.0, 10}, {0, 16}}, 5);
    p.Shape(Darker(white, 0.08), Look{0.2, 0.3, 0.1, 0.2});
    p.Restore();
  }
  p.Ellipse(56, 58, 28, 30);
  p.Shape(white, Look{0.2, 0.3, 0.25, 0.4});
  for (auto c : {Pt{48, 70}, Pt{62, 74}, Pt{56, 62}, Pt{44, 82}, Pt{66, 86}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, c.x - 4, c.y);
    cairo_line_to(cr, c.x, c.y + 3);
    cairo_line_to(cr, c.x + 4, c.y);
    p.Stroke(spot, 2);
  }
  for (int s = -1; s <= 1; s += 2) p.Poly({{56 + s * 14.0, 30}, {56 + s * 22.0, 18}, {56 + s * 24.0, 34}}), p.Shape(white);
  p.Eye(46, 44, 10, -0.7, 0.1, Hex(0xe0a020));
  p.Eye(66, 44, 10, -0.7, 0.1, Hex(0xe0a020));
  Brow(p, 46, 32, 14, 3);
  Brow(p, 66, 32, 14, -3);
  p.Poly({{52, 52}, {60, 52}, {56, 62}});
  p.Shape(Hex(0xf2a12a), Look{0.3, 0.2, 0, 0.3, 2});
  for (double x : {50.0, 62.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 86);
    cairo_line_to(cr, x, 94);
    p.Stroke(Hex(0xf2a12a), 3);
  }
}

void DrawIcicle(Painter& p, int frame) {
  // A fat icicle with a face, dripping on frame 1.
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, 10, 10);
  cairo_curve_to(cr, 30, 2, 66, 2, 86, 10);
  cairo_curve_to(cr, 80, 40, 60, 70, 50, 116);
  cairo_line_to(cr, 46, 116);
  cairo_curve_to(cr, 36, 70, 16, 40, 10, 10);
  cairo_close_path(cr);
  p.Shape(Hex(0xbfe8ff), Look{0.3, 0.1, 0.2, 0.8});
  cairo_new_path(cr);
  cairo_move_to(cr, 28, 14);
  cairo_curve_to(cr, 32, 40, 40, 60, 46, 96);
  p.Stroke(WithAlpha(kWhite, 0.7), 3);
  p.RoundRect(6, 2, 84, 14, 7);
  p.Shape(Hex(0xf2f6ff), Look{0.1, 0.2, 0.1, 0.3, 2});
  p.Eye(38, 30, 7, 0, 0.5);
  p.Eye(58, 30, 7, 0, 0.5);
  Brow(p, 38, 21, 11, 2.5);
  Brow(p, 58, 21, 11, -2.5);
  Tooth(p, 44, 42, 3);
  Tooth(p, 52, 42, 3);
  if (frame == 1) {
    p.Ellipse(48, 124, 3.5, 4.5);
    p.Shape(Hex(0x9fdcff), Look{0.3, 0.1, 0, 0.5, 1.5});
  }
}

void DrawYeti(Painter& p, int frame) {
  // A yeti cub riding a floating block of ice.
  cairo_t* cr = p.cr;
  const double bob = frame == 0 ? 0 : 2;
  p.RoundRect(8, 86, 96, 22, 6);
  p.Shape(Hex(0xa8dcff), Look{0.35, 0.15, 0.2, 0.7, 2.2});
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 92);
  cairo_line_to(cr, 40, 92);
  p.Stroke(WithAlpha(kWhite, 0.8), 2.5);
  p.Save();
  p.Translate(0, bob);
  std::vector<Pt> fur;
  for (int k = 0; k < 22; ++k) {
    double a = k * 2 * kPi / 22;
    double r = k % 2 == 0 ? 34 : 29;
    fur.push_back({56 + r * std::cos(a), 54 + r * 1.05 * std::sin(a)});
  }
  p.RoundPoly(fur, 3);
  p.Shape(Hex(0xf2f6ff), Look{0.1, 0.3, 0.25, 0.3});
  p.Ellipse(48, 50, 20, 16);
  p.Shape(Hex(0x8fb4e8), Look{0.3, 0.2, 0.1, 0.4});
  p.Eye(41, 46, 6, -0.8, 0.2);
  p.Eye(54, 46, 5.5, -0.8, 0.2);
  Brow(p, 41, 38, 9, 2);
  Brow(p, 54, 38, 9, -2);
  p.RoundRect(38, 56, 18, 7, 3);
  p.Shape(Hex(0x5a1a2a), Look{0, 0, 0, 0, 1.8, false});
  Tooth(p, 42, 56, 2.2);
  Tooth(p, 52, 56, 2.2);
  for (int s = -1; s <= 1; s += 2) {
    p.Poly({{56 + s * 12.0, 24}, {56 + s * 20.0, 10}, {56 + s * 24.0, 28}});
    p.Shape(Hex(0xd6e4f0), Look{0.2, 0.2, 0, 0.2, 2});
  }
  p.Restore();
}

void DrawSnowmanBase(Painter& p) {
  p.Circle(56, 98, 30);
  p.Shape(Hex(0xf4f8ff), Look{0.05, 0.25, 0.3, 0.3});
  p.Circle(56, 56, 22);
  p.Shape(Hex(0xf4f8ff), Look{0.05, 0.25, 0.3, 0.3});
  for (double y : {50.0, 62.0, 90.0}) {
    p.Circle(56, y, 3.5);
    p.Fill(Hex(0x2a1f3d));
  }
  // Stick arms, one of them reaching up to throw.
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 36, 56);
  cairo_line_to(p.cr, 14, 40);
  cairo_line_to(p.cr, 10, 30);
  cairo_move_to(p.cr, 76, 58);
  cairo_line_to(p.cr, 98, 66);
  p.Stroke(Hex(0x6a4030), 4);
  p.RoundRect(32, 34, 48, 10, 5);
  p.Shape(Hex(0x4fa8e8), Look{0.3, 0.2, 0.1, 0.3, 2});
}

void DrawSnowmanHead(Painter& p) {
  p.Circle(36, 40, 18);
  p.Shape(Hex(0xf4f8ff), Look{0.05, 0.25, 0.3, 0.3});
  p.RoundRect(20, 8, 32, 20, 3);
  p.Shape(Hex(0x2f3a5a), Look{0.3, 0.2, 0.1, 0.4, 2});
  p.RoundRect(14, 24, 44, 6, 3);
  p.Shape(Hex(0x2f3a5a), Look{0.3, 0.2, 0.1, 0.4, 2});
  p.Poly({{30, 42}, {6, 46}, {30, 48}});
  p.Shape(Hex(0xf28a2a), Look{0.3, 0.2, 0, 0.3, 2});
  p.Eye(30, 36, 5, -0.8, 0.2);
  p.Eye(42, 36, 4.5, -0.8, 0.2);
  Brow(p, 30, 30, 8, 2);
  Brow(p, 42, 30, 7, -2);
}

void DrawSnowball(Painter& p) {
  p.Circle(16, 16, 12);
  p.Shape(Hex(0xf4f8ff), Look{0.05, 0.3, 0.35, 0.6, 2});
}

// ====================================================================================== props

// The castle's creatures are the snow world's, haunted: the same shapes under a violet shade
// (over their own pixels only), so they read as the dark castle's at a glance.
void Haunt(Painter& p, const std::function<void()>& draw) {
  cairo_t* cr = p.cr;
  cairo_push_group(cr);
  draw();
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source_rgba(cr, 0.36, 0.16, 0.52, 0.55);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The ice fields' creatures are the snow world's, frozen: a glacier-blue glaze over their own
// pixels and a glassy streak across them, so a screenshot tells the ice caves from the snow.
void Freeze(Painter& p, const std::function<void()>& draw) {
  cairo_t* cr = p.cr;
  cairo_push_group(cr);
  draw();
  cairo_pattern_t* body = cairo_pop_group(cr);
  cairo_set_source(cr, body);
  cairo_paint(cr);
  cairo_save(cr);
  // Multiplied, so whites turn glacier blue while outlines and eyes stay dark.
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  cairo_set_source_rgb(cr, 0.42, 0.80, 1.0);
  cairo_mask(cr, body);
  // The streak: a pale band slanting across the upper left, brightest in its middle.
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  cairo_pattern_t* glint = cairo_pattern_create_linear(0, 0, 110, 110);
  cairo_pattern_add_color_stop_rgba(glint, 0.28, 0.8, 0.96, 1.0, 0.0);
  cairo_pattern_add_color_stop_rgba(glint, 0.40, 0.8, 0.96, 1.0, 0.75);
  cairo_pattern_add_color_stop_rgba(glint, 0.52, 0.8, 0.96, 1.0, 0.0);
  cairo_set_source(cr, glint);
  cairo_mask(cr, body);
  cairo_pattern_destroy(glint);
  cairo_restore(cr);
  cairo_pattern_destroy(body);
}

// A creature drawn through one of the shades above: frozen or haunted.
using Shade = void (*)(Painter&, const std::function<void()>&);
template <Shade Dress, void (*Draw)(Painter&, int)>
void Shaded(Painter& p, int frame) {
  Dress(p, [&] { Draw(p, frame); });
}

template <Shade Dress, void (*Draw)(Painter&)>
void ShadedStill(Painter& p) {
  Dress(p, [&] { Draw(p); });
}

void DrawPipe(Painter& p) {
  // A green pipe two units tall: the rim overhangs the shaft; a highlight runs down the left.
  const Color green = Hex(0x3fae49);
  p.RoundRect(14, 40, 132, 214, 6);
  p.Shape(green, Look{0.2, 0.25, 0.3, 0.2, 3, false});
  p.RoundRect(28, 46, 14, 204, 6);
  p.Fill(WithAlpha(Lighter(green, 0.5), 0.7));
  p.RoundRect(112, 46, 16, 204, 6);
  p.Fill(WithAlpha(Darker(green, 0.35), 0.6));
  p.RoundRect(4, 4, 152, 44, 8);
  p.Shape(Lighter(green, 0.05), Look{0.3, 0.25, 0.3, 0.4, 3});
  p.RoundRect(18, 10, 14, 32, 5);
  p.Fill(WithAlpha(Lighter(green, 0.5), 0.7));
}

}  // namespace

void AddEnemyKinds(Bakery& b) {
  using Frames = void (*)(Painter&, int);
  using Still = void (*)(Painter&);
  struct Kinds {
    const char* theme;
    Frames walker;
    int walkerW, walkerH;  // the walker's drawing, stood on a Ground canvas that wide
    Frames flyer, faller, rider;
    Canvas flyerCanvas, fallerCanvas, riderCanvas;
    Still turret, head, bullet;
  };
  const Kinds themes[] = {
      {"grass", DrawMushroom, 104, 100, DrawBee, DrawChestnut, DrawPropellerBeetle, Air(112, 88), Air(96, 96),
       Air(96, 104), DrawPlantBase, DrawPlantHead, DrawSeed},
      {"desert", DrawScorpion, 120, 100, DrawVulture, DrawBoulder, DrawGenie, Air(120, 96), Air(96, 96),
       Air(96, 100), DrawCactusBase, DrawCactusHead, DrawThorn},
      {"snow", DrawPenguin, 108, 116, DrawOwl, DrawIcicle, DrawYeti, Air(112, 100), Air(96, 132), Air(112, 112),
       DrawSnowmanBase, DrawSnowmanHead, DrawSnowball},
      {"castle", Shaded<Haunt, DrawPenguin>, 108, 116, Shaded<Haunt, DrawOwl>, Shaded<Haunt, DrawIcicle>, Shaded<Haunt, DrawYeti>,
       Air(112, 100), Air(96, 132), Air(112, 112), ShadedStill<Haunt, DrawSnowmanBase>, ShadedStill<Haunt, DrawSnowmanHead>,
       ShadedStill<Haunt, DrawSnowball>},
      {"ice", Shaded<Freeze, DrawPenguin>, 108, 116, Shaded<Freeze, DrawOwl>, Shaded<Freeze, DrawIcicle>, Shaded<Freeze, DrawYeti>, Air(112, 100),
       Air(96, 132), Air(112, 112), ShadedStill<Freeze, DrawSnowmanBase>, ShadedStill<Freeze, DrawSnowmanHead>,
       ShadedStill<Freeze, DrawSnowball>},
  };
  for (const Kinds& k : themes) {
    const std::string t = std::string("enemy/") + k.theme + "_";
    auto frames = [&](const std::string& kind, int count, const Canvas& c, Frames draw, int drop = 0) {
      for (int f = 0; f < count; ++f)
        b.Add(t + kind + "_" + std::to_string(f), c, [draw, f, drop](Painter& p) {
          p.Translate(0, drop);
          draw(p, f);
        });
    };
    frames("walker", 4, Ground(k.walkerW), k.walker, kWorldPpu - k.walkerH);
    frames("flyer", 2, k.flyerCanvas, k.flyer);
    frames("faller", 2, k.fallerCanvas, k.faller);
    frames("rider", 2, k.riderCanvas, k.rider);
    b.Add(t + "turret_0", Ground(112), k.turret);
    b.Add(t + "turret_head", Air(72, 64), k.head);
    b.Add(t + "bullet", Air(32, 32), k.bullet);
  }

  Canvas pipe = Air(160, 256);
  pipe.stickerPx = 0;
  b.Add("monster/pipe", pipe, DrawPipe);
}

}  // namespace artbake
