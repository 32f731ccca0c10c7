#pragma once
// RawImage: a whole texture, a sprite, or a part of either, in a UI rect; the
// texture may change every frame (animated GIF frames).
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

#include <memory>

namespace engine {

class Texture;

class RawImage : public Graphic {
 public:
  /// A sprite name or "file:PATH"; replaced by SetTexture.
  SpriteRef texture;
  /// Part of the picture shown: x, y from the bottom-left, w, h, in 0..1.
  Rect uvRect{0, 0, 1, 1};

  /// Shows a dynamic texture (kept alive here) instead of `texture`.
  void SetTexture(std::shared_ptr<Texture> t) { dynamic_ = std::move(t); }
  void SetTexture(SpriteRef s) {
    dynamic_.reset();
    texture = std::move(s);
  }
  const std::shared_ptr<Texture>& dynamicTexture() const { return dynamic_; }
  /// Name of what is shown ("" for a dynamic texture).
  const std::string& textureName() const { return texture.name(); }

  void Emit(const UiDrawContext& ctx, const Affine& localToPixel, const Color* effect) override;

 private:
  std::shared_ptr<Texture> dynamic_;
};

}  // namespace engine
