/*
 * Turns rectangles in a y-up local space into textured quads on a draw list. The sliced and tiled
 * paths split the rectangle into cells, pair each with its part of the sprite's texture range and
 * pass it to AddQuad, which maps the corners to pixels. Nothing is kept between calls.
 */
#include "engine/render/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AddQuad(DrawList& dl, const Affine& toPixel, const Rect& local, const UvRect& uv, Color32 c) {
  Vec2 p[4] = {toPixel.Apply({local.x, local.y}), toPixel.Apply({local.xMax(), local.y}),
               toPixel.Apply({local.xMax(), local.yMax()}), toPixel.Apply({local.x, local.yMax()})};
  // Corners run bottom-left, bottom-right, top-right, top-left, so the first two take v1, the
  // bottom of the picture.
  Vec2 t[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
  dl.AddQuad(p, t, c);
}

void AddSliced(DrawList& dl, const Affine& toPixel, const Rect& local, const Sprite& sprite, const float border[4],
               Color32 c) {
  UvRect uv = UvRect::Of(sprite);
  float rw = static_cast<float>(std::max(1, sprite.region.w)), rh = static_cast<float>(std::max(1, sprite.region.h));
  // Borders shrink together when the rect is smaller than both of them.
  float bl = border[0], bb = border[1], br = border[2], bt = border[3];
  // Left 6 and right 2 in a width of 4 give k = 0.5, so they become 3 and 1 and the empty middle
  // column is skipped below.
  if (bl + br > local.w && bl + br > 0) {
    float k = local.w / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bb + bt > local.h && bb + bt > 0) {
    float k = local.h / (bb + bt);
    bb *= k;
    bt *= k;
  }
  float xs[4] = {local.x, local.x + bl, local.xMax() - br, local.xMax()};
  float ys[4] = {local.y, local.y + bb, local.yMax() - bt, local.yMax()};
  float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
  // Texture splits use the sprite's own borders over its region size, not `border`, so a shrunken
  // corner still shows its whole picture.
  float us[4] = {uv.u0, uv.u0 + du * (sprite.borderLeft / rw), uv.u1 - du * (sprite.borderRight / rw), uv.u1};
  // v grows downwards in the texture: the bottom edge is v1.
  float vs[4] = {uv.v1, uv.v1 - dv * (sprite.borderBottom / rh), uv.v0 + dv * (sprite.borderTop / rh), uv.v0};
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi) {
      if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0) continue;
      Rect cell{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]};
      AddQuad(dl, toPixel, cell, {us[xi], vs[yi + 1], us[xi + 1], vs[yi]}, c);
    }
}

void AddTiled(DrawList& dl, const Affine& toPixel, const Rect& local, const Sprite& sprite, Vec2 tile, Color32 c) {
  if (tile.x <= 1e-6f || tile.y <= 1e-6f || local.w <= 0 || local.h <= 0) return;
  UvRect uv = UvRect::Of(sprite);
  // Guard against absurd repeat counts (a tiny sprite stretched over a huge rect).
  int nx = static_cast<int>(std::ceil(local.w / tile.x - 1e-4f));
  // The 1e-4 stops rounding from adding a sliver: 3.00001 tiles make 3 rows, 3.2 make 4.
  int ny = static_cast<int>(std::ceil(local.h / tile.y - 1e-4f));
  if (static_cast<long long>(nx) * ny > 20000) {
    AddQuad(dl, toPixel, local, uv, c);
    return;
  }
  for (int iy = 0; iy < ny; ++iy) {
    float y0 = local.y + iy * tile.y;
    float h = std::min(tile.y, local.yMax() - y0);
    float fv = h / tile.y;
    for (int ix = 0; ix < nx; ++ix) {
      float x0 = local.x + ix * tile.x;
      float w = std::min(tile.x, local.xMax() - x0);
      float fu = w / tile.x;
      // A cut row keeps the bottom of the picture: with fv = 0.25, v covers only the quarter next
      // to v1.
      UvRect part{uv.u0, uv.v1 - (uv.v1 - uv.v0) * fv, uv.u0 + (uv.u1 - uv.u0) * fu, uv.v1};
      AddQuad(dl, toPixel, {x0, y0, w, h}, part, c);
    }
  }
}

Rect TransformBounds(const Affine& m, const Rect& r) {
  // All four corners count, since under a rotation any of them can be the extreme one.
  Rect b = EmptyBounds();
  Encapsulate(b, m.Apply({r.x, r.y}));
  Encapsulate(b, m.Apply({r.xMax(), r.y}));
  Encapsulate(b, m.Apply({r.xMax(), r.yMax()}));
  Encapsulate(b, m.Apply({r.x, r.yMax()}));
  return b;
}

}  // namespace engine
