#pragma once
// LineRenderer: a strip through two or more points, in world space or in its
// object's space, with width and colour blended from start to end.
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec2> positions;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();
  /// Points are world positions (true) or local to the object (false).
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;
  /// Optional picture stretched along the line.
  SpriteRef sprite;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  void SetPosition(int i, Vec2 p) {
    if (i >= 0 && i < positionCount()) positions[i] = p;
  }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }

  Rect bounds() const override;
  void Draw(DrawList& list, const CameraView& view) override;
};

}  // namespace engine
