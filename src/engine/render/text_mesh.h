#pragma once
// TextMesh: text drawn in the world, at its object. One raster pixel is
// characterSize / 100 world units; the picture is made again only when the
// text, size, weight or alignment change (colour is a tint).
#include "engine/render/renderer.h"
#include "engine/render/text_raster.h"

#include <memory>
#include <string>

namespace engine {

class TextMesh : public Renderer {
 public:
  std::string text;
  /// Raster size in pixels.
  int fontSize = 48;
  float characterSize = 1;
  /// Which point of the text sits on the object.
  TextAnchor anchor = TextAnchor::kMiddleCenter;
  /// Line alignment: 0 left, 1 centre, 2 right.
  int alignment = 1;
  bool bold = false;
  Color color = Color::White();

  void SetText(std::string t) { text = std::move(t); }
  /// Size in world units (0 x 0 for empty text).
  Vec2 WorldSize() const;

  Rect bounds() const override;
  void Draw(DrawList& list, const CameraView& view) override;

 private:
  Rect LocalRect() const;
  void Refresh() const;
  mutable std::shared_ptr<Texture> texture_;
  mutable std::string madeText_;
  mutable int madeSize_ = -1, madeAlign_ = -1, w_ = 0, h_ = 0;
  mutable bool madeBold_ = false;
};

}  // namespace engine
