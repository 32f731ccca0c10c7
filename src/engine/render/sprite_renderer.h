#pragma once
// SpriteRenderer: draws a sprite at its object, tinted, optionally flipped,
// simple (the sprite's own size), sliced (9-slice stretched to `size`) or tiled
// (repeated over `size`: ground strips, parallax layers).
#include "engine/core/motion_hooks.h"
#include "engine/render/named_enum.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { kSimple, kSliced, kTiled };
CD_NAMED_ENUM_CODEC(SpriteDrawMode, "simple", "sliced", "tiled");

class SpriteRenderer : public Renderer, public IAnimSprite {
 public:
  SpriteRef sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::kSimple;
  /// World size for sliced and tiled modes.
  Vec2 size{1, 1};

  /// The drawn rectangle in the object's local space (before flips).
  Rect LocalRect() const;
  Rect bounds() const override;
  void Draw(DrawList& list, const CameraView& view) override;

  void SetAnimSprite(const std::string& name) override { sprite = SpriteRef(name); }
  void SetAnimColor(Color c) override { color = c; }
  Color GetAnimColor() const override { return color; }
};

}  // namespace engine
