// Props placed in levels: hazards, water, checkpoints, the goal castles and their multiplier
// signs. The mechanisms (springs, cannon, platforms, bridges) are in mechanisms.cpp.

#include <cmath>
#include <string>

#include "bakes.h"
#include "text.h"

namespace artbake {

namespace {

// Draws the level props with cairo in fixed pixel coordinates, y growing downwards, and registers
// each with its canvas in AddLevelObjects. The drawing code repeats the canvas sizes as plain
// numbers, so the two must be changed together. Castles are assembled from parts: CastleOf
// supplies a row of colours and shapes, and DrawCastle paints from back to front with Tower,
// Battlements, Icicles, Window and Flag. All of them share the painter's current path and clip, so
// a part builds its path, paints it and restores any clip before the next begins.
constexpr double kPi = 3.14159265358979323846;

const Color kMetal = Hex(0x9aa6b8);

void DrawSpikes(Painter& p) {
  p.RoundRect(2, 46, 124, 16, 5);
  p.Shape(Hex(0x5c6b80));
  for (int k = 0; k < 4; ++k) {
    // Centres at 16, 48, 80 and 112 with 14 px either side cover x 2 to 126, leaving 4 px between
    // spikes, and the same gap again where two 128 px pictures meet.
    double x = 16 + k * 32;
    // The feet at y 50 reach 4 px into the base bar, which starts at 46, so no gap shows.
    p.RoundPoly({{x - 14, 50}, {x, 4}, {x + 14, 50}}, 2.5);
    p.Shape(Hex(0xd9dee8), Look{0.3, 0.3, 0.25, 0.6});
  }
}

void DrawStone(Painter& p, int variant) {
  // Seeded by variant, so each stone has its own outline and spots. Outline and spots draw from
  // the same sequence, so an extra draw early on changes what follows.
  Rng rng(static_cast<uint32_t>(31 + variant));
  // These sizes are written out again in AddLevelObjects for the canvas; a mismatch would cut the
  // stone off or leave it off centre.
  const double w = variant == 1 ? 112 : (variant == 2 ? 80 : 96);
  const double h = variant == 2 ? 80 : 96;
  std::vector<Pt> pts;
  const int n = 9;
  for (int k = 0; k < n; ++k) {
    double a = 2 * kPi * k / n;
    double r = rng.Uniform(0.82, 1.0);
    // Nine points, 40 degrees apart, on an ellipse inset by 6 px. For the 112 px stone the
    // horizontal radius falls between 0.82 * 50 = 41 and 50, which makes the outline uneven but
    // keeps it on the canvas.
    pts.push_back({w / 2 + (w / 2 - 6) * r * std::cos(a), h / 2 + (h / 2 - 6) * r * std::sin(a)});
  }
  p.RoundPoly(pts, 14);
  p.Shape(Hex(0x9a8f86), Look{0.3, 0.3, 0.3, 0.5, 3});
  for (int k = 0; k < 3; ++k) {
    p.Ellipse(rng.Uniform(w * 0.3, w * 0.7), rng.Uniform(h * 0.35, h * 0.7), rng.Uniform(4, 7),
              rng.Uniform(3, 5));
    p.Fill(WithAlpha(Hex(0x6a605a), 0.6));
  }
}

// ------------------------------------------------------------------------------------ water --

void DrawWaterSurface(Painter& p) {
  // Two periods of a wave over 256 px, so it repeats seamlessly.
  cairo_t* cr = p.cr;
  // Swings between y 9 and 19 around 14. That mean is what the surface's pivot in AddLevelObjects
  // is built on, so move both together.
  auto wave = [](double x) { return 14 + 5 * std::sin(x / 256 * 4 * kPi); };
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 64);
  for (int x = 0; x <= 256; x += 2) cairo_line_to(cr, x, wave(x));
  cairo_line_to(cr, 256, 64);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 64);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.85, 1, 0.9);
  // The lower stop has the same colour and alpha as DrawWaterBody's fill, so the join between
  // surface and body doesn't show.
  cairo_pattern_add_color_stop_rgba(g, 1, 0.18, 0.5, 0.9, 0.78);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context keeps its own reference to the source, so this releases only ours.
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  // The crest is a new open path; stroking the filled shape would also have drawn its sides and
  // bottom.
  for (int x = 0; x <= 256; x += 2) cairo_line_to(cr, x, wave(x) + 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int k = 0; k < 4; ++k) {
    // Glints start at 20, 84, 148 and 212 and are 18 px long. The last ends at 230, so none is cut
    // at the tile's edge.
    double x = 20 + k * 64;
    cairo_new_path(cr);
    cairo_move_to(cr, x, wave(x) + 14);
    cairo_line_to(cr, x + 18, wave(x + 18) + 14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

void DrawWaterBody(Painter& p) {
  cairo_rectangle(p.cr, 0, 0, 64, 64);
  cairo_set_source_rgba(p.cr, 0.18, 0.5, 0.9, 0.78);
  cairo_fill(p.cr);
}

// ------------------------------------------------------------------------------- checkpoint --

void DrawCheckpoint(Painter& p, bool on) {
  cairo_t* cr = p.cr;
  p.RoundRect(30, 186, 36, 10, 4);
  p.Shape(Hex(0x5c6b80));
  p.RoundRect(44, 18, 8, 172, 4);
  p.Shape(kMetal);
  p.Circle(48, 16, 7);
  p.Shape(Hex(0xf2c230), Look{0.35, 0.2, 0.1, 0.6, 2});
  // One flag shape serves both states; only its height on the pole and its colour change.
  // Everything below is measured from top, the star included.
  const double top = on ? 26 : 120;
  const Color flag = on ? Hex(0x4fd14a) : Hex(0xa6acb8);
  cairo_new_path(cr);
  // x 52 is the pole's right edge, 44 + 8, so the cloth starts flush against it.
  cairo_move_to(cr, 52, top);
  cairo_curve_to(cr, 64, top - 6, 76, top + 6, 92, top + 2);
  cairo_line_to(cr, 86, top + 22);
  cairo_line_to(cr, 92, top + 42);
  cairo_curve_to(cr, 76, top + 46, 64, top + 34, 52, top + 40);
  cairo_close_path(cr);
  p.Shape(flag);
  if (on) {
    p.RoundStar(69, top + 21, 10, 4.5, 5, 1.5);
    p.Shape(Hex(0xfff06a), Look{0.2, 0.1, 0, 0.4, 1.8});
  }
}

// ----------------------------------------------------------------------------------- castle --

enum class Roof { Cone, Battlement, Dome };
// Chooses the decorations, apart from the roof's shape: Candy and Icicles also round the tower
// corners, and Spooky sharpens the battlements.
enum class Trim { Plain, Candy, Icicles, Spooky };

struct CastleStyle {
  // CastleOf fills these by position, so reordering them would swap colours without a compile
  // error. Note that roof is a colour, while roof_ is the shape.
  Color wall, roof, trim, door, flag, glow;
  Roof roof_;
  int towers;  // 2 or 3
  Trim extra;
};

// Rows 1 to 4 are explicit; 5 and any other number get the dark fort.
CastleStyle CastleOf(int i) {
  switch (i) {
    case 1:  // the classic stone castle
      return {Hex(0xc9ccd6), Hex(0xe8383d), Hex(0xa8adba), Hex(0x8a5a33), Hex(0xffd23f),
              Hex(0xffd86a), Roof::Cone, 2, Trim::Plain};
    case 2:  // candy
      return {Hex(0xffc2dc), Hex(0x9a5ad1), Hex(0xff8ac0), Hex(0xd94a8a), Hex(0x7ff7ff),
              Hex(0xfff0a0), Roof::Cone, 3, Trim::Candy};
    case 3:  // desert palace
      return {Hex(0xf2d28a), Hex(0x3dc0b8), Hex(0xd9b066), Hex(0x8a5a33), Hex(0xe8383d),
              Hex(0xffd86a), Roof::Dome, 3, Trim::Plain};
    case 4:  // ice
      return {Hex(0xcdeeff), Hex(0x5ab8ff), Hex(0x9ad7ff), Hex(0x3d6fb8), Hex(0xffffff),
              Hex(0xbff4ff), Roof::Cone, 2, Trim::Icicles};
    default:  // dark fort
      return {Hex(0x8a7aa8), Hex(0x2b2540), Hex(0x6e5f8c), Hex(0x3a2a1a), Hex(0xff8a2a),
              Hex(0xc77dff), Roof::Battlement, 3, Trim::Spooky};
  }
}

void Battlements(Painter& p, double x, double y, double w, Color c, bool spiky) {
  // Merlons and gaps share one width, with a merlon at both ends: n merlons and n - 1 gaps. The
  // 180 px curtain wall gives n = 8 and step 180 / 15 = 12, and the last merlon ends exactly at
  // 180. The minimum of 2 keeps a narrow wall from ending up with none.
  const int n = std::max(2, static_cast<int>(w / 22));
  const double step = w / (2 * n - 1);
  for (int k = 0; k < n; ++k) {
    const double bx = x + k * 2 * step;
    if (spiky) {
      p.RoundPoly({{bx, y + 4}, {bx, y - 10}, {bx + step / 2, y - 22}, {bx + step, y - 10},
                   {bx + step, y + 4}},
                  2);
    } else {
      p.RoundRect(bx, y - 16, step, 20, 3);
    }
    p.Shape(c, Look{0.2, 0.2, 0.1, 0.2});
  }
}

void Icicles(Painter& p, double x, double y, double w) {
  // Each icicle is 8 px wide, and the loop's limits keep them all between x and x + w.
  for (double ix = x + 6; ix < x + w - 4; ix += 11) {
    // The length, 8 to 14 px, comes from the position, so the row looks ragged yet is identical at
    // each bake.
    double len = 8 + 6 * std::abs(std::sin(ix * 0.7));
    p.RoundPoly({{ix - 4, y}, {ix + 4, y}, {ix, y + len}}, 1.5);
    p.Shape(Hex(0xeefaff), Look{0.2, 0.1, 0, 0.5, 1.8});
  }
}

void Window(Painter& p, double cx, double cy, double w, double h, Color glow) {
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, cx - w / 2, cy + h / 2);
  cairo_line_to(p.cr, cx - w / 2, cy - h / 2 + w / 2);
  // With y pointing down, pi to 2 pi runs over the top from left to right, joining both sides. An
  // 18 by 28 window centred at y 250 has sides from 264 up to 245 and its arch top at 236.
  cairo_arc(p.cr, cx, cy - h / 2 + w / 2, w / 2, kPi, 2 * kPi);
  cairo_line_to(p.cr, cx + w / 2, cy + h / 2);
  cairo_close_path(p.cr);
  p.Shape(Hex(0x2b2540), Look{0, 0, 0, 0, 2.5, false});
  p.Ellipse(cx, cy + h * 0.1, w * 0.22, h * 0.2);
  p.Fill(WithAlpha(glow, 0.9));
}

// (x, y) is the foot of the pole, which rises 40 px and also dips 2 px into whatever it stands on.
void Flag(Painter& p, double x, double y, Color c) {
  p.RoundRect(x - 2, y - 40, 4, 42, 2);
  p.Shape(Hex(0x6b4a2c), Look{0, 0, 0, 0, 1.5});
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, x + 2, y - 40);
  cairo_curve_to(p.cr, x + 14, y - 44, x + 22, y - 34, x + 34, y - 36);
  cairo_line_to(p.cr, x + 30, y - 27);
  cairo_line_to(p.cr, x + 34, y - 18);
  cairo_curve_to(p.cr, x + 22, y - 16, x + 14, y - 26, x + 2, y - 22);
  cairo_close_path(p.cr);
  p.Shape(c, Look{0.2, 0.1, 0.1, 0.3, 2});
}

