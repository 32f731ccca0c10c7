#pragma once
// CanvasScaler: sizes an overlay canvas to the screen from a reference resolution.
#include "engine/object/component.h"
#include "engine/render/named_enum.h"

namespace engine {

enum class CanvasScaleMode { kConstantPixelSize, kScaleWithScreenSize };
CD_NAMED_ENUM_CODEC(CanvasScaleMode, "constantPixelSize", "scaleWithScreenSize");

/// Scales an overlay canvas to the screen: a layout made for the reference
/// resolution keeps its proportions, matching width (0) or height (1) or a blend.
class CanvasScaler : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::kScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0;
  /// The factor in constant-pixel-size mode.
  float scaleFactor = 1;
  /// Canvas units per sprite world unit at a sprite's own ppu of 100.
  float referencePixelsPerUnit = 100;

  /// The factor for a screen of `screen` pixels.
  float ScaleFor(Vec2 screen) const;
};

}  // namespace engine
