// Parallax backgrounds per theme: layer 0 is the sky, layers 1..3 go from far to near and
// repeat horizontally without a seam (every shape is periodic in the layer width, and every
// prop is drawn a second time one width to the left and right).

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "bakes.h"
#include "grass_variants.h"

namespace artbake {

namespace {

// Builds the four 1024x512 picture layers of a theme and registers each as a sprite.
// AddBackgrounds walks the theme list, AddBackdrop hands the Bakery one drawing callback per
// layer, and DrawBackgroundLayer picks the colours and the layer's painter. The far, mid and near
// painters describe the ground as a function of x, give it to FillRidge, and mostly use the same
// function to stand props on that ground through Wrapped. No state is kept between calls, and
// random placement starts from seeds fixed per theme.
constexpr double kPi = 3.14159265358979323846;
// kW is also the repeat period of the waves and prop copies. The peaks table in FarLayer ends at a
// literal 1024 and must change with it. As in cairo, y grows downwards, so a smaller y is higher
// ground.
constexpr double kW = 1024, kH = 512;

// Filled by position in PaletteOf, so the field order must match every list there. farCap serves
// both as the caps on the peaks and as the lit windows of the castle's keeps.
struct Palette {
  Color skyTop, skyBottom, far, farCap, mid, midDark, nearC, nearDark, prop, cloud;
};

// Grass variants are looked up first, so a variant's colours win over a branch below with the same
// name.
Palette PaletteOf(const std::string& theme) {
  if (const GrassVariant* v = FindGrassVariant(theme)) {
    return {Hex(v->skyTop), Hex(v->skyBottom), Hex(v->far), Hex(v->farCap), Hex(v->mid), Hex(v->midDark),
            Hex(v->nearC), Hex(v->nearDark), Hex(v->prop), Hex(v->cloud)};
  }
  if (theme == "desert") {
    return {Hex(0x62c0ff), Hex(0xffe6b0), Hex(0xf2b48a), Hex(0xffd8b8), Hex(0xf5c46a),
            Hex(0xe0a44e), Hex(0xe89a4a), Hex(0xc4742e), Hex(0x5aa85a), Hex(0xfff8ee)};
  }
  if (theme == "snow") {
    return {Hex(0x7aa8f0), Hex(0xe6f2ff), Hex(0xaec4ec), Hex(0xffffff), Hex(0xdde9fb),
            Hex(0xb4c8ea), Hex(0xf4f8ff), Hex(0xbcd0ee), Hex(0x3f7a8a), Hex(0xffffff)};
  }
  if (theme == "ice") {
    return {Hex(0x1f4f9a), Hex(0x9ff0f0), Hex(0x7fb8e8), Hex(0xe8fdff), Hex(0x9fdcf4),
            Hex(0x5fa8d8), Hex(0xd4f6ff), Hex(0x8fc8ec), Hex(0x6fe0ff), Hex(0xd8f8ff)};
  }
  if (theme == "castle") {
    return {Hex(0x1a1436), Hex(0x6a4a8a), Hex(0x3a3058), Hex(0xffd27a), Hex(0x2e2648),
            Hex(0x221c38), Hex(0x3a3252), Hex(0x241e38), Hex(0x1a1428), Hex(0x8a7aa8)};
  }
  // An unrecognised theme ends up with these green colours instead of an error.
  return {Hex(0x4fb0ff), Hex(0xd4f2ff), Hex(0x9dc2ec), Hex(0xe8f2ff), Hex(0x8fd36a),
          Hex(0x62b04a), Hex(0x4fb83a), Hex(0x3a8a2a), Hex(0x3f9a3a), Hex(0xffffff)};
}

}  // namespace

// Each wave is {height in pixels, cycles per layer width, phase in radians}. The cycles must be
// whole numbers, or the two ends of the layer will not meet. The result stays within base plus or
// minus the sum of the heights: MidLayer's 360 with 26, 14 and 6 gives 314 to 406.
double Ridge(double x, double base, std::initializer_list<std::array<double, 3>> waves) {
  double y = base;
  for (const auto& w : waves) y += w[0] * std::sin(2 * kPi * w[1] * x / kW + w[2]);
  return y;
}

// Fills everything from the ridge down to below the layer, then draws the ridge line. The shape
// reaches 4 px past the left, right and bottom edges, so its closing sides lie outside the
// picture.
void FillRidge(Painter& p, const std::function<double(double)>& ridge, Color c, Color line,
               double linePx) {
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, -4, kH + 4);
  for (double x = -4; x <= kW + 4; x += 4) cairo_line_to(cr, x, ridge(x));
  cairo_line_to(cr, kW + 4, kH + 4);
  cairo_close_path(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  p.FillVertical(Lighter(c, 0.12), Darker(c, 0.08));
  // Traced again as an open path, so the line follows only the ridge and not the sides or bottom
  // of the filled shape.
  cairo_new_path(cr);
  for (double x = -4; x <= kW + 4; x += 4) {
    // The exact comparison holds because -4 and steps of 4 have no rounding error in a double.
    if (x == -4) {
      cairo_move_to(cr, x, ridge(x));
    } else {
      cairo_line_to(cr, x, ridge(x));
    }
  }
  p.Stroke(line, linePx);
  cairo_path_destroy(path);
}

// A prop cut off at one edge is completed by its copy at the other: a tree at x = -10 also stands
// at 1014. The callback runs three times and must draw the same thing each time, so random values
// have to be drawn before the call.
void Wrapped(Painter& p, double x, const std::function<void(double)>& prop) {
  for (double dx : {-kW, 0.0, kW}) {
    p.Save();
    prop(x + dx);
    p.Restore();
  }
}

namespace {

void Cloud(Painter& p, double x, double y, double s, Color c, double alpha) {
  cairo_t* cr = p.cr;
  const Pt puffs[] = {{0, 0}, {-34, 8}, {34, 8}, {-14, -14}, {16, -18}};
  const double radii[] = {30, 22, 22, 24, 22};
  // Outline pass first, then the fill, so the puffs merge into one silhouette.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    for (int k = 0; k < 5; ++k) {
      // Without a new sub-path, cairo_arc would add a straight line from the previous puff to this
      // one.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + puffs[k].x * s, y + puffs[k].y * s, radii[k] * s, 0, 2 * kPi);
    }
    // A flat base matching the outer puffs: they reach 34 + 22 = 56 sideways and 8 + 22 = 30 down,
    // the same as this rectangle.
    cairo_rectangle(cr, x - 56 * s, y + 8 * s, 112 * s, 22 * s);
    if (pass == 0) {
      p.Stroke(WithAlpha(Darker(c, 0.15), alpha * 0.6), 6);
    } else {
      p.FillVertical(WithAlpha(c, alpha), WithAlpha(Mix(c, Hex(0xd8e8ff), 0.6), alpha));
    }
  }
}

