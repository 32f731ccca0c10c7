// Interface pictures, sized for a 1920x1080 canvas at 100 px per unit: chunky pill buttons,
// white outlined icons that sit on any button, panels, stars, map spots, shop cards, flags.

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "bakes.h"
#include "text.h"

namespace artbake {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Shortens the canvas setup for this file. The outline is 4 px unless a caller passes another
// value, and no call here does.
Canvas Ui(int w, int h, double outlinePx = 4) { return UiCanvas(w, h, outlinePx); }

// --------------------------------------------------------------------------------- buttons --

constexpr double kLip = 12;  // depth of a raised button's lower edge

// Draws the lip first, then a face of the same size shifted up, so only the difference shows as
// the side. For a 140 px high button faceH is 122: the lip spans y 15 to 137, a raised face 3 to
// 125 and a pressed one 9 to 131. The visible side therefore shrinks from 12 px to 6, while the
// bottom edge stays put and the button does not seem to move.
void PillButton(Painter& p, double w, double h, Color c, bool down, double radius) {
  const double top = down ? kLip - 3 : 3;
  const double faceH = h - kLip - 6;
  // The lip (the button's side) shows below the face; pressing sinks the face into it.
  p.RoundRect(3, 3 + kLip, w - 6, faceH, radius);
  p.Shape(Darker(c, 0.45), Look{0, 0, 0, 0, -1, false});
  Color face = down ? Darker(c, 0.12) : c;
  p.RoundRect(3, top, w - 6, faceH, radius);
  p.Shape(face, Look{down ? 0.15 : 0.3, 0.2, 0.18, 0});
  // A glossy band on the upper half.
  cairo_save(p.cr);
  // cairo_clip uses up the current path, and so does the fill before it, so the same face
  // rectangle is described again for each step that needs it.
  p.RoundRect(3, top, w - 6, faceH, radius);
  cairo_clip(p.cr);
  // The band is inset by half the corner radius at each end. With w 360 and radius 54 it starts at
  // x 27 and is 306 px wide. The clip keeps it inside the rounded face.
  p.RoundRect(radius * 0.5, top + 6, w - radius, faceH * 0.38, faceH * 0.19);
  p.FillVertical(WithAlpha(kWhite, down ? 0.25 : 0.45), WithAlpha(kWhite, 0.05));
  // Dropping the clip must come before the outline; otherwise the half of the line that lies
  // outside the face would be cut off.
  cairo_restore(p.cr);
  p.RoundRect(3, top, w - 6, faceH, radius);
  p.Outline();
}

// ----------------------------------------------------------------------------------- icons --

// Icons are drawn three times: a soft shadow, an ink outline, then the white face, so each
// icon element must be described once as either a filled or a stroked path.
class Glyph {
 public:
  // Keeps a reference to the painter, so a Glyph must not outlive it. DrawGlyph makes a fresh one
  // for each pass, and the pass number decides what the same drawing calls produce.
  Glyph(Painter& painter, int passIndex) : p(painter), pass(passIndex) {}
  // Paints one filled element in the manner of the current pass. The callback should only add to
  // the current path and must give the same result each time, because it runs once in the later
  // passes and twice in the shadow pass. An element made of several shapes needs them all to
  // collect in that one path.
  void FillPath(const std::function<void()>& path, Color face = kWhite) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    path();
    if (pass == 0) {
      cairo_save(cr);
      cairo_translate(cr, 0, 5);
      // Cairo fixes path points with the transform in force when they are added. The path built
      // before the translate would not move, so it is thrown away and built again 5 px lower.
      cairo_new_path(cr);
      path();
      cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 0.3);
      cairo_set_line_width(cr, 10);
      cairo_fill_preserve(cr);
      cairo_stroke(cr);
      cairo_restore(cr);
    } else if (pass == 1) {
      cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 1);
      // The stroke is centred on the edge, so 5 px of ink lie outside the shape and 5 px inside.
      // The face pass later covers the inner half.
      cairo_set_line_width(cr, 10);
      cairo_stroke(cr);
    } else {
      p.FillVerticalKeep(face, Mix(face, Hex(0xc8d4e8), 0.35));
      cairo_new_path(cr);
    }
    // The path is not part of what cairo_save and cairo_restore handle, so it is cleared here to
    // keep points from leaking into the next element.
    cairo_new_path(cr);
  }
  // The counterpart of FillPath for lines. Shadow and ink are 10 px wider than the face, which
  // leaves the same 5 px border on both sides: a 12 px line gets 22 px of ink beneath it.
  void StrokePath(const std::function<void()>& path, double width, Color face = kWhite) {
    cairo_t* cr = p.cr;
    cairo_new_path(cr);
    path();
    if (pass == 0) {
      cairo_save(cr);
      cairo_translate(cr, 0, 5);
      cairo_new_path(cr);
      path();
      cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 0.3);
      cairo_set_line_width(cr, width + 10);
      cairo_stroke(cr);
      cairo_restore(cr);
    } else if (pass == 1) {
      cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 1);
      cairo_set_line_width(cr, width + 10);
      cairo_stroke(cr);
    } else {
      cairo_set_source_rgba(cr, face.r, face.g, face.b, face.a);
      cairo_set_line_width(cr, width);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
  }

 private:
  Painter& p;
  int pass;
};

using GlyphFn = std::function<void(Glyph&, Painter&)>;

// Runs the whole icon once per pass instead of finishing one element at a time. All ink is thus
// down before any face is painted, so overlapping elements merge into one silhouette, and a detail
// lying on a larger face gets no ink border of its own. Within the face pass, later elements cover
// earlier ones.
void DrawGlyph(Painter& p, const GlyphFn& fn) {
  for (int pass = 0; pass < 3; ++pass) {
    Glyph g(p, pass);
    fn(g, p);
  }
}

// Shared by both sound icons, which add their waves or cross after it. It goes through the
// caller's Glyph, so it follows whichever pass is running.
void Speaker(Glyph& g, Painter& p) {
  g.FillPath([&] { p.RoundPoly({{14, 38}, {30, 38}, {50, 20}, {50, 76}, {30, 58}, {14, 58}}, 4); });
}

