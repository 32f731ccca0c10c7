/*
 * Colour arithmetic, an owned pixel surface, and a cairo painter that gives shapes a gradient
 * body, a lower-right shade, an upper-left shine and an ink outline. A drawing builds a path on
 * the shared context, then hands it to a painting call that normally uses it up; a path left
 * behind would join the next one. Line widths arrive in device pixels and are converted under the
 * transform in force when the stroke is made. OuterOutline works on finished pixels instead, so it
 * flushes before reading and marks the surface dirty after writing.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artbake {

namespace {
constexpr double kPi = 3.14159265358979323846;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

// Channels come out in 0..1 with straight, not premultiplied, alpha: 0xff8040 gives 1.0, 0.502 and
// 0.251.
Color Hex(uint32_t rgb, double a) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// t is not clamped here, so a value outside 0..1 extrapolates past a or b.
Color Mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color Lighter(Color c, double t) {
  Color w{1.0, 0.98, 0.92, c.a};
  return Mix(c, w, t);
}

Color Darker(Color c, double t) {
  // Shadows lean towards a cool purple rather than grey, which reads friendlier.
  Color d{c.r * 0.45, c.g * 0.35, c.b * 0.55 + 0.06, c.a};
  // Small amounts are boosted and the clamp stops at d: t = 0.22 blends 0.352 of the way, and from
  // t = 0.625 on the result is d itself.
  return Mix(c, d, Clamp01(t * 1.6));
}

Color WithAlpha(Color c, double a) {
  c.a = a;
  return c;
}

// ---------------------------------------------------------------------------------------------
Image::Image(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {
  // cairo reports a failed creation through the surface's status, not with a null pointer. The
  // member is already constructed when this throws, so its deleter still releases the error
  // surface.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                             " surface");
  }
}

// Takes over the caller's reference: the deleter will destroy it, so the caller must not.
Image::Image(cairo_surface_t* adopt) : surface(adopt) {}

int Image::Width() const { return cairo_image_surface_get_width(surface.get()); }
int Image::Height() const { return cairo_image_surface_get_height(surface.get()); }
int Image::Stride() const { return cairo_image_surface_get_stride(surface.get()); }
void Image::Flush() const { cairo_surface_flush(surface.get()); }
void Image::MarkDirty() const { cairo_surface_mark_dirty(surface.get()); }

// Stride counts bytes and may exceed 4 * width, so the offset is added to the byte pointer before
// the cast. y must lie in 0..Height() - 1.
uint32_t* Image::Row(int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface.get()) +
                                     static_cast<ptrdiff_t>(y) * Stride());
}

const uint32_t* Image::Row(int y) const {
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface.get()) +
                                           static_cast<ptrdiff_t>(y) * Stride());
}

// ---------------------------------------------------------------------------------------------
Painter::Painter(cairo_t* context) : cr(context) {
  // The context is borrowed: nothing here references or destroys it, so it must outlive the
  // painter.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// Sends a horizontal device vector back through the current transform and measures its length, so
// rotation does not matter. At a scale of 1.24, 2 px becomes 1.61 units.
double Painter::Px(double devicePixels) const {
  double dx = devicePixels, dy = 0;
  cairo_device_to_user_distance(cr, &dx, &dy);
  return std::hypot(dx, dy);
}

void Painter::Rotate(double deg) { cairo_rotate(cr, deg * kPi / 180.0); }

void Painter::RoundRect(double x, double y, double w, double h, double r) {
  // Capping r at half the shorter side keeps the corner arcs from overlapping; at the cap the
  // short ends become half circles.
  r = std::max(0.0, std::min({r, w / 2, h / 2}));
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Painter::Ellipse(double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  cairo_new_sub_path(cr);
  // A unit circle is stretched into the ellipse. The path survives the restore, while the uneven
  // scale does not, so a later stroke keeps an even width.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void Painter::Poly(const std::vector<Pt>& pts) {
  if (pts.empty()) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

void Painter::RoundPoly(const std::vector<Pt>& pts, double r) {
  const size_t n = pts.size();
  if (n < 3) return Poly(pts);
  auto along = [](Pt a, Pt b, double d) {
    double len = std::hypot(b.x - a.x, b.y - a.y);
    // Each cut stops at the middle of its edge, so the fillets from both ends can meet but not
    // cross: on an edge of 10, r = 8 cuts only 5. A zero-length edge gives t = 0 and avoids the
    // division.
    double t = len > 0 ? std::min(0.5, d / len) : 0;
    return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < n; ++i) {
    Pt prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    Pt a = along(cur, prev, r), b = along(cur, next, r);
    if (i == 0) {
      cairo_move_to(cr, a.x, a.y);
    } else {
      cairo_line_to(cr, a.x, a.y);
    }
    // A cubic with both handles at 55% towards the corner approximates a round fillet.
    Pt c1{a.x + (cur.x - a.x) * 0.55, a.y + (cur.y - a.y) * 0.55};
    Pt c2{b.x + (cur.x - b.x) * 0.55, b.y + (cur.y - b.y) * 0.55};
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
  }
  cairo_close_path(cr);
}

// Two half circles facing away from each other; cairo_arc adds the straight sides by joining each
// arc to the current point. Equal ends give a plain circle.
void Painter::Capsule(Pt a, Pt b, double radius) {
  double ang = std::atan2(b.y - a.y, b.x - a.x);
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x, b.y, radius, ang - kPi / 2, ang + kPi / 2);
  cairo_arc(cr, a.x, a.y, radius, ang + kPi / 2, ang + 3 * kPi / 2);
  cairo_close_path(cr);
}

void Painter::Star(double cx, double cy, double outer, double inner, int points, double rotDeg) {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate, so the step is half a point's angle: 36 degrees for five points.
    // y grows downwards, so the default -90 puts the first tip straight up.
    double a = rotDeg * kPi / 180.0 + i * kPi / points;
    double r = (i % 2 == 0) ? outer : inner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  Poly(pts);
}

void Painter::RoundStar(double cx, double cy, double outer, double inner, int points,
                        double round, double rotDeg) {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    double a = rotDeg * kPi / 180.0 + i * kPi / points;
    double r = (i % 2 == 0) ? outer : inner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  RoundPoly(pts, round);
}

void Painter::Heart(double cx, double cy, double s) {
  // s is the half width; the point sits at cy + 0.95 s.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + 0.95 * s);
  cairo_curve_to(cr, cx - 0.55 * s, cy + 0.55 * s, cx - 1.05 * s, cy + 0.15 * s, cx - 1.0 * s,
                 cy - 0.35 * s);
  cairo_curve_to(cr, cx - 0.95 * s, cy - 0.95 * s, cx - 0.2 * s, cy - 1.05 * s, cx,
                 cy - 0.5 * s);
  cairo_curve_to(cr, cx + 0.2 * s, cy - 1.05 * s, cx + 0.95 * s, cy - 0.95 * s, cx + 1.0 * s,
                 cy - 0.35 * s);
  cairo_curve_to(cr, cx + 1.05 * s, cy + 0.15 * s, cx + 0.55 * s, cy + 0.55 * s, cx,
                 cy + 0.95 * s);
  cairo_close_path(cr);
}

// ---------------------------------------------------------------------------------------------
void Painter::Shape(Color base, const Look& look) {
  // The path is copied because the first fill consumes it, while the clip, the shade, the shine
  // and the outline need it again.
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  const double w = x1 - x0, h = y1 - y0;
  // A shape without area paints nothing, but its path must still be dropped or it would leak into
  // the next shape.
  if (w <= 0 || h <= 0) {
    cairo_path_destroy(path);
    cairo_new_path(cr);
    return;
  }

  if (look.gradient) {
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, y0, 0, y1);
    Color top = Lighter(base, look.light), bottom = Darker(base, look.dark);
    cairo_pattern_add_color_stop_rgba(pat, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pat, 0.5, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(pat, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
  } else {
    cairo_set_source_rgba(cr, base.r, base.g, base.b, base.a);
    cairo_fill(cr);
  }

  // Shade and shine are offset in proportion to the shorter side: a 30 x 33 shape gives d = 4.2,
  // so its shade is cut by a copy moved 2.52 left and 4.2 up.
  const double d = std::min(w, h) * 0.14;
  if (look.shadow > 0 || look.gloss > 0) {
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    if (look.shadow > 0) {
      // The shape minus itself nudged up-left leaves a crescent on the shaded side.
      Color s = Darker(base, 0.55);
      // With the even-odd rule, this oversized rectangle plus the moved copy fills everything
      // outside the copy, and the clip keeps only the part within the shape.
      cairo_rectangle(cr, x0 - w, y0 - h, 3 * w, 3 * h);
      cairo_save(cr);
      cairo_translate(cr, -d * 0.6, -d);
      cairo_append_path(cr, path);
      cairo_restore(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_set_source_rgba(cr, s.r, s.g, s.b, look.shadow * base.a);
      cairo_fill(cr);
    }
    if (look.gloss > 0) {
      // Rim light on the lit side plus a small oval shine.
      cairo_rectangle(cr, x0 - w, y0 - h, 3 * w, 3 * h);
      cairo_save(cr);
      cairo_translate(cr, d * 0.35, d * 0.45);
      cairo_append_path(cr, path);
      cairo_restore(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_set_source_rgba(cr, 1, 1, 1, look.gloss * 0.45 * base.a);
      cairo_fill(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      Gloss(x0 + w * 0.3, y0 + h * 0.24, w * 0.16, h * 0.09, look.gloss * base.a);
    }
    cairo_restore(cr);
  }

  // The clip is gone by now, so the outer half of the line shows too. The ink's opacity has a
  // floor of 0.6, which keeps faint shapes readable.
  double ow = look.outline < 0 ? outlinePx : look.outline;
  if (ow > 0) {
    cairo_append_path(cr, path);
    Stroke(WithAlpha(kInk, kInk.a * std::max(base.a, 0.6)), ow);
  }
  cairo_path_destroy(path);
  cairo_new_path(cr);
}

void Painter::Fill(Color c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
  cairo_fill(cr);
}

void Painter::Stroke(Color c, double widthPx, bool keep) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
  cairo_set_line_width(cr, Px(widthPx));
  if (keep) {
    cairo_stroke_preserve(cr);
  } else {
    cairo_stroke(cr);
  }
}

void Painter::FillVerticalKeep(Color top, Color bottom) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* pat = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(pat, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(pat, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, pat);
  // The path stays for a following stroke. The context holds its own reference to the pattern, so
  // ours can be released at once.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pat);
}

void Painter::FillVertical(Color top, Color bottom) {
  FillVerticalKeep(top, bottom);
  cairo_new_path(cr);
}

void Painter::Gloss(double cx, double cy, double rx, double ry, double alpha) {
  cairo_pattern_t* pat = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(pat, 0.6, 1, 1, 1, alpha * 0.7);
  cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, 0);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The pattern is bound after the scaling, so the round fade stretches with the oval. The tiny
  // minimum matters because a zero scale would put the context into an error state.
  cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_set_source(cr, pat);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(pat);
}

void Painter::Eye(double cx, double cy, double r, double lookX, double lookY, Color iris) {
  Ellipse(cx, cy, r * 0.82, r);
  Shape(kWhite, Look{0, 0.12, 0.12, 0, outlinePx * 0.8, true});
  const double pr = r * 0.58;
  // A look of 1 moves the pupil by 0.35 r, and nothing clips it to the white. At 0.8 its side
  // reaches 0.28 + 0.493 = 0.773 r, inside the white's 0.82 r.
  double px = cx + lookX * r * 0.35, py = cy + lookY * r * 0.35;
  Ellipse(px, py, pr * 0.85, pr);
  Fill(iris);
  Circle(px + pr * 0.3, py - pr * 0.38, pr * 0.34);
  Fill(kWhite);
  Circle(px - pr * 0.3, py + pr * 0.38, pr * 0.14);
  Fill(WithAlpha(kWhite, 0.8));
}

void Painter::CrossEye(double cx, double cy, double r) {
  double k = r * 0.6;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - k, cy - k);
  cairo_line_to(cr, cx + k, cy + k);
  cairo_move_to(cr, cx + k, cy - k);
  cairo_line_to(cr, cx - k, cy + k);
  Stroke(kInk, outlinePx * 1.1);
}

void Painter::Smile(double cx, double cy, double w, double depth) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, cy);
  // depth is a fraction of w, and the curve sags by three quarters of w * depth: w = 12 and depth
  // = 0.35 give 3.15.
  cairo_curve_to(cr, cx - w / 4, cy + w * depth, cx + w / 4, cy + w * depth, cx + w / 2, cy);
  Stroke(kInk, outlinePx * 0.8);
}

void Painter::Blush(double cx, double cy, double r) {
  cairo_pattern_t* pat = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(pat, 0, 1.0, 0.45, 0.5, 0.55);
  cairo_pattern_add_color_stop_rgba(pat, 1, 1.0, 0.45, 0.5, 0);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_set_source(cr, pat);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
}

// ---------------------------------------------------------------------------------------------
void OuterOutline(Image& img, double radiusPx, Color c) {
  img.Flush();
  const int w = img.Width(), h = img.Height();
  std::vector<float> alpha(static_cast<size_t>(w) * h), grown(alpha.size(), 0.f);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = img.Row(y);
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = (row[x] >> 24) / 255.f;
  }
  struct Off {
    int dx, dy;
    float weight;
  };
  std::vector<Off> offs;
  // The disc has a one-pixel soft rim. For a radius of 2.2, R is 3: a neighbour 1 px away weighs
  // 1, one 2 px away 0.7, and one 3 px away drops out.
  const int R = static_cast<int>(std::ceil(radiusPx + 0.5));
  for (int dy = -R; dy <= R; ++dy) {
    for (int dx = -R; dx <= R; ++dx) {
      float wgt = static_cast<float>(Clamp01(radiusPx + 0.5 - std::hypot(dx, dy)));
      if (wgt > 0) offs.push_back({dx, dy, wgt});
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Each pixel takes the strongest weighted alpha around it. Neighbours beyond the border are
      // skipped, so the outline ends at the canvas edge.
      float m = 0;
      for (const Off& o : offs) {
        int sx = x + o.dx, sy = y + o.dy;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        float v = alpha[static_cast<size_t>(sy) * w + sx] * o.weight;
        if (v > m) {
          m = v;
          if (m >= 1.f) break;
        }
      }
      grown[static_cast<size_t>(y) * w + x] = m;
    }
  }
  for (int y = 0; y < h; ++y) {
    uint32_t* row = img.Row(y);
    for (int x = 0; x < w; ++x) {
      double ga = grown[static_cast<size_t>(y) * w + x] * c.a;
      uint32_t p = row[x];
      double sa = (p >> 24) / 255.0;
      // The ink goes behind the picture: opaque pixels get k = 0 and stay as they are, while
      // half-covered ones beside solid ones are filled up. Adding colour times k keeps the pixels
      // premultiplied.
      double k = ga * (1 - sa);
      auto chan = [&](int shift, double cc) {
        double v = ((p >> shift) & 0xff) + cc * 255.0 * k;
        // Without the cap at 255, a rounding excess would carry into the neighbouring channel.
        return static_cast<uint32_t>(std::lround(std::min(255.0, v)));
      };
      uint32_t a = static_cast<uint32_t>(std::lround(std::min(255.0, (sa + k) * 255.0)));
      row[x] = (a << 24) | (chan(16, c.r) << 16) | (chan(8, c.g) << 8) | chan(0, c.b);
    }
  }
  img.MarkDirty();
}

// ---------------------------------------------------------------------------------------------
uint32_t Rng::Next() {
  // xorshift32: tiny, fast and the same on every platform.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

}  // namespace artbake
