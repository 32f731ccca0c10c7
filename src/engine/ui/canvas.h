#pragma once
// Canvas: the root of a UI tree. A screen-space overlay canvas covers the
// output (its units are screen pixels divided by the scaler's factor, y up) and
// draws over every camera; a world-space canvas sits in the world and is drawn
// through its camera. Canvases draw in sorting order, lowest first.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/named_enum.h"
#include "engine/render/rect.h"
#include "engine/ui/canvas_scaler.h"  // canvases and their scalers go together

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

  /// The current world's enabled root canvases (not nested in another canvas), by sorting order.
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

}  // namespace engine