void Note(Glyph& g, Painter& p) {
  // The two heads and the joined stems form a single path, so they take one colour and one
  // vertical shade.
  g.FillPath([&] {
    p.Ellipse(30, 70, 12, 9);
    p.Ellipse(68, 62, 12, 9);
    p.RoundPoly({{38, 70}, {38, 22}, {76, 14}, {76, 62}, {70, 62}, {70, 28}, {44, 34}, {44, 70}}, 2);
  });
}

// Builds the table of icons by name. AddUi puts each key after "ui/icon_", so an entry added here
// becomes a picture with no other change, and a repeated key would replace the earlier entry.
// Coordinates are for a 96 px wide canvas with the middle near 48, 48. The inner lambdas may
// capture by reference because FillPath and StrokePath run them before returning.
std::map<std::string, GlyphFn> Icons() {
  std::map<std::string, GlyphFn> m;
  m["pause"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      p.RoundRect(24, 20, 18, 56, 5);
      p.RoundRect(54, 20, 18, 56, 5);
    });
  };
  m["play"] = [](Glyph& g, Painter& p) { g.FillPath([&] { p.RoundPoly({{30, 18}, {78, 48}, {30, 78}}, 8); }); };
  m["restart"] = [](Glyph& g, Painter& p) {
    // The arc runs clockwise on screen from -63 to 234 degrees, leaving a 63 degree gap at the
    // top. The arrowhead that follows sits over the starting end, near 59, 29.
    g.StrokePath([&] { cairo_arc(p.cr, 48, 50, 24, -kPi * 0.35, kPi * 1.3); }, 12);
    g.FillPath([&] { p.RoundPoly({{56, 14}, {82, 28}, {58, 42}}, 3); });
  };
  m["home"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      p.RoundPoly({{14, 48}, {48, 16}, {82, 48}, {72, 48}, {72, 80}, {56, 80}, {56, 60}, {40, 60},
                   {40, 80}, {24, 80}, {24, 48}},
                  3);
    });
  };
  m["map"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      p.RoundPoly({{14, 24}, {36, 16}, {60, 26}, {82, 18}, {82, 72}, {60, 80}, {36, 70}, {14, 78}}, 3);
    });
    // The folds get ink in the outline pass like any other line, but the sheet's white face is
    // painted over it afterwards. Only the thin 3 px lines remain visible on the paper.
    g.StrokePath([&] {
      cairo_move_to(p.cr, 36, 20);
      cairo_line_to(p.cr, 36, 70);
      cairo_move_to(p.cr, 60, 28);
      cairo_line_to(p.cr, 60, 76);
    }, 3, Hex(0xb8c4d8));
    g.FillPath([&] { p.RoundStar(48, 46, 9, 4, 5, 1); }, Hex(0xff5a5a));
  };
  m["settings"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      std::vector<Pt> pts;
      // Sixteen steps of 22.5 degrees alternate between radius 34 and 25, giving eight teeth with
      // eight gaps. Each step adds two points about 8 degrees either side of its middle, so tooth
      // tops and valley floors are flat and the remaining 6 degrees form the slope between them.
      for (int k = 0; k < 16; ++k) {
        double a = k * kPi / 8 + kPi / 16;
        double r = k % 2 == 0 ? 34 : 25;
        double a0 = a - kPi / 22, a1 = a + kPi / 22;
        pts.push_back({48 + r * std::cos(a0), 48 + r * std::sin(a0)});
        pts.push_back({48 + r * std::cos(a1), 48 + r * std::sin(a1)});
      }
      p.RoundPoly(pts, 2);
      // A new subpath stops cairo from joining the last tooth to the circle with a line. The
      // circle runs against the direction of the teeth, so the winding rule leaves a hole. Ink
      // reaches 5 px into that hole, leaving an opening of radius 5.
      cairo_new_sub_path(p.cr);
      cairo_arc_negative(p.cr, 48, 48, 10, 2 * kPi, 0);
    });
  };
  m["shop"] = [](Glyph& g, Painter& p) {
    g.StrokePath([&] {
      cairo_move_to(p.cr, 10, 22);
      cairo_line_to(p.cr, 22, 22);
      cairo_line_to(p.cr, 30, 60);
      cairo_line_to(p.cr, 72, 60);
    }, 7);
    g.FillPath([&] { p.RoundPoly({{24, 28}, {84, 28}, {76, 54}, {30, 54}}, 4); });
    g.FillPath([&] {
      p.Circle(34, 74, 7);
      p.Circle(68, 74, 7);
    });
  };
  m["close"] = [](Glyph& g, Painter& p) {
    g.StrokePath([&] {
      cairo_move_to(p.cr, 26, 26);
      cairo_line_to(p.cr, 70, 70);
      cairo_move_to(p.cr, 70, 26);
      cairo_line_to(p.cr, 26, 70);
    }, 16);
  };
  m["sound_on"] = [](Glyph& g, Painter& p) {
    Speaker(g, p);
    g.StrokePath([&] {
      cairo_arc(p.cr, 50, 48, 14, -kPi / 3.5, kPi / 3.5);
      // Without a new subpath, cairo would draw a line from the end of the small wave to the start
      // of the large one.
      cairo_new_sub_path(p.cr);
      cairo_arc(p.cr, 50, 48, 28, -kPi / 3.5, kPi / 3.5);
    }, 7);
  };
  m["sound_off"] = [](Glyph& g, Painter& p) {
    Speaker(g, p);
    g.StrokePath([&] {
      cairo_move_to(p.cr, 60, 36);
      cairo_line_to(p.cr, 82, 60);
      cairo_move_to(p.cr, 82, 36);
      cairo_line_to(p.cr, 60, 60);
    }, 8, Hex(0xff5a5a));
  };
  m["music_on"] = [](Glyph& g, Painter& p) { Note(g, p); };
  m["music_off"] = [](Glyph& g, Painter& p) {
    Note(g, p);
    g.StrokePath([&] {
      cairo_move_to(p.cr, 16, 16);
      cairo_line_to(p.cr, 82, 82);
    }, 8, Hex(0xff5a5a));
  };
  m["language"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] { p.Circle(48, 48, 34); });
    // These lines rely on the disc's face hiding their ink, as the folds of the map icon do. The
    // upper and lower lines lie 18 px from the middle, where the disc of radius 34 is about 28.8
    // px wide to each side, so their 28 px halves end just inside its edge.
    g.StrokePath([&] {
      p.Ellipse(48, 48, 14, 34);
      cairo_move_to(p.cr, 14, 48);
      cairo_line_to(p.cr, 82, 48);
      cairo_move_to(p.cr, 20, 30);
      cairo_line_to(p.cr, 76, 30);
      cairo_move_to(p.cr, 20, 66);
      cairo_line_to(p.cr, 76, 66);
    }, 3.5, Hex(0x3d8bff));
  };
  m["video"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      p.RoundRect(10, 26, 56, 44, 10);
      p.RoundPoly({{62, 44}, {86, 28}, {86, 68}, {62, 52}}, 3);
    });
    g.FillPath([&] { p.RoundPoly({{30, 36}, {48, 48}, {30, 60}}, 3); }, Hex(0xff5a5a));
  };
  m["skip"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      // The first triangle ends at x 44 and the second starts at 42, so they touch. Ink drawn
      // where they meet disappears under the shared face.
      p.RoundPoly({{14, 22}, {44, 48}, {14, 74}}, 5);
      p.RoundPoly({{42, 22}, {72, 48}, {42, 74}}, 5);
      p.RoundRect(72, 22, 12, 52, 4);
    });
  };
  m["next"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      p.RoundPoly({{14, 38}, {48, 38}, {48, 18}, {84, 48}, {48, 78}, {48, 58}, {14, 58}}, 4);
    });
  };
  m["jump"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      p.RoundPoly({{36, 84}, {36, 48}, {16, 48}, {48, 12}, {80, 48}, {60, 48}, {60, 84}}, 5);
    });
  };
  m["shoot"] = [](Glyph& g, Painter& p) {
    g.StrokePath([&] {
      cairo_arc(p.cr, 48, 48, 26, 0, 2 * kPi);
    }, 7);
    g.StrokePath([&] {
      cairo_move_to(p.cr, 48, 10);
      cairo_line_to(p.cr, 48, 30);
      cairo_move_to(p.cr, 48, 66);
      cairo_line_to(p.cr, 48, 86);
      cairo_move_to(p.cr, 10, 48);
      cairo_line_to(p.cr, 30, 48);
      cairo_move_to(p.cr, 66, 48);
      cairo_line_to(p.cr, 86, 48);
    }, 7);
    g.FillPath([&] { p.Circle(48, 48, 7); }, Hex(0xff5a5a));
  };
  m["slide"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      p.RoundPoly({{12, 30}, {30, 30}, {54, 54}, {54, 38}, {84, 70}, {48, 76}, {60, 64}, {30, 40}}, 3);
    });
    g.StrokePath([&] {
      cairo_move_to(p.cr, 10, 82);
      cairo_line_to(p.cr, 86, 82);
    }, 6);
  };
  m["coin"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] { p.Circle(48, 48, 34); }, Hex(0xffc629));
    // The star lies wholly within the coin's face, so it shows as a paler shape with no dark
    // border.
    g.FillPath([&] { p.RoundStar(48, 50, 17, 8, 5, 1.5); }, Hex(0xfff0a0));
  };
  m["bullet"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] { p.RoundPoly({{34, 84}, {34, 36}, {48, 10}, {62, 36}, {62, 84}}, 5); },
               Hex(0xffc93c));
    g.FillPath([&] { p.RoundRect(30, 64, 36, 20, 3); }, Hex(0xd98a24));
  };
  m["check"] = [](Glyph& g, Painter& p) {
    g.StrokePath([&] {
      cairo_move_to(p.cr, 20, 50);
      cairo_line_to(p.cr, 40, 70);
      cairo_line_to(p.cr, 78, 28);
    }, 16);
  };
  m["back"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      p.RoundPoly({{82, 38}, {48, 38}, {48, 18}, {12, 48}, {48, 78}, {48, 58}, {82, 58}}, 4);
    });
  };
  m["rate"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] { p.RoundStar(48, 50, 36, 16, 5, 3); }, Hex(0xffc629));
  };
  m["more_games"] = [](Glyph& g, Painter& p) {
    g.FillPath([&] {
      p.RoundRect(16, 16, 28, 28, 7);
      p.RoundRect(52, 16, 28, 28, 7);
      p.RoundRect(16, 52, 28, 28, 7);
    });
    // The face colour belongs to a whole FillPath call, so the green tile needs a call of its own.
    g.FillPath([&] { p.RoundRect(52, 52, 28, 28, 7); }, Hex(0x4fc43a));
  };
  return m;
}