// top is where the wall ends, not the tower's highest point: roof and flag go above it, so the
// caller must leave room. A 76 px tower with top 150 has its cone tip near y 78 and its flagpole
// top near 41.
void Tower(Painter& p, const CastleStyle& s, double cx, double bottom, double w, double top) {
  const bool soft = s.extra == Trim::Candy || s.extra == Trim::Icicles;
  p.RoundRect(cx - w / 2, top, w, bottom - top, soft ? w * 0.2 : 4);
  p.Shape(s.wall);
  // Stone courses.
  for (double y = top + 30; y < bottom - 10; y += 26) {
    cairo_new_path(p.cr);
    // The right-hand mark sits 12 px lower than the left, about half of the 26 px course, which
    // suggests staggered stones.
    cairo_move_to(p.cr, cx - w / 2 + 8, y);
    cairo_line_to(p.cr, cx - w / 2 + 22, y);
    cairo_move_to(p.cr, cx + w / 2 - 20, y + 12);
    cairo_line_to(p.cr, cx + w / 2 - 8, y + 12);
    p.Stroke(WithAlpha(Darker(s.wall, 0.35), 0.6), 2);
  }
  Window(p, cx, top + 48, w * 0.28, 30, s.glow);
  switch (s.roof_) {
    case Roof::Cone: {
      p.RoundRect(cx - w / 2 - 6, top - 8, w + 12, 14, 5);
      p.Shape(s.trim);
      const double tip = top - w * 0.95;
      p.RoundPoly({{cx - w / 2 - 8, top - 4}, {cx, tip}, {cx + w / 2 + 8, top - 4}}, 5);
      p.Shape(s.roof);
      if (s.extra == Trim::Candy) {
        // Candy stripes spiralling up the cone.
        cairo_save(p.cr);
        // The same triangle is built three times, for fill, clip and outline, so all three copies
        // must change together.
        p.RoundPoly({{cx - w / 2 - 8, top - 4}, {cx, tip}, {cx + w / 2 + 8, top - 4}}, 5);
        cairo_clip(p.cr);
        for (int k = 0; k < 5; ++k) {
          double y0 = top - 4 - k * (top - tip) / 5;
          // The bands run well past the cone on both sides and rely on the clip for their ends.
          p.Poly({{cx - w, y0 + 6}, {cx + w, y0 - 10}, {cx + w, y0 - 18}, {cx - w, y0 - 2}});
          p.Fill(WithAlpha(kWhite, 0.55));
        }
        cairo_restore(p.cr);
        // The stripes covered the inner part of the outline, so it is drawn again. This has to
        // follow the restore, or the clip would cut away its outer half.
        p.RoundPoly({{cx - w / 2 - 8, top - 4}, {cx, tip}, {cx + w / 2 + 8, top - 4}}, 5);
        p.Outline();
      }
      if (s.extra == Trim::Icicles) {
        p.RoundPoly({{cx - w * 0.18, tip + w * 0.34}, {cx, tip + 2}, {cx + w * 0.18, tip + w * 0.34},
                     {cx, tip + w * 0.28}},
                    3);
        p.Fill(WithAlpha(kWhite, 0.95));
        // The trim band ends at top + 6, so the icicles hang from its lower edge.
        Icicles(p, cx - w / 2 - 6, top + 6, w + 12);
      }
      Flag(p, cx, tip + 3, s.flag);
      break;
    }
    case Roof::Dome: {
      p.RoundRect(cx - w / 2 - 6, top - 8, w + 12, 14, 5);
      p.Shape(s.trim);
      cairo_new_path(p.cr);
      cairo_move_to(p.cr, cx - w / 2 - 2, top - 4);
      cairo_curve_to(p.cr, cx - w / 2 - 6, top - w * 0.5, cx - 6, top - w * 0.6, cx, top - w * 0.82);
      cairo_curve_to(p.cr, cx + 6, top - w * 0.6, cx + w / 2 + 6, top - w * 0.5, cx + w / 2 + 2,
                     top - 4);
      cairo_close_path(p.cr);
      p.Shape(s.roof);
      p.Circle(cx, top - w * 0.84, 5);
      p.Shape(Hex(0xffd23f), Look{0.3, 0.1, 0, 0.6, 2});
      break;
    }
    case Roof::Battlement: {
      p.RoundRect(cx - w / 2 - 6, top - 6, w + 12, 14, 4);
      p.Shape(s.trim);
      // The row is as wide as the trim band, and its merlons reach 4 px below the given y to merge
      // with it.
      Battlements(p, cx - w / 2 - 6, top - 4, w + 12, s.trim, s.extra == Trim::Spooky);
      Flag(p, cx, top - 20, s.flag);
      break;
    }
  }
}

