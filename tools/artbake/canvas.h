#pragma once
// The house style: every picture is built from these helpers so that outlines, shading and
// highlights match across characters, props and UI.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace artbake {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

Color Hex(uint32_t rgb, double a = 1.0);
Color Mix(Color a, Color b, double t);
Color Lighter(Color c, double t);  // towards white
Color Darker(Color c, double t);   // towards a deep, slightly purple shadow
Color WithAlpha(Color c, double a);

// Dark, slightly warm ink used for every outline.
inline const Color kInk{0.16, 0.10, 0.18, 1.0};
inline const Color kWhite{1, 1, 1, 1};

struct Pt {
  double x = 0, y = 0;
};

// An owned ARGB32 cairo surface.
class Image {
 public:
  Image() = default;
  Image(int w, int h);
  explicit Image(cairo_surface_t* adopt);
  Image(Image&&) noexcept = default;
  Image& operator=(Image&&) noexcept = default;

  int Width() const;
  int Height() const;
  int Stride() const;
  uint32_t* Row(int y);  // premultiplied ARGB, after Flush()
  const uint32_t* Row(int y) const;
  cairo_surface_t* Surface() const { return surface.get(); }
  void Flush() const;
  void MarkDirty() const;
  bool Empty() const { return !surface; }

 private:
  struct Deleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  std::unique_ptr<cairo_surface_t, Deleter> surface;
};

// Shading options for Painter::Shape.
struct Look {
  double light = 0.28;    // how much lighter the top of the gradient is
  double dark = 0.22;     // how much darker the bottom is
  double shadow = 0.22;   // strength of the bottom-right inner shadow
  double gloss = 0.45;    // strength of the top-left highlight (0 = none)
  double outline = -1;    // outline width in device pixels; <0 = painter default, 0 = none
  bool gradient = true;
};

// Wraps a cairo context with path builders and style painters. Coordinates are user space;
// outline widths are given in device pixels so a scaled drawing keeps the house line weight.
class Painter {
 public:
  explicit Painter(cairo_t* context);

  cairo_t* cr;
  double outlinePx = 3.0;  // default outline width in device pixels

  double Px(double devicePixels) const;  // device pixels -> user distance

  // Path builders: each starts a new sub-path on the current path.
  void RoundRect(double x, double y, double w, double h, double r);
  void Ellipse(double cx, double cy, double rx, double ry);
  void Circle(double cx, double cy, double r) { Ellipse(cx, cy, r, r); }
  void Poly(const std::vector<Pt>& pts);
  void RoundPoly(const std::vector<Pt>& pts, double r);
  void Capsule(Pt a, Pt b, double radius);
  void Star(double cx, double cy, double outer, double inner, int points, double rotDeg = -90);
  void RoundStar(double cx, double cy, double outer, double inner, int points, double round,
                 double rotDeg = -90);
  void Heart(double cx, double cy, double size);
  void Clear() { cairo_new_path(cr); }

  // Painters: consume the current path.
  void Shape(Color base, const Look& look = {});
  void Fill(Color c);
  void Stroke(Color c, double widthPx, bool keep = false);
  void Outline(double widthPx = -1) { Stroke(kInk, widthPx < 0 ? outlinePx : widthPx); }
  void FillVertical(Color top, Color bottom);
  void FillVerticalKeep(Color top, Color bottom);

  // Face parts.
  void Eye(double cx, double cy, double r, double lookX = 0.3, double lookY = 0.1,
           Color iris = Hex(0x2a1f3d));
  void CrossEye(double cx, double cy, double r);
  void Smile(double cx, double cy, double w, double depth = 0.5);
  void Blush(double cx, double cy, double r);
  // A soft white oval highlight (callers clip it to the shape it shines on).
  void Gloss(double cx, double cy, double rx, double ry, double alpha = 0.5);

  void Save() { cairo_save(cr); }
  void Restore() { cairo_restore(cr); }
  void Translate(double x, double y) { cairo_translate(cr, x, y); }
  void Scale(double sx, double sy) { cairo_scale(cr, sx, sy); }
  void Rotate(double deg);
};

// Adds a uniform dark outline around everything opaque in the image (a sticker silhouette).
void OuterOutline(Image& img, double radiusPx, Color c = kInk);

// Deterministic pseudo random numbers for scattering decorations.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  uint32_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)

 private:
  uint32_t state;
};

}  // namespace artbake
