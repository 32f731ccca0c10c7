#pragma once
// Camera: an orthographic view of the world from its object's position (and z
// rotation). Cameras draw in depth order, lowest first (a background camera,
// then the main camera); each shows only the object layers in its culling mask.
#include "engine/object/component.h"
#include "engine/render/named_enum.h"
#include "engine/render/rect.h"

#include <vector>

namespace engine {

enum class CameraClear { kSolidColor, kNothing };
CD_NAMED_ENUM_CODEC(CameraClear, "color", "none");

/// Where a camera maps the world on the output, for one frame.
struct CameraView {
  Affine worldToPixel;      // pixels, y down
  Affine pixelToWorld;
  Rect worldBounds;         // what it sees, world units
  PixelRect viewport;       // pixels, y down
  float pixelsPerUnit = 1;
  int cullingMask = -1;
};

class Camera : public Component {
 public:
  /// Half the view's height, world units.
  float orthographicSize = 5;
  /// Draw order among cameras: lower first.
  float depth = 0;
  CameraClear clearFlags = CameraClear::kSolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// Bit n set: objects on layer n are drawn. -1: everything.
  int cullingMask = -1;
  /// Normalised viewport (x, y from the bottom-left, w, h), 0..1 of the output.
  Rect rect{0, 0, 1, 1};

  /// The current world's camera tagged "MainCamera", else its enabled camera of highest depth;
  /// nullptr when none.
  static Camera* main();
  /// The current world's enabled cameras in depth order.
  static const std::vector<Camera*>& allCameras();

  /// Viewport width / height.
  float aspect() const;
  /// Viewport in pixels, y down.
  PixelRect pixelRect() const;
  int pixelWidth() const { return pixelRect().w; }
  int pixelHeight() const { return pixelRect().h; }
  /// World point to screen pixels (y up from the output's bottom-left, as in Unity).
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  /// World point to 0..1 of the viewport (y up).
  Vec2 WorldToViewportPoint(Vec2 world) const;
  Vec2 ViewportToWorldPoint(Vec2 viewport) const;
  /// World point to window pixels (y down, as pointers report).
  Vec2 WorldToWindowPoint(Vec2 world) const;
  /// The mapping for an output of `outputW` x `outputH` pixels (default: the screen).
  CameraView View(int outputW = 0, int outputH = 0) const;
  /// True when the camera draws objects of `layer`.
  bool Sees(int layer) const { return (static_cast<unsigned>(cullingMask) >> layer) & 1u; }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
