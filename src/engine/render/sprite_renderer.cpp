/*
 * Places a sprite around its pivot and turns it into geometry for a draw list. LocalRect supplies
 * the rectangle for both bounds and Draw, and drawMode decides whether it becomes one quad, a
 * sliced frame or repeated tiles.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"

namespace engine {

CD_REGISTER_COMPONENT(SpriteRenderer, "SpriteRenderer") {
  r.Base<Renderer>();
  r.Field("sprite", &SpriteRenderer::sprite);
  r.Field("color", &SpriteRenderer::color);
  r.Field("flipX", &SpriteRenderer::flipX);
  r.Field("flipY", &SpriteRenderer::flipY);
  r.Field("drawMode", &SpriteRenderer::drawMode);
  r.Field("size", &SpriteRenderer::size);
}

Rect SpriteRenderer::LocalRect() const {
  const Sprite* s = sprite.get();
  if (!s) return {};
  Vec2 sz = drawMode == SpriteDrawMode::kSimple ? s->worldSize() : size;
  // The pivot is a fraction of the size and lands on the local origin: pivot (0.5, 0) with size 2
  // x 3 gives {-1, 0, 2, 3}.
  return {-s->pivot.x * sz.x, -s->pivot.y * sz.y, sz.x, sz.y};
}

Rect SpriteRenderer::bounds() const {
  if (!sprite) return EmptyBounds();  // nothing drawn: never visible
  return TransformBounds(object().WorldMatrix(), LocalRect());
}

void SpriteRenderer::Draw(DrawList& list, const CameraView& view) {
  const Sprite* s = sprite.get();
  if (!s || color.a <= 0) return;
  Affine m = view.worldToPixel * object().WorldMatrix();
  // Multiplied on the right, the flip acts before the object's own transform and mirrors about the
  // pivot.
  if (flipX || flipY) m = m * Affine::TRS({}, 0, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  BeginItem(list, s->texture.get());
  Color32 c = Color32::From(color);
  Rect local = LocalRect();
  switch (drawMode) {
    case SpriteDrawMode::kSimple:
      AddQuad(list, m, local, UvRect::Of(*s), c);
      break;
    case SpriteDrawMode::kSliced: {
      // Dividing by ppu brings the borders into the units of the local rectangle.
      float b[4] = {s->borderLeft / s->ppu, s->borderBottom / s->ppu, s->borderRight / s->ppu, s->borderTop / s->ppu};
      AddSliced(list, m, local, *s, b, c);
      break;
    }
    case SpriteDrawMode::kTiled:
      AddTiled(list, m, local, *s, s->worldSize(), c);
      break;
  }
}

}  // namespace engine