// ------------------------------------------------------------------------------ panels etc --

// A glowing gold frame laid over a chosen button.
void SelectOutline(Painter& p, double w, double h) {
  // The rings go from widest to narrowest, starting 1, 4 and 7 px from the edge. Each stroke is 6
  // px wide and the rings are 3 px apart, so neighbours overlap and the faint light builds up
  // towards the frame.
  for (int k = 3; k >= 1; --k) {
    p.RoundRect(10 - 3 * k, 10 - 3 * k, w - 20 + 6 * k, h - 20 + 6 * k, 40 + 3 * k);
    p.Stroke(WithAlpha(Hex(0xfff2a0), 0.18), 6);
  }
  // Three strokes of falling width on the same line make the frame: 14 px ink, 8 px gold and a 2
  // px highlight, so 3 px of ink show on each side of the gold. Nothing is filled, which leaves
  // the middle open for the button underneath.
  p.RoundRect(10, 10, w - 20, h - 20, 40);
  p.Stroke(kInk, 14);
  p.RoundRect(10, 10, w - 20, h - 20, 40);
  p.Stroke(Hex(0xffc629), 8);
  p.RoundRect(10, 10, w - 20, h - 20, 40);
  p.Stroke(WithAlpha(kWhite, 0.6), 2);
}

