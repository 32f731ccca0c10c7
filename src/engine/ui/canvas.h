#pragma once
// Canvas: the root of a UI tree. A screen-space overlay canvas covers the
// output (its units are screen pixels divided by the scaler's factor, y up) and
// draws over every camera; a world-space canvas sits in the world and is drawn
// through its camera. Canvases draw in sorting order, lowest first.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/named_enum.h"
#include "engine/render/rect.h"

#include <vector>

namespace engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode { kScreenSpaceOverlay, kWorldSpace };
CD_NAMED_ENUM_CODEC(CanvasRenderMode, "overlay", "world");

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::kScreenSpaceOverlay;
  int sortingOrder = 0;
  /// The camera of a world-space canvas (default: the main camera).
  Handle<Camera> worldCamera;

  /// Enabled root canvases (not nested in another canvas), by sorting order.
  static const std::vector<Canvas*>& All();
  bool isRootCanvas() const;
  /// The root canvas above (or at) `o`, or nullptr.
  static Canvas* RootOf(const Object& o);
  /// Canvas units to screen pixels (overlay: the scaler's factor).
  float scaleFactor() const;
  /// Pixels per canvas unit at the canvas root (text is rasterised at this density).
  float pixelsPerUnit() const;
  /// Canvas (world) space to output pixels, y down.
  Affine WorldToPixel() const;
  /// For overlay canvases: fits the root to the screen (size, position, scale).
  void FitToScreen();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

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
