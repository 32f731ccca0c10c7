/*
 * Draws a label as one textured quad. Emit calls Rebuild, which compares the current settings with
 * those of the last picture and rasterises again when a compared value differs. Pixel sizes are
 * canvas units times density, and Emit divides by the same density_ to get back. The colour is
 * applied when drawing, so shadows reuse the picture.
 */
#include "engine/ui/text.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

CD_REGISTER_COMPONENT(Text, "Text") {
  r.Base<Graphic>();
  r.Field("text", &Text::text);
  r.Field("fontSize", &Text::fontSize);
  r.Field("bold", &Text::bold);
  r.Field("alignment", &Text::alignment);
  r.Field("horizontalOverflow", &Text::horizontalOverflow);
  r.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
  r.Field("resizeTextMinSize", &Text::resizeTextMinSize);
  r.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
  r.Field("font", &Text::font);
  r.Field("outline", &Text::outline);
  r.Field("outlineColor", &Text::outlineColor);
  r.Field("gradientBottom", &Text::gradientBottom);
  r.Method("SetText", &Text::SetText);
}

TextStyle Text::Look(float density) const {
  TextStyle st;
  st.title = font == TextFont::kTitle;
  // A thin outline does not round away: 0.3 units at density 1 rounds to 0 and is raised to 1
  // pixel.
  st.outlinePx = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * density))) : 0;
  st.outline = Color32::From(outlineColor);
  st.fillBottom = Color32::From(gradientBottom);
  return st;
}

// Finds the best-fit size in canvas units by measuring trial sizes against a box in pixels. The
// largest size is tried first, so text with room to spare costs one measurement.
int Text::FitSize(float density, float boxW, float boxH) const {
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
  TextStyle st = Look(density);
  st.bold = bold;
  st.align = HorizontalOf(alignment);
  st.wrapWidth = horizontalOverflow == HorizontalWrapMode::kWrap ? static_cast<int>(boxW) : 0;
  auto fits = [&](int size) {
    st.pixelSize = std::max(1, static_cast<int>(std::lround(size * density)));
    int w = 0, h = 0;
    TextRaster::Measure(text, st, w, h);
    return w <= boxW + 1 && h <= boxH + 1;
  };
  if (fits(hi)) return hi;
  // Largest size that fits; the smallest when none does.
  while (lo < hi) {
    // Rounds up so the range always shrinks: with 10 and 11 left, mid is 11, while rounding down
    // would give 10 and loop forever once 10 fits.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

void Text::Rebuild(float density) {
  // Steps of an eighth let small scale changes reuse the picture: 1.3 becomes 1.25. A density that
  // rounds to 0 becomes 0.01, which keeps divisions by density_ finite.
  density = std::max(0.01f, std::round(density * 8.0f) / 8.0f);
  Rect r = rect();
  int wrap = horizontalOverflow == HorizontalWrapMode::kWrap ? std::max(1, static_cast<int>(r.w * density)) : 0;
  int align = HorizontalOf(alignment);
  bool fit = resizeTextForBestFit;
  // Without best fit the box is a constant, so a change of the rect's height alone does not remake
  // the picture.
  Vec2 box = fit ? Vec2{r.w, r.h} : Vec2{-1, -1};
  TextStyle look = Look(density);
  bool sameLook = look.title == madeLook_.title && look.outlinePx == madeLook_.outlinePx &&
                  look.outline == madeLook_.outline && look.fillBottom == madeLook_.fillBottom;
  if (texture_ && madeText_ == text && madeRequest_ == fontSize && madeBold_ == bold && madeAlign_ == align &&
      madeWrap_ == wrap && density_ == density && madeFit_ == fit && madeBox_ == box && sameLook)
    return;
  int size = fit ? FitSize(density, r.w * density, r.h * density) : fontSize;
  // Created once and refilled on later rebuilds, so holders of texture() keep the label's current
  // picture.
  if (!texture_) texture_ = Texture::Create(1, 1);
  TextStyle st = look;
  st.pixelSize = std::max(1, static_cast<int>(std::lround(size * density)));
  st.bold = bold;
  st.align = align;
  st.wrapWidth = wrap;
  TextRaster::RenderInto(*texture_, text, st, pixelW_, pixelH_);
  madeText_ = text;
  madeRequest_ = fontSize;
  madeSize_ = size;
  madeBold_ = bold;
  madeAlign_ = align;
  madeWrap_ = wrap;
  madeFit_ = fit;
  madeBox_ = box;
  madeLook_ = look;
  density_ = density;
}

void Text::Emit(const UiDrawContext& ctx, const Affine& m, const Color* effect) {
  Color c = effect ? *effect : DrawColor(ctx.alpha);
  if (c.a <= 0 || text.empty()) return;
  Rebuild(ctx.density);
  if (pixelW_ <= 0 || pixelH_ <= 0) return;
  Rect r = rect();
  float w = pixelW_ / density_, h = pixelH_ / density_;
  int hx = HorizontalOf(alignment), vy = VerticalOf(alignment);
  float x = hx == 0 ? r.x : hx == 1 ? r.x + (r.w - w) * 0.5f : r.xMax() - w;
  float y = vy == 0 ? r.yMax() - h : vy == 1 ? r.y + (r.h - h) * 0.5f : r.y;
  // Whole pixels keep glyphs crisp on an unrotated overlay.
  if (m.b == 0 && m.c == 0) {
    // Snaps the top-left corner, then turns the pixel shift back into local units: a corner at
    // 10.3 with m.a 1.25 moves x by -0.3 / 1.25 = -0.24.
    Vec2 p = m.Apply({x, y + h});
    Vec2 snapped{std::round(p.x), std::round(p.y)};
    x += (snapped.x - p.x) / m.a;
    y += (snapped.y - p.y) / m.d;
  }
  ctx.list.Begin(texture_.get(), 0, 0, 0, ctx.clip);
  AddQuad(ctx.list, m, {x, y, w, h}, {}, Color32::From(c));
}

}  // namespace engine