// Lays the face over a larger rim, leaving a 14 px border. The outer corners end 48 px from the
// edge and the inner ones 50, both within the 64 px slices AddUi sets, so stretching the panel
// does not distort them. Keep that true when changing a radius or an inset.
void Panel(Painter& p, double w, double h, Color face, Color rim) {
  p.RoundRect(4, 4, w - 8, h - 8, 44);
  p.Shape(rim, Look{0.2, 0.2, 0, 0, 6, false});
  p.RoundRect(18, 18, w - 36, h - 36, 32);
  p.Shape(face, Look{0, 0, 0, 0, 0, false});
  p.RoundRect(18, 18, w - 36, h - 36, 32);
  p.Stroke(WithAlpha(Darker(rim, 0.5), 0.6), 3);
  p.RoundRect(10, 8, w - 20, 10, 5);
  p.Fill(WithAlpha(kWhite, 0.35));
}

void Ribbon(Painter& p, double w, double h) {
  const Color red = Hex(0xe8383d);
  cairo_t* cr = p.cr;
  for (int s = 0; s < 2; ++s) {
    // One set of coordinates serves both tails: x is the outer end and d points towards the
    // middle, so the right tail is a mirror image of the left.
    double x = s == 0 ? 8 : w - 8;
    double d = s == 0 ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, x + d * 110, h * 0.3);
    cairo_line_to(cr, x, h * 0.3);
    cairo_line_to(cr, x + d * 40, h * 0.58);
    cairo_line_to(cr, x, h * 0.86);
    cairo_line_to(cr, x + d * 110, h * 0.86);
    cairo_close_path(cr);
    p.Shape(Darker(red, 0.2));
    // The dark triangle joins the band's lower edge, at 0.72 of the height, to the tail's lower
    // edge at 0.86, and reads as cloth folded behind. The band is drawn afterwards and covers the
    // inner 30 px of each tail, from x 88 to 118 on the left.
    p.Poly({{x + d * 80, h * 0.72}, {x + d * 110, h * 0.86}, {x + d * 110, h * 0.72}});
    p.Shape(Darker(red, 0.5), Look{0, 0, 0, 0, -1, false});
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 88, h * 0.12);
  cairo_curve_to(cr, w * 0.35, h * 0.02, w * 0.65, h * 0.02, w - 88, h * 0.12);
  cairo_line_to(cr, w - 88, h * 0.72);
  cairo_curve_to(cr, w * 0.65, h * 0.62, w * 0.35, h * 0.62, 88, h * 0.72);
  cairo_close_path(cr);
  p.Shape(red, Look{0.3, 0.2, 0.15, 0.5});
  cairo_new_path(cr);
  cairo_move_to(cr, 100, h * 0.2);
  cairo_curve_to(cr, w * 0.35, h * 0.1, w * 0.65, h * 0.1, w - 100, h * 0.2);
  p.Stroke(WithAlpha(Hex(0xffd0a0), 0.8), 3);
}

void StarShape(Painter& p, double s, bool full) {
  // A star with its tip at the top reaches less far below its centre than above, so the centre is
  // moved down by 4% of the size. At 128 px the radius is about 59 and the centre lies at y 69,
  // leaving roughly 10 px above and 11 px below before the corners are rounded.
  p.RoundStar(s / 2, s / 2 + s * 0.04, s * 0.46, s * 0.22, 5, s * 0.06);
  if (full) {
    p.Shape(Hex(0xffc629), Look{0.45, 0.25, 0.25, 0.8, 5});
  } else {
    p.Shape(Hex(0x5a5f7a), Look{0.1, 0.2, 0.3, 0.2, 5});
  }
}

void Lock(Painter& p) {
  cairo_new_path(p.cr);
  cairo_arc(p.cr, 48, 46, 24, kPi, 2 * kPi);
  cairo_line_to(p.cr, 72, 56);
  // The third argument keeps the path for the next stroke. Grey 12 px over ink 22 px leaves a 5 px
  // border on each side.
  p.Stroke(kInk, 22, true);
  p.Stroke(Hex(0xb9c3d3), 12);
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 24, 56);
  cairo_line_to(p.cr, 24, 46);
  p.Stroke(kInk, 22, true);
  p.Stroke(Hex(0xb9c3d3), 12);
  // The body starts at y 52 and is drawn after the shackle, hiding both of its lower ends at y 56.
  p.RoundRect(12, 52, 72, 54, 12);
  p.Shape(Hex(0xffc629), Look{0.4, 0.25, 0.2, 0.7});
  p.Circle(48, 74, 7);
  p.Fill(kInk);
  p.RoundRect(44, 76, 8, 16, 3);
  p.Fill(kInk);
}

void HelpHand(Painter& p, bool pressed) {
  // A white glove pointing up; pressed bends the finger and shows tap rings.
  cairo_t* cr = p.cr;
  const double fy = pressed ? 34 : 14;
  if (pressed) {
    for (int k = 0; k < 2; ++k) {
      // The rings are drawn before the hand is shifted, so they stay centred on y 34, with radii
      // 16 and 30, while the pressed hand moves down a further 14 px.
      cairo_new_path(cr);
      cairo_arc(cr, 70, fy, 16 + k * 14, kPi * 1.1, kPi * 1.9);
      p.Stroke(WithAlpha(kWhite, 0.9 - k * 0.3), 5);
    }
  }
  p.Save();
  p.Translate(0, pressed ? 14 : 0);
  // The height is 110 - fy, so the finger's base stays at y 110 and only the tip moves: 96 px long
  // when raised, 76 px when pressed. The palm is painted later and covers the base.
  p.RoundRect(60, fy, 22, 90 - fy + 20, 11);  // index finger
  p.Shape(kWhite, Look{0.1, 0.15, 0.2, 0.5});
  for (int k = 0; k < 3; ++k) {
    p.RoundRect(82 + k * 18 - (k == 2 ? 2 : 0), 74 + k * 4, 20, 44, 10);
    p.Shape(Hex(0xf4f6fb), Look{0.1, 0.15, 0.2, 0.3});
  }
  p.RoundPoly({{58, 96}, {34, 84}, {26, 96}, {52, 132}, {96, 150}, {134, 136}, {140, 104},
               {122, 92}, {62, 92}},
              14);
  p.Shape(kWhite, Look{0.1, 0.15, 0.2, 0.4});
  p.RoundRect(60, 140, 76, 26, 8);
  p.Shape(Hex(0x3d8bff));
  p.Restore();
}

