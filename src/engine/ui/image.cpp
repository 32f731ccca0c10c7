/*
 * Draws an Image into the canvas draw list as one quad, a 9-slice, tiles or a partly filled quad.
 * Emit picks the colour and the active sprite, leaves early when nothing would show, opens a batch
 * with Begin and then adds geometry for the image type. Sizes in sprite pixels are turned into
 * canvas units through the sprite's ppu.
 */
#include "engine/ui/image.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {
namespace {
/// Shrinks `r` to `aspect` (w / h), keeping its centre.
Rect Fit(const Rect& r, float aspect) {
  if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
  // Too wide for the aspect: a 200x100 rect at aspect 1 becomes 100x100, moved right by 50.
  // Otherwise the height shrinks the same way.
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}
}  // namespace

CD_REGISTER_COMPONENT(Image, "Image") {
  r.Base<Graphic>();
  r.Field("sprite", &Image::sprite);
  r.Field("imageType", &Image::type);  // "type" names the component in scene data
  r.Field("preserveAspect", &Image::preserveAspect);
  r.Field("fillMethod", &Image::fillMethod);
  r.Field("fillOrigin", &Image::fillOrigin);
  r.Field("fillAmount", &Image::fillAmount);
  r.Field("fillCenter", &Image::fillCenter);
  r.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

const Sprite* Image::activeSprite() const {
  if (const Sprite* o = overrideSprite_.get()) return o;
  return sprite.get();
}

void Image::SetNativeSize() {
  const Sprite* s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  // A 64 pixel wide sprite at ppu 50 gives k = 2 and a width of 128 units.
  float k = 100.0f / s->ppu;
  rt->SetSize({s->region.w * k, s->region.h * k});
}

void Image::Emit(const UiDrawContext& ctx, const Affine& m, const Color* effect) {
  // An effect colour replaces the graphic's own entirely, including the group alpha, so the caller
  // must have applied that already.
  Color c = effect ? *effect : DrawColor(ctx.alpha);
  if (c.a <= 0) return;
  Color32 c32 = Color32::From(c);
  const Sprite* s = activeSprite();
  Rect r = rect();
  if (r.w <= 0 || r.h <= 0) return;
  ctx.list.Begin(s ? s->texture.get() : nullptr, 0, 0, 0, ctx.clip);
  if (!s) {
    AddQuad(ctx.list, m, r, {}, c32);
    return;
  }
  UvRect uv = UvRect::Of(*s);
  float aspect = s->region.h > 0 ? static_cast<float>(s->region.w) / s->region.h : 1.0f;
  // Sprite pixels to canvas units: 1:1 at 100 pixels per unit.
  float k = 100.0f / s->ppu / std::max(0.01f, pixelsPerUnitMultiplier);
  switch (type) {
    case ImageType::kSimple:
      AddQuad(ctx.list, m, preserveAspect ? Fit(r, aspect) : r, uv, c32);
      break;
    case ImageType::kSliced: {
      if (!s->HasBorder()) {
        AddQuad(ctx.list, m, r, uv, c32);
        break;
      }
      // The order is left, bottom, right, top. A 10 pixel border at ppu 100 with a multiplier of 2
      // has k = 0.5 and draws 5 units wide.
      float b[4] = {s->borderLeft * k, s->borderBottom * k, s->borderRight * k, s->borderTop * k};
      AddSliced(ctx.list, m, r, *s, b, c32);
      break;
    }
    case ImageType::kTiled:
      AddTiled(ctx.list, m, r, *s, {s->region.w * k, s->region.h * k}, c32);
      break;
    case ImageType::kFilled: {
      Rect f = preserveAspect ? Fit(r, aspect) : r;
      float a = Clamp01(fillAmount);
      if (a <= 0) break;
      if (fillMethod == FillMethod::kHorizontal) {
        // The quad and its UVs are cut by the same share, so the sprite is cropped, not squeezed:
        // 0.25 of a 200 unit rect shows a quarter of the sprite 50 units wide.
        float w = f.w * a, du = (uv.u1 - uv.u0) * a;
        if (fillOrigin == 1) {
          f = {f.xMax() - w, f.y, w, f.h};
          uv.u0 = uv.u1 - du;
        } else {
          f.w = w;
          uv.u1 = uv.u0 + du;
        }
      } else {
        float h = f.h * a, dv = (uv.v1 - uv.v0) * a;
        // Canvas y runs up while v runs down the texture, so filling from the top keeps v0 and
        // filling from the bottom keeps v1.
        if (fillOrigin == 1) {
          f = {f.x, f.yMax() - h, f.w, h};
          uv.v1 = uv.v0 + dv;
        } else {
          f.h = h;
          uv.v0 = uv.v1 - dv;
        }
      }
      AddQuad(ctx.list, m, f, uv, c32);
      break;
    }
  }
}

}  // namespace engine
