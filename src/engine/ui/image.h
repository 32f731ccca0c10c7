#pragma once
// Image: a sprite filling its rect, simple (optionally keeping the sprite's
// aspect), sliced (9-slice by the sprite's borders), tiled, or filled
// (horizontally or vertically, fillAmount 0..1 from the fill origin: health
// bars). Without a sprite it draws a plain rectangle of its colour.
#include "engine/core/motion_hooks.h"
#include "engine/render/named_enum.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { kSimple, kSliced, kTiled, kFilled };
CD_NAMED_ENUM_CODEC(ImageType, "simple", "sliced", "tiled", "filled");
enum class FillMethod { kHorizontal, kVertical };
CD_NAMED_ENUM_CODEC(FillMethod, "horizontal", "vertical");

class Image : public Graphic, public IAnimSprite {
 public:
  SpriteRef sprite;
  ImageType type = ImageType::kSimple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::kHorizontal;
  /// 0: fill from the left (bottom); 1: from the right (top).
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillCenter = true;
  /// Scales sliced borders and tiles (sprite pixels per canvas unit at ppu 100).
  float pixelsPerUnitMultiplier = 1;

  /// Shown instead of `sprite` while set (a button's sprite swap).
  void SetOverrideSprite(SpriteRef s) { overrideSprite_ = std::move(s); }
  /// The sprite drawn: the override, else `sprite`.
  const Sprite* activeSprite() const;
  /// Sizes the rect to the sprite's pixels.
  void SetNativeSize();
  void SetSprite(SpriteRef s) { sprite = std::move(s); }
  void SetFillAmount(float f) { fillAmount = Clamp01(f); }

  void Emit(const UiDrawContext& ctx, const Affine& localToPixel, const Color* effect) override;

  void SetAnimSprite(const std::string& name) override { sprite = SpriteRef(name); }
  void SetAnimColor(Color c) override { color = c; }
  Color GetAnimColor() const override { return color; }

 private:
  SpriteRef overrideSprite_;
};

}  // namespace engine