void Bar(Painter& p, double w, double h, bool fill) { DrawBar(p, w, h, fill, Hex(0xff4a5a), 0.45); }

void MapSpot(Painter& p, int kind) {
  // 0 open, 1 locked, 2 current.
  if (kind == 2) {
    // The glow fades to nothing at radius 70, exactly the edge of the 140 px canvas, so no hard
    // rim shows.
    cairo_pattern_t* g = cairo_pattern_create_radial(70, 70, 30, 70, 70, 70);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
    p.Circle(70, 70, 70);
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    // The context holds its own reference to the pattern while it is the source, so this only
    // gives up the one from the create call. Without it the pattern would leak.
    cairo_pattern_destroy(g);
  }
  p.Ellipse(70, 82, 50, 40);
  p.Fill(WithAlpha(kInk, 0.25));
  // Any kind other than 1 or 2 gets the blue of an open spot.
  Color c = kind == 1 ? Hex(0x8a90a6) : (kind == 2 ? Hex(0xffb627) : Hex(0x3d9bff));
  p.Circle(70, 70, 46);
  p.Shape(Darker(c, 0.4), Look{0, 0, 0, 0});
  // The face sits 6 px above an equal, darker disc, which shows below it as the spot's thickness.
  p.Circle(70, 64, 46);
  p.Shape(c, Look{0.4, 0.2, 0.2, 0.7});
  p.Circle(70, 64, 36);
  p.Stroke(WithAlpha(kWhite, 0.8), 4);
  if (kind == 1) {
    p.Save();
    // At half size this puts the lock's point 48, 60, close to its visual middle, on the centre of
    // the face at 70, 64. Moving the lock's shapes means adjusting these numbers too.
    p.Translate(70 - 48 * 0.5, 64 - 60 * 0.5);
    p.Scale(0.5, 0.5);
    Lock(p);
    p.Restore();
  }
}

void MapMarker(Painter& p) {
  cairo_t* cr = p.cr;
  p.Ellipse(50, 124, 22, 6);
  p.Fill(WithAlpha(kInk, 0.3));
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 122);
  cairo_curve_to(cr, 40, 96, 8, 76, 8, 48);
  // The arc begins at 8, 48, where the left curve ends, and finishes at 92, 48, where the right
  // curve starts, so the outline has no stray joining lines.
  cairo_arc(cr, 50, 48, 42, kPi, 2 * kPi);
  cairo_curve_to(cr, 92, 76, 60, 96, 50, 122);
  cairo_close_path(cr);
  p.Shape(Hex(0xe8383d), Look{0.4, 0.2, 0.2, 0.7});
  p.Circle(50, 48, 22);
  p.Shape(kWhite, Look{0, 0.1, 0.1, 0, 3});
  p.RoundStar(50, 50, 14, 6.5, 5, 1.5);
  p.Shape(Hex(0xffc629), Look{0.3, 0.1, 0, 0.5, 2.5});
}

void ShopCard(Painter& p, double w, double h, bool selected) {
  if (selected) {
    // The light fades out at 0.6 of the height, 276 px for a 460 px card. The corners are about
    // 292 px from the centre and so stay clear.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 100, w / 2, h / 2, h * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.3, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0);
    cairo_rectangle(p.cr, 0, 0, w, h);
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
  }
  const double m = 14;
  p.RoundRect(m, m + 8, w - 2 * m, h - 2 * m - 8, 36);
  p.Fill(WithAlpha(kInk, 0.3));
  // Both shadow and card lose 8 px of height to make room for the shadow's 8 px drop. On a 460 px
  // canvas the card ends at y 438 and the shadow at 446, which keeps the 14 px margin.
  p.RoundRect(m, m, w - 2 * m, h - 2 * m - 8, 36);
  p.Shape(selected ? Hex(0xffd23f) : Hex(0x5a8fe0), Look{0.2, 0.2, 0, 0, 5, false});
  p.RoundRect(m + 14, m + 14, w - 2 * m - 28, h * 0.62, 24);
  p.FillVertical(Hex(0xdff2ff), Hex(0xa8d4ff));
  p.RoundRect(m + 14, m + 14, w - 2 * m - 28, h * 0.62, 24);
  p.Stroke(WithAlpha(kInk, 0.5), 3);
  // Light rays behind the item.
  cairo_save(p.cr);
  p.RoundRect(m + 14, m + 14, w - 2 * m - 28, h * 0.62, 24);
  cairo_clip(p.cr);
  for (int k = 0; k < 12; ++k) {
    // Twelve rays start 30 degrees apart and are each about 13 degrees wide, leaving gaps of some
    // 17. Their 400 px length goes well past the window's corners, about 208 px from its centre,
    // so the clip forms the ends.
    double a0 = k * kPi / 6, a1 = a0 + kPi / 14;
    double cx = w / 2, cy = m + 14 + h * 0.31;
    p.Poly({{cx, cy}, {cx + 400 * std::cos(a0), cy + 400 * std::sin(a0)},
            {cx + 400 * std::cos(a1), cy + 400 * std::sin(a1)}});
    p.Fill(WithAlpha(kWhite, 0.25));
  }
  cairo_restore(p.cr);
  if (selected) {
    // The badge touches the card's top and right edges: on a 360 px card its centre is 320, 40 and
    // its radius 26, reaching x 346 and y 14.
    p.Circle(w - m - 26, m + 26, 26);
    p.Shape(Hex(0x4fd14a), Look{0.3, 0.2, 0.1, 0.5, 4});
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, w - m - 38, m + 26);
    cairo_line_to(p.cr, w - m - 29, m + 36);
    cairo_line_to(p.cr, w - m - 13, m + 16);
    p.Stroke(kInk, 11, true);
    p.Stroke(kWhite, 6);
  }
}

