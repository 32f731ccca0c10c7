/*
 * Draws a texture, or the part of it chosen by uvRect, as a single quad over the rect. A dynamic
 * texture wins over the named sprite; with neither, the quad is drawn untextured.
 */
#include "engine/ui/raw_image.h"

#include "engine/object/registry.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace engine {

CD_REGISTER_COMPONENT(RawImage, "RawImage") {
  r.Base<Graphic>();
  r.Field("texture", &RawImage::texture);
  r.Field("uvRect", &RawImage::uvRect);
}

void RawImage::Emit(const UiDrawContext& ctx, const Affine& m, const Color* effect) {
  Color c = effect ? *effect : DrawColor(ctx.alpha);
  if (c.a <= 0) return;
  Rect r = rect();
  if (r.w <= 0 || r.h <= 0) return;
  Texture* tex = nullptr;
  UvRect base;
  if (dynamic_) {
    tex = dynamic_.get();
  } else if (const Sprite* s = texture.get()) {
    tex = s->texture.get();
    base = UvRect::Of(*s);
  }
  // uvRect counts from the bottom-left; texture rows count from the top.
  float du = base.u1 - base.u0, dv = base.v1 - base.v0;
  // The part is taken within the sprite's own UVs, with v flipped. For a base of 0..1, a uvRect of
  // {0, 0, 0.5, 0.5} gives v from 0.5 to 1, the lower left quarter.
  UvRect uv{base.u0 + du * uvRect.x, base.v1 - dv * (uvRect.y + uvRect.h), base.u0 + du * (uvRect.x + uvRect.w),
            base.v1 - dv * uvRect.y};
  ctx.list.Begin(tex, 0, 0, 0, ctx.clip);
  AddQuad(ctx.list, m, r, uv, Color32::From(c));
}

}  // namespace engine