// The trunk goes 2 * s below the ground so that no gap shows on a slope. It is drawn first because
// the crown covers its top.
void RoundTree(Painter& p, double x, double ground, double s, Color leaf) {
  p.RoundRect(x - 5 * s, ground - 30 * s, 10 * s, 32 * s, 3 * s);
  p.Shape(Hex(0x8a5a33), Look{0.1, 0.2, 0, 0, 2});
  p.Circle(x, ground - 44 * s, 24 * s);
  p.Shape(leaf, Look{0.25, 0.2, 0.15, 0.25, 2.5});
}

void Pine(Painter& p, double x, double ground, double s, Color leaf, bool snowy) {
  p.RoundRect(x - 4 * s, ground - 14 * s, 8 * s, 16 * s, 2 * s);
  p.Shape(Hex(0x7a5a3a), Look{0.1, 0.2, 0, 0, 2});
  for (int k = 0; k < 3; ++k) {
    // Tiers go from the bottom up, with bases 10, 28 and 46 above the ground and half-widths 26,
    // 20 and 14, all times s. Each is 26 high but only 18 above the last, so it overlaps the tip
    // below.
    double y = ground - 10 * s - k * 18 * s, w = (26 - k * 6) * s;
    p.RoundPoly({{x - w, y}, {x, y - 26 * s}, {x + w, y}}, 4 * s);
    p.Shape(leaf, Look{0.2, 0.2, 0.1, 0.2, 2});
    if (snowy) {
      // The tier is about 0.54 * w wide on each side at this height, so a cap of 0.5 * w stays
      // inside it.
      p.RoundPoly({{x - w * 0.5, y - 12 * s}, {x, y - 26 * s}, {x + w * 0.5, y - 12 * s}}, 2 * s);
      p.Fill(WithAlpha(kWhite, 0.95));
    }
  }
}