void PriceTag(Painter& p) {
  p.RoundRect(4, 4, 212, 68, 34);
  p.Shape(Hex(0x4fb83a), Look{0.35, 0.2, 0.15, 0.6});
  p.Circle(40, 38, 24);
  p.Shape(Hex(0xffc629), Look{0.4, 0.2, 0.2, 0.7, 3});
  p.RoundStar(40, 40, 12, 5.5, 5, 1);
  p.Fill(Hex(0xfff0a0));
}

// Paints one card in layers from back to front: sky, far hills, near hill, the sea for world 2,
// then the castle. The world must be 1 to 3, because it picks from three-entry colour tables
// without a check. A fourth world needs an entry in every table as well as a longer loop in AddUi.
void WorldCard(Painter& p, int world) {
  const double w = 480, h = 600;
  const Color sky[] = {Hex(0x5ab8ff), Hex(0x62c0ff), Hex(0x7aa8f0)};
  const Color hill[] = {Hex(0x74d13e), Hex(0xf5c46a), Hex(0xf4f8ff)};
  const Color far[] = {Hex(0x9dc2ec), Hex(0xf2b48a), Hex(0xaec4ec)};
  const Color rim[] = {Hex(0x4fb83a), Hex(0xe8954a), Hex(0x5ab8ff)};
  const int i = world - 1;
  p.RoundRect(10, 18, w - 20, h - 28, 44);
  p.Fill(WithAlpha(kInk, 0.3));
  p.RoundRect(10, 10, w - 20, h - 28, 44);
  p.Shape(rim[i], Look{0.3, 0.2, 0, 0.3, 6, true});
  cairo_save(p.cr);
  p.RoundRect(30, 30, w - 60, h - 140, 30);
  // Keeping the path lets the same rectangle be filled as the sky. The clip then holds for the
  // whole scene, so hills and sea can simply run to the canvas edges.
  cairo_clip_preserve(p.cr);
  p.FillVertical(sky[i], Lighter(sky[i], 0.6));
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 0, 330);
  for (double x = 0; x <= w; x += 8) cairo_line_to(p.cr, x, 300 - 60 * std::sin(x / 70) - 30 * std::cos(x / 33));
  cairo_line_to(p.cr, w, h);
  cairo_line_to(p.cr, 0, h);
  cairo_close_path(p.cr);
  p.Shape(far[i], Look{0.1, 0.1, 0, 0, 3});
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 0, 400);
  for (double x = 0; x <= w; x += 8) cairo_line_to(p.cr, x, 390 - 24 * std::sin(x / 90 + 1));
  cairo_line_to(p.cr, w, h);
  cairo_line_to(p.cr, 0, h);
  cairo_close_path(p.cr);
  p.Shape(hill[i], Look{0.2, 0.2, 0, 0, 4});
  if (world == 2) {
    // The desert world runs down to the sea.
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, 0, 430);
    // The x * x / 900 term bends the shore downwards. At x 270 it adds 81 px, putting the water
    // line near y 519, below the window's end at 490, so the straight right side of the shape is
    // not seen.
    for (double x = 0; x <= 270; x += 6) cairo_line_to(p.cr, x, 436 + 5 * std::sin(x / 14) + x * x / 900);
    cairo_line_to(p.cr, 270, h);
    cairo_line_to(p.cr, 0, h);
    cairo_close_path(p.cr);
    p.Shape(Hex(0x2f9fe0), Look{0.35, 0.2, 0, 0.2, 3});
    DrawPalm(p, 150, 420, 0.9, true);
  }
  // A little castle on the hill; the last world's is the dark one.
  const Color wall = world == 3 ? Hex(0x6b6f8c) : Hex(0xc9ccd6);
  const Color roof = world == 3 ? Hex(0x7a3a9a) : Hex(0xe8383d);
  p.RoundRect(300, 300, 90, 90, 6);
  p.Shape(wall, Look{0.2, 0.2, 0.1, 0.2, 4});
  // The towers are centred on the two side walls of the keep, at x 300 and 390. Each is 28 px wide
  // under a 40 px roof whose peak is at x + 10.
  for (double x : {290.0, 380.0}) {
    p.RoundRect(x - 4, 262, 28, 128, 4);
    p.Shape(wall, Look{0.2, 0.2, 0.1, 0.2, 4});
    p.RoundPoly({{x - 10, 266}, {x + 10, 226}, {x + 30, 266}}, 4);
    p.Shape(roof, Look{0.2, 0.2, 0.1, 0.2, 4});
  }
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, 330, 390);
  cairo_line_to(p.cr, 330, 350);
  cairo_arc(p.cr, 345, 350, 15, kPi, 2 * kPi);
  cairo_line_to(p.cr, 360, 390);
  p.Shape(Hex(0x8a5a33), Look{0.1, 0.1, 0, 0, 3});
  // The clip ends before the frame is stroked, since half of the 5 px line lies outside the
  // window, and before the number, which is placed below it.
  cairo_restore(p.cr);
  p.RoundRect(30, 30, w - 60, h - 140, 30);
  p.Stroke(kInk, 5);
  // The world number, the same in every language.
  TextStyle t;
  t.sizePx = 96;
  t.weight = 900;
  t.fillTop = kWhite;
  t.fillBottom = Hex(0xffe8a0);
  t.outlinePx = 8;
  t.shadowDy = 6;
  DrawTextCentered(p, w / 2, h - 68, std::to_string(world), t);
}

