// Ground tiles for each theme, drawn from the collision shapes in tiles.json so what the
// player sees is exactly what the character stands on.
//
// Every tile clips its drawing to its collision polygon and shares one fill pattern that wraps
// at the tile size, so any two tiles meet without a seam. The top band's depth and its
// scalloped edge are functions of x alone (period 16 px), so slopes and flat tops line up too.

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "bakes.h"
#include "grass_variants.h"

namespace artbake {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTile = 64;
constexpr double kBand = 13;  // depth of the grass / sand / snow band below the surface

enum class ThemeKind { Grass, Desert, Snow, Castle };

// ThemeOf fills these by position, so the order of the colours matters. A theme that stops after
// stone keeps the clear block colour, and Block then picks one by kind.
struct Theme {
  ThemeKind kind;
  Color top, topDark, fill, fillDark, speck, stone;
  Color block{0, 0, 0, 0};  // the floating block; clear: the kind's own
};

// Grass variants are looked up first, so a variant wins over a built-in theme of the same name. A
// name that matches nothing gets the plain green grass at the end instead of an error.
Theme ThemeOf(const std::string& name) {
  if (const GrassVariant* v = FindGrassVariant(name)) {
    return {ThemeKind::Grass, Hex(v->top), Hex(v->topDark), Hex(v->fill), Hex(v->fillDark), Hex(v->speck),
            Hex(v->stone)};
  }
  if (name == "desert") {
    return {ThemeKind::Desert, Hex(0xffe08a), Hex(0xe8b04a), Hex(0xe8954a), Hex(0xc46f2e),
            Hex(0xf4b070), Hex(0xd9803a)};
  }
  if (name == "snow") {
    return {ThemeKind::Snow, Hex(0xffffff), Hex(0xb9dcff), Hex(0x6f82b0), Hex(0x56669a),
            Hex(0x8a9cc8), Hex(0x9aaad0)};
  }
  // Glassy blue ice under a rime of frost.
  if (name == "ice") {
    return {ThemeKind::Snow, Hex(0xe4fdff), Hex(0x7fdcf4), Hex(0x3f86c8), Hex(0x2c64a0),
            Hex(0x9fe2ff), Hex(0xc6f4ff), Hex(0x6fe0ff)};
  }
  // Dark masonry with a worn slate walk on top.
  if (name == "castle") {
    return {ThemeKind::Castle, Hex(0x9a96b4), Hex(0x5c587e), Hex(0x4a4462), Hex(0x2e2a44),
            Hex(0x5e5878), Hex(0x6e6890), Hex(0x8a7fa8)};
  }
  return {ThemeKind::Grass, Hex(0x74d13e), Hex(0x3f9a2a), Hex(0xb0703e), Hex(0x80502c),
          Hex(0x94592f), Hex(0xd0a070)};
}

struct Shape {
  std::vector<Pt> poly;  // pixels, y down
  bool solid = false;
  bool box = false;
};

// Null collision gives an empty, non-solid shape, which DrawTile treats as a decoration. A string
// must be "box"; any other string throws. Anything else is read as a list of points.
Shape ShapeOf(const nlohmann::json& collision) {
  Shape s;
  if (collision.is_null()) return s;
  s.solid = true;
  if (collision.is_string()) {
    if (collision.get<std::string>() != "box") throw std::runtime_error("unknown collision");
    s.box = true;
    s.poly = {{0, 0}, {kTile, 0}, {kTile, kTile}, {0, kTile}};
    return s;
  }
  for (const auto& pt : collision) {
    // The points come in as fractions of a tile with y up, and pixels run down, so y is flipped:
    // (0, 1) becomes (0, 0) and (1, 0.5) becomes (64, 32).
    s.poly.push_back({pt.at(0).get<double>() * kTile, (1.0 - pt.at(1).get<double>()) * kTile});
  }
  return s;
}

// The surface height (pixel y, down) of a polygon at x: the highest edge point above x.
double SurfaceAt(const Shape& s, double x) {
  // Starts at the tile's bottom, which is also the answer where no edge spans x.
  double best = kTile;
  const size_t n = s.poly.size();
  for (size_t i = 0; i < n; ++i) {
    Pt a = s.poly[i], b = s.poly[(i + 1) % n];
    if (a.x > b.x) std::swap(a, b);
    if (x < a.x - 1e-9 || x > b.x + 1e-9) continue;
    // A vertical edge has no slope to divide by, so its upper end counts. Otherwise y is
    // interpolated: the edge from (0, 64) to (64, 0) gives 48 at x = 16.
    double y = (b.x - a.x) < 1e-9 ? std::min(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    best = std::min(best, y);
  }
  return best;
}

// Zero at each multiple of 16 and 4.5 midway, so the band is 13 px deep at both tile edges and
// 17.5 px at x = 8. Changing the period to one that doesn't divide 64 would break the match
// between neighbours.
double Scallop(double x) { return 4.5 * std::abs(std::sin(kPi * x / 16.0)); }

// The clip stays on the context until a restore, so the caller must save first, as DrawTile does.
void ClipTo(Painter& p, const Shape& s) {
  p.Poly(s.poly);
  cairo_clip(p.cr);
}

// Staggered courses of stone blocks; every joint falls on the 64 px repeat, so tiles meet.
void CastleBricks(Painter& p, Color fill, Color joint, Color shade) {
  cairo_t* cr = p.cr;
  // The seed is fixed, so a repaint doesn't depend on which tile or thread came before.
  Rng rng(29);
  for (int row = 0; row < 4; ++row) {
    const double y = row * 16, off = (row % 2) * 16;
    // Starting at -1 matters for the odd courses: their k = 0 brick begins at x = 16, and the one
    // at -16 covers the strip to its left.
    for (int k = -1; k < 2; ++k) {
      const double x = off + k * 32;
      p.RoundRect(x + 2, y + 2, 28, 12, 3);
      p.Fill(Mix(fill, rng.Uniform(0, 1) < 0.5 ? shade : Lighter(fill, 0.2), rng.Uniform(0.2, 0.6)));
    }
    // Each brick fills y + 2 to y + 14 of its 16 px course; this 2 px stroke takes the last two
    // rows, y + 14 to y + 16.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y + 15);
    cairo_line_to(cr, kTile, y + 15);
    p.Stroke(WithAlpha(joint, 0.9), 2);
    for (int k = 0; k < 2; ++k) {
      cairo_new_path(cr);
      cairo_move_to(cr, off + k * 32 + 1, y);
      cairo_line_to(cr, off + k * 32 + 1, y + 16);
      p.Stroke(WithAlpha(joint, 0.9), 2);
    }
  }
}

// The shared fill: base colour with specks and pebbles that wrap at the tile edges.
void Fill(Painter& p, const Theme& t) {
  cairo_t* cr = p.cr;
  // Paints the full square and leaves the trimming to the clip set by DrawTile, so the pattern
  // sits at the same place in a slope as in a flat tile.
  cairo_rectangle(cr, 0, 0, kTile, kTile);
  p.Fill(t.fill);
  if (t.kind == ThemeKind::Castle) {
    CastleBricks(p, t.fill, t.fillDark, t.speck);
    return;
  }
  // Jittered grids spread the specks evenly, so the 64 px repeat does not form rows.
  Rng rng(17);
  struct Dab {
    double x, y, rx, ry;
    int kind;  // 0 speck, 1 pebble
  };
  // All random numbers are drawn before the theme's kind is looked at, so the themes that reach
  // this point share one layout. Adding a draw in the middle would move every later dab.
  std::vector<Dab> dabs;
  for (int gy = 0; gy < 4; ++gy) {
    for (int gx = 0; gx < 4; ++gx) {
      // The jitter keeps a speck's centre within the middle 70 percent of its 16 px cell: in the
      // first cell x runs from 2.4 to 13.6.
      double x = (gx + rng.Uniform(0.15, 0.85)) * 16, y = (gy + rng.Uniform(0.15, 0.85)) * 16;
      double r = rng.Uniform(1.2, 2.2);
      dabs.push_back({x, y, r, r * rng.Uniform(0.7, 1.0), 0});
    }
  }
  for (int gy = 0; gy < 2; ++gy) {
    for (int gx = 0; gx < 2; ++gx) {
      double x = (gx + rng.Uniform(0.2, 0.8)) * 32 + (gy % 2) * 10, y = (gy + rng.Uniform(0.25, 0.75)) * 32;
      double r = rng.Uniform(3.0, 5.5);
      dabs.push_back({x, y, r, r * rng.Uniform(0.6, 0.85), 1});
    }
  }
  for (const Dab& d : dabs) {
    // Each dab is drawn nine times, one tile apart, so whatever an edge cuts off shows up at the
    // opposite edge. A pebble can even be centred outside: x = 67.6 also appears at 3.6.
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        double cx = d.x + dx * kTile, cy = d.y + dy * kTile;
        if (t.kind == ThemeKind::Desert) {
          // Sandstone strata instead of pebbles.
          p.Ellipse(cx, cy, d.rx * (d.kind ? 2.4 : 3.0), d.ry * 0.55);
          p.Fill(WithAlpha(d.kind ? t.speck : t.fillDark, 0.55));
        } else if (d.kind == 1) {
          p.Ellipse(cx, cy, d.rx, d.ry);
          p.Shape(t.stone, Look{0.3, 0.1, 0.2, 0.3, 1.2});
        } else {
          p.Ellipse(cx, cy, d.rx, d.ry);
          p.Fill(WithAlpha(t.speck, 0.9));
        }
      }
    }
  }
}