void Cactus(Painter& p, double x, double ground, double s, Color c) {
  p.RoundRect(x - 8 * s, ground - 60 * s, 16 * s, 62 * s, 8 * s);
  p.Shape(c, Look{0.25, 0.2, 0.15, 0.2, 2});
  p.RoundRect(x - 24 * s, ground - 44 * s, 10 * s, 22 * s, 5 * s);
  p.Shape(c, Look{0.25, 0.2, 0.15, 0.2, 2});
  // The elbow: it overlaps the left arm, which ends at x - 14 * s, and the trunk, which begins at
  // x - 8 * s.
  p.RoundRect(x - 24 * s, ground - 28 * s, 18 * s, 8 * s, 4 * s);
  p.Shape(c, Look{0.25, 0.2, 0.15, 0.2, 2});
  p.RoundRect(x + 14 * s, ground - 50 * s, 10 * s, 24 * s, 5 * s);
  p.Shape(c, Look{0.25, 0.2, 0.15, 0.2, 2});
}

// A keep of the dark castle against the sky: towers with pointed roofs and lit windows.
void Keep(Painter& p, double x, double ground, double s, const Palette& c) {
  // Each tower is {centre offset, height, width, roof}; a roof of 0 gives battlements instead of a
  // pointed top.
  const std::array<double, 4> towers[] = {{-70, 150, 34, 1}, {-24, 210, 40, 1}, {26, 180, 36, 1}, {74, 130, 30, 0}};
  p.RoundRect(x - 90 * s, ground - 110 * s, 180 * s, 112 * s, 2);
  p.Shape(c.far, Look{0.05, 0.1, 0, 0, 2.5});
  for (auto [dx, h, w, roof] : towers) {
    double l = x + (dx - w / 2) * s, top = ground - h * s;
    p.RoundRect(l, top, w * s, h * s, 2);
    p.Shape(c.far, Look{0.05, 0.1, 0, 0, 2.5});
    if (roof > 0) {
      p.RoundPoly({{l - 6 * s, top + 2}, {l + w * s / 2, top - 46 * s}, {l + w * s + 6 * s, top + 2}}, 2);
      p.Shape(Darker(c.far, 0.2), Look{0.05, 0.1, 0, 0, 2.5});
    } else {
      // One block per third of the width: a tower 30 wide has a block 6 wide every 10.
      for (int k = 0; k < 3; ++k) {
        p.RoundRect(l + k * w * s / 3 + 1, top - 8 * s, w * s / 5, 9 * s, 1);
        p.Fill(c.far);
      }
    }
    for (int k = 0; k < 2; ++k) {
      p.RoundRect(l + w * s / 2 - 4 * s, top + (22 + k * 40) * s, 8 * s, 13 * s, 4 * s);
      p.Fill(WithAlpha(c.farCap, 0.9));
    }
  }
}

// A spire of blue ice, two facets and a glint.
void Crystal(Painter& p, double x, double ground, double s, Color c) {
  // Each spire is {centre offset, height, half-width}. Later ones are painted over earlier ones.
  for (auto [dx, h, w] : {std::array<double, 3>{-14, 46, 10}, {0, 78, 15}, {15, 54, 11}}) {
    double cx = x + dx * s;
    p.RoundPoly({{cx - w * s, ground}, {cx - w * s, ground - h * s * 0.7}, {cx, ground - h * s},
                 {cx + w * s, ground - h * s * 0.7}, {cx + w * s, ground}},
                2);
    p.Shape(c, Look{0.35, 0.15, 0.3, 0.6, 2});
    p.RoundPoly({{cx, ground - h * s}, {cx + w * s, ground - h * s * 0.7}, {cx + w * s, ground}, {cx, ground}}, 1);
    p.Fill(WithAlpha(Darker(c, 0.25), 0.45));
  }
}