// Paints the cloth inside a rounded clip, adds a sheen, then outlines it. Names are matched
// exactly, and any name without a branch falls through to the Spanish colours, so a new language
// needs its own branch as well as an entry in AddUi's list.
void Flag(Painter& p, const std::string& lang) {
  const double W = 152, H = 104, x0 = 4, y0 = 4;
  cairo_t* cr = p.cr;
  cairo_save(cr);
  p.RoundRect(x0, y0, W, H, 14);
  cairo_clip(cr);
  // Takes positions relative to the cloth and adds the 4 px margin. Code that draws without this
  // helper must add x0 and y0 itself or use canvas positions, as the small stars do.
  auto rect = [&](double x, double y, double w, double h, Color c) {
    cairo_rectangle(cr, x0 + x, y0 + y, w, h);
    p.Fill(c);
  };
  const Color red = Hex(0xe8303a), white = Hex(0xffffff);
  if (lang == "English") {
    rect(0, 0, W, H, Hex(0x23408e));
    cairo_set_line_width(cr, 22);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + W, y0 + H);
    cairo_move_to(cr, x0 + W, y0);
    cairo_line_to(cr, x0, y0 + H);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + W, y0 + H);
    cairo_move_to(cr, x0 + W, y0);
    cairo_line_to(cr, x0, y0 + H);
    cairo_set_source_rgb(cr, red.r, red.g, red.b);
    cairo_stroke(cr);
    // The upright cross must follow the diagonals in order to cover their crossing. Its 34 px
    // white under 20 px red leaves a 7 px white edge, the same as the 22 and 8 px diagonals.
    rect(W / 2 - 17, 0, 34, H, white);
    rect(0, H / 2 - 17, W, 34, white);
    rect(W / 2 - 10, 0, 20, H, red);
    rect(0, H / 2 - 10, W, 20, red);
  } else if (lang == "Arabic") {
    // The language button uses a plain pan-Arab tricolour with a hoist band.
    rect(0, 0, W, H / 3, Hex(0x2a9a4a));
    rect(0, H / 3, W, H / 3, white);
    // The last stripe is 1 px larger than its share so rounding cannot leave a gap at the edge.
    // The clip removes the excess. The other striped flags do the same.
    rect(0, 2 * H / 3, W, H / 3 + 1, Hex(0x222222));
    rect(0, 0, W * 0.26, H, red);
  } else if (lang == "Chinese") {
    rect(0, 0, W, H, Hex(0xde2910));
    p.Star(30, 30, 18, 7, 5);
    p.Fill(Hex(0xffde00));
    for (auto pt : {Pt{58, 12}, Pt{68, 24}, Pt{68, 40}, Pt{58, 52}}) {
      p.Star(pt.x, pt.y, 6, 2.4, 5, -60);
      p.Fill(Hex(0xffde00));
    }
  } else if (lang == "French") {
    rect(0, 0, W / 3, H, Hex(0x0055a4));
    rect(W / 3, 0, W / 3, H, white);
    rect(2 * W / 3, 0, W / 3 + 1, H, Hex(0xef4135));
  } else if (lang == "Dutch") {
    // Language value 4 shows German pictures, so its button shows the German colours.
    rect(0, 0, W, H / 3, Hex(0x1a1a1a));
    rect(0, H / 3, W, H / 3, Hex(0xdd0000));
    rect(0, 2 * H / 3, W, H / 3 + 1, Hex(0xffce00));
  } else if (lang == "Italian") {
    rect(0, 0, W / 3, H, Hex(0x009246));
    rect(W / 3, 0, W / 3, H, white);
    rect(2 * W / 3, 0, W / 3 + 1, H, Hex(0xce2b37));
  } else if (lang == "Japanese") {
    rect(0, 0, W, H, white);
    p.Circle(x0 + W / 2, y0 + H / 2, 30);
    p.Fill(Hex(0xbc002d));
  } else {  // Spanish
    rect(0, 0, W, H / 4, Hex(0xc60b1e));
    rect(0, H / 4, W, H / 2, Hex(0xffc400));
    rect(0, 3 * H / 4, W, H / 4 + 1, Hex(0xc60b1e));
  }
  // A soft wave of light across the cloth.
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x0 + W, 0);
  for (int k = 0; k <= 4; ++k) {
    // Dividing by 4.0 keeps the fraction; whole-number division would put the first four stops at
    // 0. The odd stops are the bright ones, giving two light bands centred 38 and 114 px from the
    // cloth's left edge.
    cairo_pattern_add_color_stop_rgba(g, k / 4.0, 1, 1, 1, k % 2 == 0 ? 0.0 : 0.18);
  }
  cairo_rectangle(cr, x0, y0, W, H);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  p.RoundRect(x0, y0, W, H, 14);
  p.Outline();
}

void Spinner(Painter& p) {
  for (int k = 0; k < 12; ++k) {
    // Subtracting a quarter turn puts the first dot at the top, and the rest follow clockwise.
    // From first to last the opacity grows from 0.25 to 1 and the radius from 5 to 9, so the ring
    // already suggests turning when still.
    double a = k * kPi / 6 - kPi / 2;
    double alpha = 0.25 + 0.75 * k / 11.0;
    p.Circle(64 + 46 * std::cos(a), 64 + 46 * std::sin(a), 5 + 4 * k / 11.0);
    p.Shape(WithAlpha(kWhite, alpha), Look{0, 0, 0, 0, 3});
  }
}

}  // namespace

// Lies outside the unnamed namespace, so other files can link to it. The fill covers its whole
// canvas while the background keeps a 3 px margin. With the sizes used below, 400 by 36 inside 420
// by 56, 10 px of background remain on every side when the two are centred.
void DrawBar(Painter& p, double w, double h, bool fill, Color fillColor, double shine) {
  if (fill) {
    p.RoundRect(0, 0, w, h, h / 2);
    p.Shape(fillColor, Look{0.5, 0.2, 0, 0.7, 0});
    p.RoundRect(h * 0.4, 4, w - h * 0.8, h * 0.3, h * 0.15);
    p.Fill(WithAlpha(kWhite, shine));
  } else {
    p.RoundRect(3, 3, w - 6, h - 6, (h - 6) / 2);
    p.Shape(Hex(0x2b2540), Look{0, 0.2, 0, 0, 5});
  }
}

