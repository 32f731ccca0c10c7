/*
 * Lays out, measures and paints outlined, shadowed text through Pango and cairo. MeasureText and
 * DrawText both go through MakeLayout, InkOf and Margin, so the box one reports matches the place
 * where the other paints. DrawTextCentered measures first, picks a scale, then hands DrawText the
 * top-left corner. A layout is built afresh for each call and released before it returns.
 */
#include "text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace artbake {

namespace {

PangoLayout* MakeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
  PangoContext* ctx = pango_cairo_create_context(cr);
  // Unhinted outlines keep the pictures identical whatever the host's font settings are.
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(ctx, fo);
  cairo_font_options_destroy(fo);
  if (!style.language.empty()) {
    pango_context_set_language(ctx, pango_language_from_string(style.language.c_str()));
  }
  PangoLayout* layout = pango_layout_new(ctx);
  // The layout holds its own reference to the context, so this one can go; the caller must unref
  // the returned layout.
  g_object_unref(ctx);

  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, style.family.c_str());
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(style.weight));
  // Absolute size is in device units, so sizePx means pixels and the font map's resolution plays
  // no part.
  pango_font_description_set_absolute_size(desc, style.sizePx * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  if (style.wrapPx > 0) {
    pango_layout_set_width(layout, static_cast<int>(style.wrapPx * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_line_spacing(layout, static_cast<float>(style.lineSpacing));
  pango_layout_set_text(layout, utf8.c_str(), -1);
  return layout;
}

struct Ink {
  double x, y, w, h;
};

Ink InkOf(PangoLayout* layout) {
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  // Use the logical height so short words keep a steady baseline across languages, but the
  // ink width so nothing is cut.
  double x = ink.x / double(PANGO_SCALE), w = ink.width / double(PANGO_SCALE);
  // Taking the outer edge of both boxes keeps accents or marks that rise above the logical line
  // inside the result.
  double y = std::min(ink.y, logical.y) / double(PANGO_SCALE);
  double bottom = std::max(ink.y + ink.height, logical.y + logical.height) / double(PANGO_SCALE);
  return {x, y, w, bottom - y};
}

double Margin(const TextStyle& s) { return s.outlinePx + 2; }

}  // namespace

TextSize MeasureText(const std::string& utf8, const TextStyle& style) {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surf);
  PangoLayout* layout = MakeLayout(cr, utf8, style);
  Ink ink = InkOf(layout);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
  double m = Margin(style);
  // An ink box 100 by 50 with outline 4 and shadow 3 has a margin of 6, giving 112 by 65. The
  // shadow adds height only, since it falls straight down.
  return {std::ceil(ink.w + 2 * m), std::ceil(ink.h + 2 * m + style.shadowDy)};
}

void DrawText(Painter& p, double x, double y, const std::string& utf8, const TextStyle& style,
              double scale) {
  cairo_t* cr = p.cr;
  PangoLayout* layout = MakeLayout(cr, utf8, style);
  Ink ink = InkOf(layout);
  const double m = Margin(style);

  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  // Puts the ink's corner at the margin: with ink.x = 3 and a margin of 6 the shift is 3, so the
  // ink starts at 6.
  cairo_translate(cr, m - ink.x, m - ink.y);
  cairo_new_path(cr);
  pango_cairo_update_layout(cr, layout);
  pango_cairo_layout_path(cr, layout);
  // Each stroke or fill below uses up the current path, so a copy is kept and appended again for
  // each pass.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  const double outlineUser = style.outlinePx * 2;  // half the stroke hides under the fill
  if (style.shadowDy > 0) {
    cairo_save(cr);
    cairo_translate(cr, 0, style.shadowDy);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, style.shadowAlpha);
    cairo_fill_preserve(cr);
    if (outlineUser > 0) {
      cairo_set_line_width(cr, outlineUser);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
  }
  if (outlineUser > 0) {
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, style.outline.r, style.outline.g, style.outline.b,
                          style.outline.a);
    cairo_set_line_width(cr, outlineUser);
    cairo_stroke(cr);
  }
  cairo_append_path(cr, path);
  double x0, y0, x1, y1;
  // The extents cover all lines of the text, so wrapped text shares one gradient from top to
  // bottom.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* pat = cairo_pattern_create_linear(0, y0, 0, y1);
  const Color& t = style.fillTop;
  const Color& b = style.fillBottom;
  cairo_pattern_add_color_stop_rgba(pat, 0, t.r, t.g, t.b, t.a);
  cairo_pattern_add_color_stop_rgba(pat, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, pat);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
  cairo_path_destroy(path);
  cairo_restore(cr);
  g_object_unref(layout);
}

void DrawTextCentered(Painter& p, double cx, double cy, const std::string& utf8,
                      const TextStyle& style, double maxW) {
  TextSize sz = MeasureText(utf8, style);
  // A box 300 wide with maxW 240 gets 0.8, which also shrinks the outline and shadow; text that
  // fits isn't enlarged.
  double scale = (maxW > 0 && sz.w > maxW) ? maxW / sz.w : 1.0;
  DrawText(p, cx - sz.w * scale / 2, cy - sz.h * scale / 2, utf8, style, scale);
}

}  // namespace artbake