// A leafless tree, bent by the wind off the moors.
void BareTree(Painter& p, double x, double ground, double s, Color c) {
  cairo_t* cr = p.cr;
  // The control points make a branch leave its start vertically and arrive level. The same curve
  // is stroked in ink 3 px wider and then in colour, which leaves a 1.5 px outline on each side.
  auto branch = [&](double x0, double y0, double x1, double y1, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0, (y0 + y1) / 2, (x0 + x1) / 2, y1, x1, y1);
    p.Stroke(kInk, w + 3, true);
    p.Stroke(c, w, true);
  };
  branch(x, ground, x + 6 * s, ground - 70 * s, 9 * s);
  branch(x + 4 * s, ground - 40 * s, x - 26 * s, ground - 74 * s, 5 * s);
  branch(x + 6 * s, ground - 60 * s, x + 30 * s, ground - 90 * s, 4 * s);
  branch(x + 6 * s, ground - 70 * s, x - 6 * s, ground - 100 * s, 3 * s);
}

void Sky(Painter& p, const Palette& c) {
  cairo_rectangle(p.cr, 0, 0, kW, kH);
  p.FillVertical(c.skyTop, c.skyBottom);
  // A broad soft glow low on the horizon; it is uniform across x, so it tiles too.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, kH * 0.55, 0, kH);
  // Cairo extends a gradient's end colours by default, so everything above the start at 55% of the
  // height stays fully transparent although the whole layer is painted.
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.35);
  cairo_rectangle(p.cr, 0, 0, kW, kH);
  cairo_set_source(p.cr, g);
  cairo_fill(p.cr);
  cairo_pattern_destroy(g);
}

// A rock roof along the top with points hanging from it, wrapping at the layer width.
void CaveRoof(Painter& p, const Palette& c) {
  // The sine gives nine humps per width, and the sixth power narrows them into points up to 70 px
  // long, about 114 px apart. The lowest possible tip is at 70 + 28 + 70 = 168.
  auto edge = [](double x) {
    double xm = std::fmod(x + kW, kW);
    double spike = std::pow(std::abs(std::sin(kPi * 9 * xm / kW)), 6);
    return Ridge(x, 70, {{{18, 2, 0.3}}, {{10, 5, 1.1}}}) + 70 * spike;
  };
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  // Starts and closes along the top, so the area above the edge is filled, the reverse of
  // FillRidge.
  cairo_move_to(cr, -4, -4);
  for (double x = -4; x <= kW + 4; x += 4) cairo_line_to(cr, x, edge(x));
  cairo_line_to(cr, kW + 4, -4);
  cairo_close_path(cr);
  p.FillVertical(Darker(c.far, 0.3), c.far);
  cairo_new_path(cr);
  for (double x = -4; x <= kW + 4; x += 4) {
    if (x == -4) {
      cairo_move_to(cr, x, edge(x));
    } else {
      cairo_line_to(cr, x, edge(x));
    }
  }
  p.Stroke(Darker(c.far, 0.2), 3);
}