// Registers every interface picture with the bakery as a name, a canvas and a function that paints
// it. The sizes given to a painting function repeat those of its canvas, so the two must be
// changed together. Slices mark borders that keep their shape when a picture is stretched, and
// have to contain the rounded corners. Pivots are fractions of the canvas, with y counted from the
// bottom.
void AddUi(Bakery& b) {
  const std::pair<const char*, uint32_t> colors[] = {
      {"green", 0x4fc43a}, {"blue", 0x3d9bff}, {"orange", 0xff9a2a}, {"red", 0xf0464a},
      {"grey", 0x9aa2b4}};
  for (const auto& [name, rgb] : colors) {
    Canvas c = Ui(360, 140);
    // The corners end 57 px in from the sides, 3 px margin plus radius 54, so they fit inside the
    // 70 px side slices.
    c.slice = {70, 30, 70, 40};
    for (bool down : {false, true}) {
      // Copied to a plain variable because a lambda cannot capture a structured binding in C++17.
      // Capturing by value also keeps the painter valid once the loop has moved on.
      const Color col = Hex(rgb);
      b.Add(std::string("ui/button_") + name + (down ? "_down" : "_up"), c,
            [col, down](Painter& p) { PillButton(p, 360, 140, col, down, 54); });
    }
  }
  for (bool down : {false, true}) {
    // The canvas is 12 px taller than wide to allow for the lip, which makes the face square at
    // 154 by 154.
    b.Add(std::string("ui/button_round") + (down ? "_down" : "_up"), Ui(160, 172),
          [down](Painter& p) { PillButton(p, 160, 172, Hex(0xffb627), down, 80); });
  }
  for (const auto& [name, fn] : Icons()) {
    // The table returned by Icons lives only as long as this loop, so the painter holds its own
    // copy of the drawing function.
    const GlyphFn glyph = fn;
    b.Add("ui/icon_" + name, Ui(96, 104), [glyph](Painter& p) { DrawGlyph(p, glyph); });
  }
  Canvas panel = Ui(256, 256);
  panel.slice = {64, 64, 64, 64};
  b.Add("ui/panel", panel, [](Painter& p) { Panel(p, 256, 256, Hex(0xfff4dc), Hex(0xffb84a)); });
  b.Add("ui/panel_dark", panel,
        [](Painter& p) { Panel(p, 256, 256, Hex(0x2b3566, 0.94), Hex(0x4a5aa8)); });
  // Behind the promotion artwork: a gold rim that sets it apart from the game's own panels.
  b.Add("ui/promo_frame", panel, [](Painter& p) { Panel(p, 256, 256, Hex(0x1d2447), Hex(0xffc83a)); });
  Canvas ribbon = Ui(960, 200);
  ribbon.slice = {150, 0, 150, 0};  // the tails stay, the band stretches
  b.Add("ui/banner_ribbon", ribbon, [](Painter& p) { Ribbon(p, 960, 200); });
  b.Add("ui/star_full", Ui(128, 128), [](Painter& p) { StarShape(p, 128, true); });
  b.Add("ui/star_empty", Ui(128, 128), [](Painter& p) { StarShape(p, 128, false); });
  b.Add("ui/lock", Ui(96, 112), Lock);
  Canvas hand = Ui(160, 190);
  // Both hand pictures share this pivot, so swapping them keeps the hand in place. The pressed
  // fingertip is drawn at y 48 instead of 14, and so appears 34 px lower.
  hand.pivotX = 70.0 / 160;  // the fingertip
  hand.pivotY = 1.0 - 14.0 / 190;
  b.Add("ui/help_hand", hand, [](Painter& p) { HelpHand(p, false); });
  b.Add("ui/help_hand_pressed", hand, [](Painter& p) { HelpHand(p, true); });
  b.Add("ui/healthbar_bg", Ui(420, 56), [](Painter& p) { Bar(p, 420, 56, false); });
  Canvas fill = Ui(400, 36);
  // With the pivot on the left edge, scaling the width moves only the right end.
  fill.pivotX = 0;
  b.Add("ui/healthbar_fill", fill, [](Painter& p) { Bar(p, 400, 36, true); });
  b.Add("ui/map_spot", Ui(140, 140), [](Painter& p) { MapSpot(p, 0); });
  b.Add("ui/map_spot_locked", Ui(140, 140), [](Painter& p) { MapSpot(p, 1); });
  b.Add("ui/map_spot_current", Ui(140, 140), [](Painter& p) { MapSpot(p, 2); });
  Canvas marker = Ui(100, 132);
  // The tip is drawn at y 122 on a 132 px canvas, 10 px above the bottom.
  marker.pivotY = 10.0 / 132;  // the pin's tip
  b.Add("ui/map_marker", marker, MapMarker);
  b.Add("ui/map_path_dot", Ui(28, 28), [](Painter& p) {
    p.Circle(14, 14, 9);
    p.Shape(kWhite, Look{0, 0.12, 0, 0, 3});
  });
  Canvas card = Ui(360, 460);
  card.slice = {60, 60, 60, 60};
  b.Add("ui/shop_card", card, [](Painter& p) { ShopCard(p, 360, 460, false); });
  b.Add("ui/shop_card_selected", card, [](Painter& p) { ShopCard(p, 360, 460, true); });
  b.Add("ui/price_tag", Ui(220, 80), PriceTag);
  for (int w = 1; w <= 3; ++w) {
    b.Add("ui/world_card_" + std::to_string(w), Ui(480, 600), [w](Painter& p) { WorldCard(p, w); });
  }
  for (const char* lang :
       {"English", "Arabic", "Chinese", "French", "Dutch", "Italian", "Japanese", "Spanish"}) {
    const std::string l = lang;
    b.Add("ui/flag_" + l, Ui(160, 112), [l](Painter& p) { Flag(p, l); });
  }
  Canvas outline = Ui(160, 160);
  outline.slice = {56, 56, 56, 56};
  b.Add("ui/select_outline", outline, [](Painter& p) { SelectOutline(p, 160, 160); });
  b.Add("ui/loading_spinner", Ui(128, 128), Spinner);
  b.Add("ui/white", Ui(8, 8), [](Painter& p) {
    // Covers the full canvas with opaque white, right up to the edges, with no margin or outline.
    cairo_set_source_rgb(p.cr, 1, 1, 1);
    cairo_paint(p.cr);
  });
}

}  // namespace artbake
