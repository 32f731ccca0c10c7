#pragma once
// Quads for pictures: simple, 9-sliced and tiled, from a rectangle in some
// local space (y up) through an affine map to pixels (y down). Shared by world
// renderers and UI graphics.
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

/// Texture coordinates of a quad: (u0, v0) at its top-left, (u1, v1) at its bottom-right.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  static UvRect Of(const Sprite& s) {
    UvRect r;
    s.Uv(r.u0, r.v0, r.u1, r.v1);
    return r;
  }
};

/// One quad covering `local`, textured with `uv`, mapped by `toPixel`.
void AddQuad(DrawList& dl, const Affine& toPixel, const Rect& local, const UvRect& uv, Color32 c);
/// A 9-slice of `sprite` over `local`; `border` holds left, bottom, right, top in local units.
void AddSliced(DrawList& dl, const Affine& toPixel, const Rect& local, const Sprite& sprite, const float border[4],
               Color32 c);
/// `sprite` repeated over `local` from its bottom-left, each copy `tile` local units big;
/// the last row and column are cut.
void AddTiled(DrawList& dl, const Affine& toPixel, const Rect& local, const Sprite& sprite, Vec2 tile, Color32 c);

/// The axis-aligned bounds of `r` after `m`.
Rect TransformBounds(const Affine& m, const Rect& r);

}  // namespace engine