// Rolling variants, the desert and the castle draw their own skyline and return. A cave variant
// gets a roof in place of clouds, and the ice theme gets its lights, before both go on to the
// shared peaks.
void FarLayer(Painter& p, const Palette& c, const std::string& theme) {
  const GrassVariant* variant = FindGrassVariant(theme);
  if (variant && variant->cave) {
    CaveRoof(p, c);
  } else if (variant && variant->rolling) {
    for (auto [x, y, s] : {std::array<double, 3>{200, 80, 0.9}, {640, 100, 1.1}}) {
      // y and s are copied by name because C++17 does not let a lambda capture structured bindings
      // directly.
      Wrapped(p, x, [&, y = y, s = s](double cx) { Cloud(p, cx, y, s, c.cloud, 0.9); });
    }
    auto downs = [](double x) { return Ridge(x, 270, {{{40, 2, 0.2}}, {{22, 3, 1.9}}, {{8, 7, 0.6}}}); };
    FillRidge(p, downs, c.far, Darker(c.far, 0.15), 3);
    return;
  }
  for (auto [x, y, s] : {std::array<double, 3>{120, 90, 1.1}, {420, 60, 0.8}, {700, 110, 1.0},
                         {930, 70, 0.7}}) {
    if (variant && variant->cave) break;
    Wrapped(p, x, [&, y = y, s = s](double cx) { Cloud(p, cx, y, s, c.cloud, 0.9); });
  }
  if (theme == "desert") {
    // Flat-topped mesas.
    auto mesa = [](double x) {
      double y = 330;
      // Each mesa is {centre, half-width of the flat top, height}. Measuring to its copies one
      // width away as well keeps the outline periodic.
      for (auto [cx, hw, h] : {std::array<double, 3>{150, 90, 110}, {520, 130, 80}, {860, 70, 130}}) {
        for (double off : {-kW, 0.0, kW}) {
          // Inside the half-width the top is flat; the next 30 px slope down to 330. For the first
          // mesa, x = 250 gives d = 100, a third of the way down the slope, so y = 330 - 110 *
          // 2/3, about 257. The smallest y wins where shapes overlap.
          double d = std::abs(x - cx - off);
          if (d < hw) y = std::min(y, 330 - h);
          else if (d < hw + 30) y = std::min(y, 330 - h * (1 - (d - hw) / 30));
        }
      }
      return y + 6 * std::sin(2 * kPi * 3 * x / kW);
    };
    FillRidge(p, mesa, c.far, Darker(c.far, 0.15), 3);
    return;
  }
  if (theme == "castle") {
    // A low moon, then the keeps on a dark hill line.
    p.Circle(760, 120, 54);
    // Needs no Wrapped copies, since it spans only x = 706 to 814.
    p.Shape(Hex(0xfff0c8), Look{0.2, 0.05, 0.1, 0.3, 2.5});
    auto hill = [](double x) { return Ridge(x, 380, {{{16, 2, 0.3}}, {{8, 5, 1.1}}}); };
    // Each keep is {x, scale}. They are drawn before the hill and sunk 6 px into it, so the hill
    // hides their feet.
    for (auto [x, s] : {std::array<double, 2>{230, 1.0}, {610, 0.8}, {930, 0.65}})
      Wrapped(p, x, [&, s = s](double cx) { Keep(p, cx, hill(cx) + 6, s, c); });
    FillRidge(p, hill, Darker(c.far, 0.1), Darker(c.far, 0.3), 3);
    return;
  }
  if (theme == "ice") {
    // Northern lights: soft ribbons whose waves repeat at the layer width.
    for (int band = 0; band < 3; ++band) {
      cairo_t* cr = p.cr;
      cairo_new_path(cr);
      for (double x = -4; x <= kW + 4; x += 8) {
        // The bands have 2, 3 and 4 whole waves and sit 34 px apart, so their crossings vary while
        // each still meets itself at the seam.
        double y = 70 + band * 34 + 22 * std::sin(2 * kPi * (2 + band) * x / kW + band) +
                   9 * std::sin(2 * kPi * 5 * x / kW);
        if (x == -4) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
      }
      p.Stroke(WithAlpha(band == 1 ? Hex(0xa8ffcf) : Hex(0x7ff0d8), 0.28), 26 - band * 6, true);
    }
  }
  // Peaks: a polyline with snow caps, repeated across the width.
  const Pt peaks[] = {{0, 290}, {110, 170}, {230, 260}, {360, 140}, {500, 250},
                      {620, 190}, {760, 280}, {880, 160}, {1024, 290}};
  auto ridge = [&](double x) {
    // fmod keeps the sign of its argument, so kW is added first: x = -4 becomes 1020 and finds a
    // segment. The first and last peaks are both at 290, which closes the seam.
    double xm = std::fmod(x + kW, kW);
    for (int k = 0; k + 1 < 9; ++k) {
      if (xm >= peaks[k].x && xm <= peaks[k + 1].x) {
        double t = (xm - peaks[k].x) / (peaks[k + 1].x - peaks[k].x);
        // Ease the slopes so ridges look rounded rather than ruled.
        double e = t * t * (3 - 2 * t);
        // Part straight line, part smooth step. A quarter of the way from 290 to 170, t = 0.25 and
        // e is about 0.156, so the blend is 0.184 and y about 268. The straight part keeps some
        // slope at the summits, so they stay slightly pointed.
        return peaks[k].y + (peaks[k + 1].y - peaks[k].y) * (0.3 * t + 0.7 * e);
      }
    }
    // The x values FillRidge passes always match a segment above; this gives the lambda a result
    // on every path.
    return 290.0;
  };
  FillRidge(p, ridge, c.far, Darker(c.far, 0.15), 3);
  // The odd entries of the table are the summits and the even ones the valleys, so only summits
  // get a cap.
  for (int k = 1; k < 8; k += 2) {
    Wrapped(p, peaks[k].x, [&, k](double cx) {
      double y = peaks[k].y;
      p.RoundPoly({{cx - 28, y + 34}, {cx, y + 2}, {cx + 28, y + 34}, {cx + 12, y + 28},
                   {cx, y + 38}, {cx - 12, y + 28}},
                  4);
      p.Fill(WithAlpha(c.farCap, 0.95));
    });
  }
}

