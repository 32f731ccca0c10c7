/*
 * Draws a string as one textured quad, keeping its picture between frames. WorldSize and Draw call
 * Refresh first, so the pixel size they read belongs to the current text; the anchor, scale and
 * colour are applied afterwards and need no new picture.
 */
#include "engine/render/text_mesh.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace engine {

CD_REGISTER_COMPONENT(TextMesh, "TextMesh") {
  r.Base<Renderer>();
  r.Field("text", &TextMesh::text);
  r.Field("fontSize", &TextMesh::fontSize);
  r.Field("characterSize", &TextMesh::characterSize);
  r.Field("anchor", &TextMesh::anchor);
  r.Field("alignment", &TextMesh::alignment);
  r.Field("bold", &TextMesh::bold);
  r.Field("color", &TextMesh::color);
  r.Method("SetText", &TextMesh::SetText);
}

void TextMesh::Refresh() const {
  if (texture_ && madeText_ == text && madeSize_ == fontSize && madeBold_ == bold && madeAlign_ == alignment) return;
  if (!texture_) texture_ = Texture::Create(1, 1);
  TextStyle st;
  st.pixelSize = fontSize > 0 ? fontSize : 48;
  st.bold = bold;
  st.align = alignment;
  TextRaster::RenderInto(*texture_, text, st, w_, h_);
  madeText_ = text;
  // The raw value is kept, not the 48 that may replace it, so a fontSize of 0 still matches on the
  // next call.
  madeSize_ = fontSize;
  madeBold_ = bold;
  madeAlign_ = alignment;
}

Vec2 TextMesh::WorldSize() const {
  Refresh();
  float k = characterSize / 100.0f;
  return {w_ * k, h_ * k};
}

Rect TextMesh::LocalRect() const {
  Vec2 sz = WorldSize();
  // Vertical anchors count downwards while fy grows upwards: kUpperLeft gives fy 1 and the text
  // hangs below the object, kLowerLeft gives 0 and it stands on it.
  float fx = HorizontalOf(anchor) * 0.5f, fy = 1.0f - VerticalOf(anchor) * 0.5f;
  return {-fx * sz.x, -fy * sz.y, sz.x, sz.y};
}

Rect TextMesh::bounds() const {
  Rect r = LocalRect();
  if (r.w <= 0) return EmptyBounds();  // empty text
  return TransformBounds(object().WorldMatrix(), r);
}

void TextMesh::Draw(DrawList& list, const CameraView& view) {
  Refresh();
  if (w_ <= 0 || h_ <= 0 || color.a <= 0) return;
  BeginItem(list, texture_.get());
  AddQuad(list, view.worldToPixel * object().WorldMatrix(), LocalRect(), {}, Color32::From(color));
}

}  // namespace engine
