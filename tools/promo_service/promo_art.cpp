// promo_art: bakes the animated GIF artwork of every promoted app in the
// catalogue (one looping GIF each, in the app's orientation), drawn with Cairo.
//   promo_art --catalogue FILE --out DIR
#include "catalogue.h"

#include <CLI/CLI.hpp>
#include <cairo.h>
#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

// Channels run from 0 to 1, the range Cairo takes.
struct Rgb {
  double r, g, b;
};

// Reads "#rrggbb"; a string of another length or without the # gives black. "#4fb8ff" has red
// 0x4f, so r is 79 / 255, about 0.31.
Rgb Hex(const std::string& s) {
  unsigned v = 0;
  if (s.size() == 7 && s[0] == '#') std::sscanf(s.c_str() + 1, "%x", &v);
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// 16 frames of 7 hundredths each make a loop of 1.12 seconds.
constexpr int kFrames = 16;
constexpr int kDelayCs = 7;

// Adds the outline as four quarter circles, clockwise from the top right corner; Cairo joins them
// with the straight sides. The new sub-path keeps a line from being drawn from an earlier point. r
// may be at most half the shorter side, or the corners overlap. The caller fills.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Ten points, 36 degrees apart, alternate between the full radius and 0.45 of it. The quarter turn
// taken off puts the first tip straight up when turn is 0. Only the path is made here; the caller
// paints it.
void Star(cairo_t* cr, double cx, double cy, double r, double turn) {
  cairo_new_path(cr);
  for (int k = 0; k < 10; ++k) {
    double a = turn + k * M_PI / 5 - M_PI / 2, rr = k % 2 ? r * 0.45 : r;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// One frame: a sky, the app's moving motif, its name on a band and a "PLAY" badge.
void DrawFrame(cairo_t* cr, const promo::App& app, int w, int h, int frame) {
  // The last frame has t = 15/16, not 1, so the loop doesn't show its first position twice. Motion
  // that makes a whole number of turns while t goes from 0 to 1 joins up without a jump.
  const double t = static_cast<double>(frame) / kFrames;  // 0..1, loops
  // Missing keys fall back to these defaults. A key that holds something other than a string makes
  // value() throw, which main reports with exit code 2.
  const Rgb top = Hex(app.look.value("top", "#4fb8ff")), bottom = Hex(app.look.value("bottom", "#ffffff"));
  const Rgb accent = Hex(app.look.value("accent", "#ffb627"));
  const std::string motif = app.look.value("motif", "hop");
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);

  // Shapes are sized for a short side of 240 pixels. Both of Bake's formats have that short side,
  // so s is 1 there; another size would scale them along.
  const double s = std::min(w, h) / 240.0;
  const double ground = h * 0.72;
  if (motif == "hop") {
    cairo_set_source_rgb(cr, 0.31, 0.77, 0.23);
    cairo_rectangle(cr, 0, ground, w, h - ground);
    cairo_fill(cr);
    // The absolute sine gives two hops a loop, highest at t = 0.25 and 0.75. Taking off the
    // radius, 22 * s, lets the ball touch the ground with its lower edge when the sine is 0.
    double x = w * (0.2 + 0.6 * t), y = ground - 22 * s - std::abs(std::sin(t * 2 * M_PI)) * h * 0.3;
    cairo_set_source_rgb(cr, accent.r, accent.g, accent.b);
    cairo_arc(cr, x, y, 22 * s, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_arc(cr, x + 8 * s, y - 5 * s, 4 * s, 0, 2 * M_PI);
    cairo_fill(cr);
  } else if (motif == "rocket") {
    for (int k = 0; k < 14; ++k) {
      // Over a loop t * w adds exactly one width, which fmod removes again, so the stars end where
      // they began. Drawing at w - sx makes them drift left, and the rocket seems to fly right.
      double sx = std::fmod(k * 67.0 + t * w * 1.0, w), sy = std::fmod(k * 41.0, h * 0.7);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_arc(cr, w - sx, sy, 1.8 * s, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    // One sway sideways and two small bobs a loop; both are back at their start when t wraps.
    double x = w * 0.5 + std::sin(t * 2 * M_PI) * w * 0.15, y = h * 0.42 + std::cos(t * 4 * M_PI) * 6 * s;
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
    cairo_move_to(cr, x - 40 * s, y - 8 * s);
    // The flame's tip flickers four times a loop. At four frames a flicker its distance from x
    // goes 60, 74, 60, 46, in units of s.
    cairo_line_to(cr, x - (60 + 14 * std::sin(t * 8 * M_PI)) * s, y);
    cairo_line_to(cr, x - 40 * s, y + 8 * s);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.95, 0.95, 1);
    RoundRect(cr, x - 40 * s, y - 14 * s, 70 * s, 28 * s, 12 * s);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, accent.r, accent.g, accent.b);
    cairo_move_to(cr, x + 30 * s, y - 14 * s);
    cairo_line_to(cr, x + 50 * s, y);
    cairo_line_to(cr, x + 30 * s, y + 14 * s);
    cairo_fill(cr);
  } else if (motif == "snow") {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 0, h * 0.55);
    cairo_line_to(cr, w, h * 0.85);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_fill(cr);
    for (int k = 0; k < 18; ++k) {
      // The flakes fall one full height a loop, so fmod brings them back to their first row.
      double fx = std::fmod(k * 53.0, w), fy = std::fmod(k * 37.0 + t * h, h);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
      cairo_arc(cr, fx, fy, 2.5 * s, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    double x = w * (0.15 + 0.7 * t), y = h * 0.55 + (h * 0.3) * t * (x / w) - 18 * s;
    cairo_set_source_rgb(cr, accent.r, accent.g, accent.b);
    RoundRect(cr, x - 18 * s, y - 10 * s, 36 * s, 20 * s, 8 * s);
    cairo_fill(cr);
  } else {  // gems
    // Any motif not named above ends up here: five stars a fifth of a turn apart on an ellipse.
    // The angle also drives their own spin and their size, which swings between 10 and 18 units.
    for (int k = 0; k < 5; ++k) {
      double a = t * 2 * M_PI + k * 2 * M_PI / 5;
      double gx = w / 2.0 + std::cos(a) * w * 0.3, gy = h * 0.4 + std::sin(a) * h * 0.16;
      Star(cr, gx, gy, (14 + 4 * std::sin(a * 2)) * s, a);
      cairo_set_source_rgb(cr, accent.r, accent.g, accent.b);
      // Keeps the path, since the white outline below strokes the same star.
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_set_line_width(cr, 2 * s);
      cairo_stroke(cr);
    }
  }

  // The name on a dark band, and a pulsing badge.
  cairo_set_source_rgba(cr, 0.07, 0.09, 0.2, 0.82);
  cairo_rectangle(cr, 0, h * 0.78, w, h * 0.22);
  cairo_fill(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double size = h * 0.1;
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, app.name.c_str(), &e);
  // A name wider than nine tenths of the picture is shrunk in proportion: at w = 360 the limit is
  // 324, so a name 400 wide goes from size 24 to 19.44. It is measured again because the centring
  // below needs the new extents.
  if (e.width > w * 0.9) {
    size *= w * 0.9 / e.width;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, app.name.c_str(), &e);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, (w - e.width) / 2 - e.x_bearing, h * 0.89 - e.y_bearing / 2 - e.height / 2);
  cairo_show_text(cr, app.name.c_str());
  double pulse = 1 + 0.08 * std::sin(t * 2 * M_PI);
  // The pulse runs from 0.92 to 1.08. bx is worked out from the pulsing width, so the badge's
  // right edge stays 8 units from the border and it grows to the left and downwards.
  double bw = 64 * s * pulse, bh = 26 * s * pulse, bx = w - bw - 8 * s, by = 8 * s;
  cairo_set_source_rgb(cr, 0.31, 0.77, 0.23);
  RoundRect(cr, bx, by, bw, bh, bh / 2);
  cairo_fill(cr);
  cairo_set_font_size(cr, 15 * s * pulse);
  cairo_text_extents(cr, "PLAY", &e);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The bearings are the offset from the pen to the ink; taking them off centres the visible
  // letters rather than the pen position.
  cairo_move_to(cr, bx + (bw - e.width) / 2 - e.x_bearing, by + (bh - e.height) / 2 - e.y_bearing);
  cairo_show_text(cr, "PLAY");
}

// The picture's own palette: its 256 most used colours at 5 bits a channel.
// No dithering: the game scales the artwork down, and a dither pattern would
// beat against the screen's pixels.
struct Palette {
  // Holds exactly 256 entries once constructed, which Index and the GIF colour map both rely on.
  std::vector<GifColorType> colors;
  std::vector<int> lookup = std::vector<int>(1 << 15, -1);  // 15-bit colour -> palette index

  // Takes the top five bits of red, green and blue and ignores the top byte. 0x4fb8ff gives 9, 23
  // and 31, so the key is 9 * 1024 + 23 * 32 + 31 = 9983.
  static int Key(uint32_t v) { return static_cast<int>(((v >> 19) & 31) << 10 | ((v >> 11) & 31) << 5 | ((v >> 3) & 31)); }

  // Counts over all frames together, so one palette serves the whole animation and a colour keeps
  // its index from frame to frame.
  explicit Palette(const std::vector<std::vector<uint32_t>>& frames) {
    std::vector<long> count(1 << 15, 0);
    for (const auto& f : frames)
      for (uint32_t v : f) ++count[static_cast<size_t>(Key(v))];
    std::vector<int> keys;
    for (int k = 0; k < (1 << 15); ++k)
      if (count[static_cast<size_t>(k)]) keys.push_back(k);
    std::sort(keys.begin(), keys.end(), [&](int x, int y) { return count[static_cast<size_t>(x)] > count[static_cast<size_t>(y)]; });
    if (keys.size() > 256) keys.resize(256);
    // Each key is turned back into the middle of its range: a red of 9 covers 72 to 79 and becomes
    // 76. Unused places are then filled with black.
    for (int k : keys)
      colors.push_back({static_cast<GifByteType>((k >> 10) << 3 | 4), static_cast<GifByteType>(((k >> 5) & 31) << 3 | 4),
                        static_cast<GifByteType>((k & 31) << 3 | 4)});
    while (colors.size() < 256) colors.push_back({0, 0, 0});
  }
  // Finds the nearest palette entry by squared distance and remembers it for the key, so the
  // 256-step search runs once per 15-bit colour. The first pixel with that key decides for later
  // ones; on a tie the lower index wins.
  GifByteType Index(uint32_t v) {
    int& slot = lookup[static_cast<size_t>(Key(v))];
    if (slot < 0) {
      const int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
      long best = -1;
      for (int i = 0; i < 256; ++i) {
        const auto& c = colors[static_cast<size_t>(i)];
        long d = (c.Red - r) * (c.Red - r) + (c.Green - g) * (c.Green - g) + (c.Blue - b) * (c.Blue - b);
        if (best < 0 || d < best) best = d, slot = i;
      }
    }
    return static_cast<GifByteType>(slot);
  }
};

// Draws all frames before it writes any, because the palette needs their colours first. Returns
// false when the file can't be opened or written.
bool Bake(const promo::App& app, const std::string& path) {
  const int w = app.portrait ? 240 : 360, h = app.portrait ? 360 : 240;
  int err = 0;
  // The false lets an existing file be overwritten.
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
  if (!gif) return false;
  gif->SWidth = w;
  gif->SHeight = h;
  gif->SColorResolution = 8;
  gif->SBackGroundColor = 0;
  // Loops forever (the NETSCAPE2.0 extension), each frame kDelayCs hundredths.
  const GifByteType loop[] = {1, 0, 0};
  GifAddExtensionBlock(&gif->ExtensionBlockCount, &gif->ExtensionBlocks, APPLICATION_EXT_FUNC_CODE, 11,
                       const_cast<GifByteType*>(reinterpret_cast<const GifByteType*>("NETSCAPE2.0")));
  // The data is the sub-block's id, 1, then a 16-bit repeat count, low byte first; a count of 0
  // means without end. It has to follow the application block it continues.
  GifAddExtensionBlock(&gif->ExtensionBlockCount, &gif->ExtensionBlocks, CONTINUE_EXT_FUNC_CODE, 3,
                       const_cast<GifByteType*>(loop));
  // One surface serves all frames; DrawFrame starts by painting the sky over the whole of it, so
  // nothing of the frame before remains.
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  std::vector<std::vector<uint32_t>> frames;
  for (int f = 0; f < kFrames; ++f) {
    cairo_t* cr = cairo_create(surf);
    DrawFrame(cr, app, w, h, f);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surf);
    const unsigned char* px = cairo_image_surface_get_data(surf);
    // A row in memory may be longer than w * 4 bytes, so rows are found by the stride and packed
    // tightly here.
    const int stride = cairo_image_surface_get_stride(surf);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = *reinterpret_cast<const uint32_t*>(px + y * stride + x * 4);
    frames.push_back(std::move(pixels));
  }
  Palette palette(frames);
  // giflib accepts only a power of two as the colour count, one reason the palette is padded to
  // 256.
  gif->SColorMap = GifMakeMapObject(256, palette.colors.data());
  for (int f = 0; f < kFrames; ++f) {
    // Appends an empty image to the file's list, so its index is f, which the call that attaches
    // the delay depends on.
    SavedImage* img = GifMakeSavedImage(gif, nullptr);
    img->ImageDesc = {0, 0, w, h, false, nullptr};
    img->RasterBits = static_cast<GifByteType*>(malloc(static_cast<size_t>(w) * static_cast<size_t>(h)));
    for (int i = 0; i < w * h; ++i) img->RasterBits[i] = palette.Index(frames[static_cast<size_t>(f)][static_cast<size_t>(i)]);
    // No disposal is needed, since each frame covers the whole picture.
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, kDelayCs, NO_TRANSPARENT_COLOR};
    EGifGCBToSavedExtension(&gcb, gif, f);
  }
  cairo_surface_destroy(surf);
  bool ok = EGifSpew(gif) == GIF_OK;  // writes and closes
  return ok;
}

}  // namespace

// Exit code 1 means a picture could not be written, 2 that the catalogue or its artwork settings
// were refused. The first failure ends the run, and pictures already baked stay.
int main(int argc, char** argv) {
  CLI::App cli{"Bakes the promotion artwork"};
  std::string catalogue, out, stamp;
  cli.add_option("--catalogue", catalogue)->required()->check(CLI::ExistingFile);
  cli.add_option("--out", out)->required()->check(CLI::ExistingDirectory);
  cli.add_option("--stamp", stamp);
  CLI11_PARSE(cli, argc, argv);
  try {
    promo::Catalogue c = promo::Catalogue::Load(catalogue);
    for (const promo::App& a : c.apps)
      if (!Bake(a, out + "/" + a.art)) {
        std::cerr << "promo_art: cannot write " << out << "/" << a.art << "\n";
        return 1;
      }
    // Comes after the last picture, so a run that fails midway leaves the stamp untouched.
    if (!stamp.empty()) std::ofstream(stamp) << c.apps.size() << " pictures\n";
  } catch (const std::exception& e) {
    std::cerr << "promo_art: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