void DrawCastle(Painter& p, int i) {
  const CastleStyle s = CastleOf(i);
  cairo_t* cr = p.cr;
  const double W = 320, bottom = 380;
  const bool spooky = s.extra == Trim::Spooky;
  // The keep rises behind the wall on three-tower castles.
  if (s.towers == 3) Tower(p, s, 160, bottom - 150, 62, 132);
  // The side towers run from x 16 to 92 and from 228 to 304. The curtain wall, drawn next from 70
  // to 250, overlaps both by 22 px and hides the keep's foot at y 230.
  Tower(p, s, 54, bottom, 76, 150);
  Tower(p, s, W - 54, bottom, 76, 150);
  // Curtain wall with the gate in the middle.
  p.RoundRect(70, 210, W - 140, bottom - 210, 6);
  p.Shape(s.wall);
  // Only two-tower castles get the gable. It peaks at y 156 and would cover the window of a
  // central keep, so the three-tower candy castle takes battlements despite its cones.
  if (s.roof_ == Roof::Cone && s.towers == 2) {
    p.RoundPoly({{88, 214}, {160, 156}, {232, 214}}, 6);
    p.Shape(s.roof);
    if (s.extra == Trim::Icicles) Icicles(p, 88, 214, 144);
  } else {
    Battlements(p, 70, 212, W - 140, s.trim, spooky);
  }
  if (s.extra == Trim::Candy) {
    p.Heart(W / 2, 232, 11);
    p.Shape(Hex(0xff5a8a), Look{0.3, 0.1, 0.1, 0.6, 2});
  }
  // Door: an arched gate at the bottom centre, with planks and a ring.
  const double dw = 76, dh = 104, dx = W / 2 - dw / 2, dy = bottom - dh;
  // The surround is drawn before the door and is 10 px wider on each side, so a rim of trim stays
  // visible around the arch.
  p.RoundRect(dx - 10, dy - 10, dw + 20, dh + 14, dw / 2 + 10);
  p.Shape(s.trim);
  cairo_new_path(cr);
  cairo_move_to(cr, dx, bottom);
  cairo_line_to(cr, dx, dy + dw / 2);
  cairo_arc(cr, W / 2, dy + dw / 2, dw / 2, kPi, 2 * kPi);
  cairo_line_to(cr, dx + dw, bottom);
  cairo_close_path(cr);
  p.Shape(s.door);
  for (int k = 1; k < 4; ++k) {
    cairo_new_path(cr);
    // The middle line starts 8 px higher, since the arch is tallest there.
    cairo_move_to(cr, dx + k * dw / 4, dy + 10 + (k == 2 ? -8 : 0));
    cairo_line_to(cr, dx + k * dw / 4, bottom - 2);
    p.Stroke(WithAlpha(Darker(s.door, 0.45), 0.8), 2.5);
  }
  cairo_new_path(cr);
  cairo_arc(cr, W / 2 + 14, dy + 62, 5, 0, 2 * kPi);
  p.Stroke(Hex(0xf2c230), 3);
  Window(p, 110, 250, 18, 28, s.glow);
  Window(p, W - 110, 250, 18, 28, s.glow);
  if (spooky) {
    // Cracks and a pair of glowing eyes peeking from the keep's dark.
    cairo_new_path(cr);
    cairo_move_to(cr, 92, 300);
    cairo_line_to(cr, 100, 312);
    cairo_line_to(cr, 96, 324);
    cairo_move_to(cr, 236, 230);
    cairo_line_to(cr, 228, 242);
    p.Stroke(WithAlpha(kInk, 0.7), 2.2);
  }
  if (s.roof_ == Roof::Dome) {
    // A striped awning over the gate.
    for (int k = 0; k < 6; ++k) {
      // Six flaps of 96 / 6 = 16 px span exactly the gate surround, x 112 to 208.
      double x = dx - 10 + k * (dw + 20) / 6;
      p.RoundPoly({{x, dy - 18}, {x + (dw + 20) / 6, dy - 18}, {x + (dw + 20) / 12, dy - 4}}, 2);
      p.Shape(k % 2 == 0 ? Hex(0xe8383d) : kWhite, Look{0.1, 0.1, 0, 0, 2});
    }
  }
}