// Paints from back to front: shadow, band, highlight, lip, lower ink edge, tufts, and last the
// surface line. Each curve is sampled at every pixel from SurfaceAt, so a slope gets the same band
// as a flat top, shifted down by its height. It relies on the clip set by DrawTile to cut what
// spills outside the polygon.
void TopBand(Painter& p, const Theme& t, const Shape& s) {
  cairo_t* cr = p.cr;
  const double step = 1;
  cairo_new_path(cr);
  for (double x = 0; x <= kTile; x += step) {
    // Starts 2 px above the surface so that the clip, not the band's own soft edge, decides where
    // the colour ends.
    double y = SurfaceAt(s, x) - 2;
    if (x == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  // The lower edge is walked right to left, which lets the path close as one ring around the band.
  for (double x = kTile; x >= 0; x -= step) {
    cairo_line_to(cr, x, SurfaceAt(s, x) + kBand + Scallop(x));
  }
  cairo_close_path(cr);
  // The band's path is kept aside because the shadow has to be painted first, and building the
  // shadow replaces the current path.
  cairo_path_t* band = cairo_copy_path(cr);
  cairo_new_path(cr);
  // A soft shadow under the band gives the ground depth; it follows x only, so it tiles.
  cairo_new_path(cr);
  for (double x = 0; x <= kTile; x += step) {
    double y = SurfaceAt(s, x) + kBand + Scallop(x) + 4;
    if (x == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  // On a flat top this 10 px stroke, centred 4 px below the scallops, runs from 1 px inside the
  // band to 9 px below it. The band painted next hides the inner part.
  p.Stroke(WithAlpha(kInk, 0.16), 10);
  cairo_append_path(cr, band);
  p.Fill(Mix(t.top, t.topDark, 0.3));
  // Highlight strip right under the surface and darker lip along the scallops.
  cairo_new_path(cr);
  for (double x = 0; x <= kTile; x += step) {
    double y = SurfaceAt(s, x) + 4;
    if (x == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  p.Stroke(WithAlpha(Lighter(t.top, 0.5), 0.9), 5);
  cairo_new_path(cr);
  for (double x = 0; x <= kTile; x += step) {
    double y = SurfaceAt(s, x) + kBand + Scallop(x) - 2;
    if (x == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  p.Stroke(WithAlpha(t.topDark, 1), 3.5);
  cairo_new_path(cr);
  for (double x = 0; x <= kTile; x += step) {
    double y = SurfaceAt(s, x) + kBand + Scallop(x);
    if (x == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  p.Stroke(WithAlpha(kInk, 0.85), 2);
  // Little tufts / ripples / drifts inside the band, placed on the 16 px rhythm.
  for (double x = 8; x < kTile; x += 16) {
    double y = SurfaceAt(s, x) + 7;
    if (t.kind == ThemeKind::Grass) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 3, y + 2);
      cairo_line_to(cr, x, y - 2);
      cairo_line_to(cr, x + 3, y + 2);
      p.Stroke(WithAlpha(t.topDark, 0.8), 1.5);
    } else if (t.kind == ThemeKind::Desert) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 4, y + 1);
      cairo_curve_to(cr, x - 1, y - 2, x + 1, y - 2, x + 4, y + 1);
      p.Stroke(WithAlpha(t.topDark, 0.8), 1.5);
    } else {
      p.Circle(x, y, 1.5);
      p.Fill(WithAlpha(t.topDark, 0.8));
    }
  }
  cairo_path_destroy(band);
  // The surface itself: an ink line just inside the polygon.
  cairo_new_path(cr);
  for (double x = 0; x <= kTile; x += step) {
    double y = SurfaceAt(s, x);
    if (x == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  // The stroke is centred on the polygon's edge and the clip removes the outer half, so 2.5 px of
  // the 5 remain on a flat top.
  p.Stroke(kInk, 5);
}

// Draws one outer side, mirrored by s: the corner piece ends at x = 12 on the left and at 52 on
// the right. Call it after TopBand, because the corner piece has to cover the end of the band.
void SideEdge(Painter& p, const Theme& t, bool left, bool withTop) {
  cairo_t* cr = p.cr;
  const double x = left ? 0 : kTile;
  const double s = left ? 1 : -1;
  cairo_rectangle(cr, left ? 0 : kTile - 8, 0, 8, kTile);
  p.Fill(WithAlpha(t.fillDark, 0.7));
  cairo_new_path(cr);
  cairo_move_to(cr, x, 0);
  cairo_line_to(cr, x, kTile);
  p.Stroke(kInk, 5);
  if (withTop) {
    // The band wraps a little way down the side, rounded at the corner.
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    // The corner reaches 25 px down the outer side and curves back up to 17 px at its inner edge,
    // close to the band's depth there.
    cairo_line_to(cr, x, kBand + 12);
    cairo_curve_to(cr, x + s * 8, kBand + 14, x + s * 10, kBand + 8, x + s * 12, kBand + 4);
    cairo_line_to(cr, x + s * 12, 0);
    cairo_close_path(cr);
    p.Fill(Mix(t.top, t.topDark, 0.35));
    cairo_new_path(cr);
    cairo_move_to(cr, x, kBand + 12);
    cairo_curve_to(cr, x + s * 8, kBand + 14, x + s * 10, kBand + 8, x + s * 12, kBand + 4);
    p.Stroke(WithAlpha(kInk, 0.85), 2);
    // The corner's fill has covered the upper 25 px of the side's ink line, so that stretch is
    // drawn again.
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, kBand + 12);
    p.Stroke(kInk, 5);
  }
}

// Runs after the sides, so its dark strip also tints their lowest 10 px.
void BottomEdge(Painter& p) {
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kTile);
  cairo_line_to(cr, kTile, kTile);
  p.Stroke(kInk, 5);
  // A floating platform's underside gets a darker lip.
  cairo_rectangle(cr, 0, kTile - 10, kTile, 10);
  p.Fill(WithAlpha(kInk, 0.18));
}

void Block(Painter& p, const Theme& t) {
  // An alpha below 1 means the theme set no block colour of its own. Ice and castle do set one;
  // ice would otherwise share snow's pale blue.
  Color c = t.block.a < 1 ? (t.kind == ThemeKind::Snow ? Hex(0xaee4ff) : (t.kind == ThemeKind::Desert ? Hex(0xe0a25a) : Hex(0xd9923a)))
                         : t.block;
  p.RoundRect(1.5, 1.5, 61, 61, 6);
  p.Shape(c, Look{0.3, 0.25, 0.2, 0.5, 3});
  p.RoundRect(8, 8, 48, 48, 3);
  p.Stroke(WithAlpha(Darker(c, 0.4), 0.8), 2);
  // Snow and ice blocks get one bright diagonal glint; the other kinds, castle included, get a
  // crossed brace.
  if (t.kind == ThemeKind::Snow) {
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 16, 44);
    cairo_line_to(p.cr, 44, 16);
    p.Stroke(WithAlpha(kWhite, 0.8), 3);
  } else {
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 8, 8);
    cairo_line_to(p.cr, 56, 56);
    cairo_move_to(p.cr, 56, 8);
    cairo_line_to(p.cr, 8, 56);
    p.Stroke(WithAlpha(Darker(c, 0.4), 0.8), 3);
  }
}

// --------------------------------------------------------------------------- decorations --

void Deco(Painter& p, const Theme& t, const std::string& name) {
  // Objects stand on y = 64, the tile's bottom edge, and nothing here is clipped to a polygon. At
  // most one of snow, sand and dark is true; when none is, the colours are those of grass. A name
  // that matches no branch draws nothing.
  cairo_t* cr = p.cr;
  const bool snow = t.kind == ThemeKind::Snow, sand = t.kind == ThemeKind::Desert;
  const bool dark = t.kind == ThemeKind::Castle;  // withered, in the castle's shade
  // Does nothing outside the snow kind, so callers need no test of their own. Call it after the
  // object it lies on: with (32, 26, 26) the cap spans x 19 to 45 and y 20 to 31.
  auto snowCap = [&](double cx, double cy, double w) {
    if (!snow) return;
    p.RoundPoly({{cx - w / 2, cy + 2}, {cx - w / 2 + 2, cy - 5}, {cx + w / 2 - 2, cy - 6},
                 {cx + w / 2, cy + 2}, {cx + w / 4, cy + 5}, {cx - w / 4, cy + 4}},
                3);
    p.Shape(kWhite, Look{0.1, 0.15, 0.1, 0.3, 1.8});
  };
  if (name == "deco_grass") {
    Color c = sand ? Hex(0xc9b05a) : (snow ? Hex(0x9ad0e8) : dark ? Hex(0x7a6a8a) : Hex(0x5cc43a));
    p.RoundPoly({{14, 64}, {18, 40}, {24, 54}, {30, 34}, {36, 54}, {44, 42}, {48, 64}}, 2);
    p.Shape(c, Look{0.3, 0.2, 0.1, 0.2, 2});
  } else if (name == "deco_flower") {
    Color stem = sand ? Hex(0x4fa85a) : dark ? Hex(0x5a4a6a) : Hex(0x4fb83a);
    if (sand) {
      p.RoundRect(24, 30, 16, 34, 8);
      p.Shape(stem);
      p.RoundStar(32, 28, 8, 4, 5, 1.5);
      p.Shape(Hex(0xff6fae), Look{0.3, 0.1, 0, 0.4, 1.8});
    } else {
      cairo_new_path(cr);
      cairo_move_to(cr, 32, 64);
      cairo_curve_to(cr, 30, 50, 34, 40, 32, 30);
      // The ink stroke keeps its path for the narrower stem stroke that follows; 6 px under 3 px
      // leaves a 1.5 px rim on each side.
      p.Stroke(kInk, 6, true);
      p.Stroke(stem, 3);
      Color petal = snow ? Hex(0x9ad7ff) : dark ? Hex(0xb06aff) : Hex(0xff6f8a);
      for (int k = 0; k < 5; ++k) {
        // The first petal points straight up, at (32, 19), and the others follow 72 degrees apart.
        // The yellow centre goes on last, over their inner ends.
        double a = k * 2 * kPi / 5 - kPi / 2;
        p.Circle(32 + 7 * std::cos(a), 26 + 7 * std::sin(a), 5.5);
        p.Shape(petal, Look{0.3, 0.1, 0, 0.3, 1.8});
      }
      p.Circle(32, 26, 4);
      p.Shape(Hex(0xffd23f), Look{0.3, 0.1, 0, 0.3, 1.5});
    }
  } else if (name == "deco_bush") {
    if (sand) {
      p.RoundRect(22, 16, 20, 48, 10);
      p.Shape(Hex(0x4fa85a));
      p.RoundRect(8, 30, 12, 22, 6);
      p.Shape(Hex(0x4fa85a));
      p.RoundRect(44, 24, 12, 24, 6);
      p.Shape(Hex(0x4fa85a));
    } else {
      Color c = snow ? Hex(0x3f8a6a) : dark ? Hex(0x4a3c5c) : Hex(0x4fb83a);
      for (auto pt : {Pt{20, 48}, Pt{44, 48}, Pt{32, 38}}) {
        p.Circle(pt.x, pt.y, 15);
        p.Shape(c, Look{0.3, 0.25, 0.15, 0.3, 2});
      }
      // The bar goes over the lower parts of the three circles, joining them into one bush with a
      // foot at y = 64.
      p.RoundRect(6, 50, 52, 14, 7);
      p.Shape(c, Look{0.1, 0.25, 0, 0, 2});
      snowCap(32, 26, 26);
    }
  } else if (name == "deco_rock") {
    Color c = sand ? Hex(0xd9944a) : Hex(0x9a9aa6);
    p.RoundPoly({{8, 64}, {14, 40}, {30, 30}, {48, 36}, {56, 64}}, 8);
    p.Shape(c, Look{0.3, 0.25, 0.25, 0.4, 2});
    snowCap(31, 34, 30);
  } else if (name == "deco_fence") {
    Color w = dark ? Hex(0x4a4460) : Hex(0xc98a4a);  // iron railings by the castle
    // The rails run the full 64 px so that fences side by side join up.
    p.RoundRect(0, 36, 64, 7, 2);
    p.Shape(w, Look{0.2, 0.2, 0, 0, 2});
    p.RoundRect(0, 50, 64, 7, 2);
    p.Shape(w, Look{0.2, 0.2, 0, 0, 2});
    // Posts 32 px apart keep an even rhythm across tiles: after 14 and 46 the next tile's first
    // post falls at 78.
    for (double x : {14.0, 46.0}) {
      p.RoundPoly({{x - 6, 64}, {x - 6, 28}, {x, 22}, {x + 6, 28}, {x + 6, 64}}, 2);
      p.Shape(w, Look{0.2, 0.2, 0.1, 0.2, 2});
      snowCap(x, 24, 14);
    }
  } else if (name == "deco_sign_arrow") {
    p.RoundRect(28, 30, 8, 34, 3);
    p.Shape(Hex(0x8a5a33), Look{0.2, 0.2, 0, 0, 2});
    p.RoundPoly({{8, 14}, {44, 14}, {58, 25}, {44, 36}, {8, 36}}, 4);
    p.Shape(Hex(0xd9a05a), Look{0.3, 0.2, 0.1, 0.3, 2});
    p.RoundPoly({{18, 22}, {36, 22}, {36, 18}, {46, 25}, {36, 32}, {36, 28}, {18, 28}}, 1);
    p.Fill(Hex(0x6b4024));
    snowCap(30, 14, 34);
  } else if (name == "deco_mushroom") {
    p.RoundRect(24, 36, 16, 28, 6);
    p.Shape(Hex(0xfff1d6), Look{0.2, 0.2, 0.1, 0.2, 2});
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 40);
    // The curve peaks at y = 19, halfway between its ends, which is where the snow cap at y = 20
    // sits.
    cairo_curve_to(cr, 8, 12, 56, 12, 56, 40);
    cairo_close_path(cr);
    Color cap = sand ? Hex(0xff9a3a) : (snow ? Hex(0x5ab8ff) : dark ? Hex(0x8a3ad0) : Hex(0xe8383d));
    p.Shape(cap);
    for (auto pt : {Pt{22, 28}, Pt{38, 22}, Pt{46, 33}}) {
      p.Circle(pt.x, pt.y, 3.5);
      p.Fill(WithAlpha(kWhite, 0.95));
    }
    snowCap(32, 20, 30);
  } else if (name == "deco_tree") {
    if (sand) {
      // A little palm.
      cairo_new_path(cr);
      cairo_move_to(cr, 30, 64);
      cairo_curve_to(cr, 28, 48, 34, 34, 30, 20);
      p.Stroke(kInk, 9, true);
      p.Stroke(Hex(0xb9824a), 6);
      for (int k = 0; k < 5; ++k) {
        // Five leaves fan out from about 189 to 347 degrees. With y pointing down, these angles
        // lie in the upper half, so the leaves spread above the trunk.
        double a = kPi * (1.05 + k * 0.22);
        p.Save();
        p.Translate(30, 20);
        p.Rotate(a * 180 / kPi);
        // In the leaf's own turned frame it spans x from -1 to 29, so its inner end stays on the
        // trunk's tip at (30, 20).
        p.Ellipse(14, 0, 15, 5);
        p.Shape(Hex(0x4fb83a), Look{0.3, 0.2, 0.1, 0.2, 1.8});
        p.Restore();
      }
    } else if (snow) {
      p.RoundRect(28, 52, 8, 12, 2);
      p.Shape(Hex(0x8a5a33), Look{0.1, 0.1, 0, 0, 1.8});
      for (int k = 0; k < 3; ++k) {
        // Tiers have their bases at y = 54, 40 and 26 with half widths 26, 20 and 14. Each is 20
        // px tall but only 14 px above the last, so they overlap by 6.
        double y = 54 - k * 14, w = 26 - k * 6;
        p.RoundPoly({{32 - w, y}, {32, y - 20}, {32 + w, y}}, 3);
        p.Shape(Hex(0x2f8a5a), Look{0.2, 0.2, 0.1, 0.2, 2});
        // The snow covers the top 11 of a tier's 20 px, and 11 / 20 = 0.55, so its sides follow
        // the slope of the tier.
        p.RoundPoly({{32 - w * 0.55, y - 9}, {32, y - 20}, {32 + w * 0.55, y - 9}}, 2);
        p.Fill(WithAlpha(kWhite, 0.95));
      }
    } else if (dark) {
      // A dead tree: a bent trunk and bare forks.
      for (auto [x0, y0, x1, y1, w] : {std::array<double, 5>{32, 64, 34, 24, 8}, {33, 40, 18, 22, 4},
                                       {34, 32, 48, 14, 4}, {34, 26, 30, 8, 3}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        // The control points make a branch leave its foot upright and level out at its tip. The
        // trunk comes first, so the forks are painted over it.
        cairo_curve_to(cr, x0, (y0 + y1) / 2, (x0 + x1) / 2, y1, x1, y1);
        p.Stroke(kInk, w + 3, true);
        p.Stroke(Hex(0x5a4a5a), w);
      }
    } else {
      // The trunk's top 6 px disappear behind the crown, which reaches down to y = 46.
      p.RoundRect(27, 40, 10, 24, 3);
      p.Shape(Hex(0x8a5a33), Look{0.1, 0.1, 0, 0, 2});
      p.Circle(32, 26, 20);
      p.Shape(Hex(0x4fb83a));
      p.Circle(24, 22, 3.5);
      p.Fill(Hex(0xe8383d));
      p.Circle(40, 30, 3.5);
      p.Fill(Hex(0xe8383d));
    }
  }
}

// Picks the painter from the shape and the name: non-solid tiles go to Deco, "block" to Block, and
// the rest are ground. Ground is layered inside one clip: fill, top band, sides, then the
// underside, each covering part of the one before.
void DrawTile(Painter& p, const Theme& t, const std::string& name, const Shape& s) {
  if (!s.solid) {
    Deco(p, t, name);
    return;
  }
  if (name == "block") {
    Block(p, t);
    return;
  }
  p.Save();
  ClipTo(p, s);
  Fill(p, t);
  // rfind with position 0 can match only at the start, so this tests prefixes. The side tests look
  // anywhere in the name: "platform_left" gets a top band, a left side and an underside.
  const bool hasTop = name.rfind("ground_top", 0) == 0 || name.rfind("slope", 0) == 0 ||
                      name.rfind("platform", 0) == 0;
  const bool left = name.find("_left") != std::string::npos;
  const bool right = name.find("_right") != std::string::npos;
  if (hasTop) TopBand(p, t, s);
  if (left) SideEdge(p, t, true, hasTop);
  if (right) SideEdge(p, t, false, hasTop);
  if (name.rfind("platform", 0) == 0) BottomEdge(p);
  p.Restore();
}

}  // namespace

// Queues one recipe per theme and tile: 5 themes and 20 tiles make 100. A missing key or an
// unknown collision throws here, while the recipes are being added, not later in BakeAll.
void AddTiles(Bakery& b, const nlohmann::json& tiles) {
  if (tiles.at("tileSize").get<int>() != static_cast<int>(kTile)) {
    throw std::runtime_error("tiles.json: the tile painter draws 64 px tiles");
  }
  for (const auto& themeJson : tiles.at("themes")) {
    const std::string theme = themeJson.get<std::string>();
    const Theme t = ThemeOf(theme);
    for (const auto& tile : tiles.at("tiles")) {
      const std::string name = tile.at("name").get<std::string>();
      const Shape shape = ShapeOf(tile.at("collision"));
      Canvas c;
      c.w = c.h = static_cast<int>(kTile);
      c.ppu = kTilePpu;
      // Puts the pivot at the bottom-left corner instead of the centre.
      c.pivotX = 0;
      c.pivotY = 0;
      c.outlinePx = 2;
      // Everything is captured by value because the closure runs in BakeAll, long after these loop
      // variables are gone.
      b.Add("tile/" + theme + "/" + name, c,
            [t, name, shape](Painter& p) { DrawTile(p, t, name, shape); });
    }
  }
}

}  // namespace artbake