void MidLayer(Painter& p, const Palette& c, const std::string& theme) {
  auto ridge = [](double x) {
    return Ridge(x, 360, {{{26, 2, 0.4}}, {{14, 5, 1.3}}, {{6, 9, 2.1}}});
  };
  // The ground comes first here, so the props stand in front of it, with their feet 8 px below the
  // ridge line.
  FillRidge(p, ridge, c.mid, Darker(c.mid, 0.2), 3.5);
  Rng rng(theme == "desert" ? 5 : (theme == "snow" ? 9 : (theme == "ice" ? 7 : (theme == "castle" ? 11 : 3))));
  for (int k = 0; k < 7; ++k) {
    // Seven slots of about 146 px with up to 30 px of shift keep neighbouring props at least 86 px
    // apart. Each pass takes x and then s from the generator, so an added or reordered draw moves
    // everything after it.
    double x = k * kW / 7 + rng.Uniform(-30, 30);
    double s = rng.Uniform(0.8, 1.1);
    Wrapped(p, x, [&, s](double cx) {
      double g = ridge(cx) + 8;
      if (theme == "desert") {
        Cactus(p, cx, g, s * 0.8, Darker(c.prop, 0.05));
      } else if (theme == "snow") {
        Pine(p, cx, g, s, c.prop, true);
      } else if (const GrassVariant* v = FindGrassVariant(theme); v && v->pines) {
        // The larger pine goes first, so the smaller one, 40 * s to the right and 4 px lower,
        // overlaps it from the front.
        Pine(p, cx, g, s * 1.3, c.midDark, false);
        Pine(p, cx + 40 * s, g + 4, s, c.prop, false);
      } else if (theme == "ice") {
        Crystal(p, cx, g, s, c.prop);
      } else if (theme == "castle") {
        BareTree(p, cx, g, s, Lighter(c.midDark, 0.15));
      } else {
        RoundTree(p, cx, g, s, c.midDark);
      }
    });
  }
}