void DrawSign(Painter& p, int n) {
  p.RoundRect(6, 6, 148, 88, 16);
  p.Shape(Hex(0xffd23f), Look{0.35, 0.25, 0.2, 0.6, 3});
  p.RoundRect(16, 16, 128, 68, 10);
  p.Stroke(WithAlpha(Hex(0xd98a14), 0.9), 2.5);
  TextStyle t;
  t.sizePx = 58;
  t.weight = 900;
  t.fillTop = Hex(0xffffff);
  t.fillBottom = Hex(0xffe8b0);
  t.outlinePx = 5;
  t.shadowDy = 3;
  std::string label = std::to_string(n);
  // The sign for castle 3 reads x3.
  label.insert(label.begin(), 'x');
  DrawTextCentered(p, 80, 52, label, t, 130);
}

}  // namespace

// Makes the castle available outside this file's unnamed namespace. The splash in maps.cpp places
// it as a 320 by 384 picture, so that size matters there too.
void DrawGoalCastle(Painter& p, int i) { DrawCastle(p, i); }

void AddLevelObjects(Bakery& b) {
  // Spikes fill an area drawn as a rectangle: centred like the rectangle.
  b.Add("level/spikes", Prop(128, 64, 0.5, 0.5), DrawSpikes);
  for (int v = 0; v < 3; ++v) {
    // The sizes follow the same variant rules as DrawStone.
    b.Add("level/stone_" + std::to_string(v), Prop(v == 1 ? 112 : (v == 2 ? 80 : 96), v == 2 ? 80 : 96, 0.5, 0.5),
          [v](Painter& p) { DrawStone(p, v); });
  }
  // The wave's mean lies 14 px below the top of a 64 px canvas, and the pivot counts from the
  // bottom: 1 - 14 / 64 = 0.78.
  Canvas surface = Prop(256, 64, 0.5, 1.0 - 14.0 / 64);  // on the mean water line
  surface.stickerPx = 0;
  b.Add("level/water_surface", surface, DrawWaterSurface);
  // Copied so that the body keeps the surface's zero stickerPx; only its size and vertical pivot
  // differ.
  Canvas body = surface;
  body.w = body.h = 64;
  body.pivotY = 0.5;
  b.Add("level/water_body", body, DrawWaterBody);
  b.Add("level/checkpoint_off", Prop(112, 200), [](Painter& p) { DrawCheckpoint(p, false); });
  b.Add("level/checkpoint_on", Prop(112, 200), [](Painter& p) { DrawCheckpoint(p, true); });
  for (int i = 1; i <= 5; ++i) {
    Canvas c = Prop(320, 384);
    c.outlinePx = 3;
    c.stickerPx = 2.5;
    // i is captured by value, since the drawing happens after the loop has moved on.
    b.Add("level/castle_" + std::to_string(i), c, [i](Painter& p) { DrawCastle(p, i); });
    Canvas sign = Prop(160, 100, 0.5, 0.5);
    sign.outlinePx = 3;
    b.Add("level/sign_" + std::to_string(i), sign, [i](Painter& p) { DrawSign(p, i); });
  }
}

}  // namespace artbake
