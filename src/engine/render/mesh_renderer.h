#pragma once
// MeshRenderer: draws its Mesh with a sprite's picture (or plain colour),
// tinted by `color`. Indices out of range are skipped, never drawn.
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  Mesh mesh;
  SpriteRef sprite;
  Color color = Color::White();

  Rect bounds() const override;
  void Draw(DrawList& list, const CameraView& view) override;
};

}  // namespace engine