void NearLayer(Painter& p, const Palette& c, const std::string& theme) {
  auto ridge = [](double x) {
    return Ridge(x, 450, {{{14, 3, 0.9}}, {{8, 7, 0.2}}, {{4, 13, 1.7}}});
  };
  Rng rng(theme == "desert" ? 15 : (theme == "snow" ? 19 : 13));
  // Bushes and rocks poke above the ground line, drawn first so the ground overlaps them.
  for (int k = 0; k < 10; ++k) {
    double x = k * kW / 10 + rng.Uniform(-20, 20);
    double s = rng.Uniform(0.8, 1.2);
    Wrapped(p, x, [&, s](double cx) {
      // The base is 10 px below the ridge, where the ground painted later covers it.
      double g = ridge(cx) + 10;
      if (theme == "desert") {
        p.RoundPoly({{cx - 34 * s, g}, {cx - 20 * s, g - 30 * s}, {cx + 8 * s, g - 36 * s},
                     {cx + 34 * s, g}},
                    10 * s);
        p.Shape(c.nearDark, Look{0.3, 0.2, 0.2, 0.3, 3});
      } else {
        // Three overlapping circles make a bush, each {x offset, y offset, radius} before scaling.
        for (auto [ox, oy, r] : {std::array<double, 3>{-22, -10, 20}, {0, -22, 26}, {24, -8, 18}}) {
          p.Circle(cx + ox * s, g + oy * s, r * s);
          p.Shape(theme == "snow" || theme == "ice" ? c.nearC : c.nearDark, Look{0.3, 0.2, 0.2, 0.3, 3});
        }
      }
    });
  }
  FillRidge(p, ridge, c.nearC, kInk, 3.5);
  // Grass blades / pebbles / sparkles along the near edge.
  for (int k = 0; k < 40; ++k) {
    // Marks stand 25.6 px apart from x = 6 to about 1004. None is wide enough to reach an edge, so
    // they need no Wrapped copies.
    double x = k * kW / 40 + 6;
    // Cycles through three rows, 16, 26 and 36 px below the ridge, so the marks do not form a
    // single line.
    double g = ridge(x) + 16 + (k % 3) * 10;
    if (theme == "snow" || theme == "ice") {
      p.Circle(x, g, 2.5);
      p.Fill(WithAlpha(Hex(0xb9dcff), 0.9));
    } else if (theme == "castle") {
      p.Circle(x, g, 2);
      p.Fill(WithAlpha(Hex(0x6a5a8a), 0.8));
    } else {
      cairo_new_path(p.cr);
      cairo_move_to(p.cr, x - 4, g + 3);
      cairo_line_to(p.cr, x, g - 4);
      cairo_line_to(p.cr, x + 4, g + 3);
      p.Stroke(WithAlpha(Darker(c.nearC, 0.3), 0.8), 2);
    }
  }
}

}  // namespace

// The seaside theme has its own painter and leaves before a palette is chosen. Any layer number
// other than 0, 1 or 2 draws the near layer.
void DrawBackgroundLayer(Painter& p, const std::string& theme, int layer) {
  if (theme == "seaside") return DrawSeasideLayer(p, layer);
  const Palette c = PaletteOf(theme);
  switch (layer) {
    case 0: Sky(p, c); break;
    case 1: FarLayer(p, c, theme); break;
    case 2: MidLayer(p, c, theme); break;
    default: NearLayer(p, c, theme); break;
  }
}

void AddBackdrop(Bakery& b, const std::string& theme) {
  Canvas canvas;
  canvas.w = static_cast<int>(kW);
  canvas.h = static_cast<int>(kH);
  canvas.ppu = kTilePpu;
  canvas.pivotY = 0;
  canvas.outlinePx = 2.5;
  // The callback holds its own copies of the theme and layer, so it does not depend on this
  // function's variables still existing when it runs. A name such as "bg/castle/layer_2" puts all
  // four layers of a theme in one page group of the atlas.
  for (int layer = 0; layer < 4; ++layer)
    b.Add("bg/" + theme + "/layer_" + std::to_string(layer), canvas,
          [theme, layer](Painter& p) { DrawBackgroundLayer(p, theme, layer); });
}

// A missing "themes" key or an entry that is not a string throws, which stops the remaining themes
// from being added.
void AddBackgrounds(Bakery& b, const nlohmann::json& tiles) {
  for (const auto& themeJson : tiles.at("themes")) AddBackdrop(b, themeJson.get<std::string>());
}

}  // namespace artbake
