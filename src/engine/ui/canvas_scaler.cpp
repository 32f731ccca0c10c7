/*
 * Registers the scaler's fields and computes the canvas factor, either as a fixed number or from
 * the screen's ratio to the reference resolution.
 */
#include "engine/ui/canvas_scaler.h"

#include "engine/object/registry.h"

#include <cmath>

namespace engine {

CD_REGISTER_COMPONENT(CanvasScaler, "CanvasScaler") {
  r.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
  r.Field("referenceResolution", &CanvasScaler::referenceResolution);
  r.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  r.Field("scaleFactor", &CanvasScaler::scaleFactor);
  r.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (uiScaleMode == CanvasScaleMode::kConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blend in log space so that halving one side and doubling the other cancel out.
  float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  // For a 3840x1080 screen, a 1920x1080 reference and a match of 0.5, the logs are 1 and 0, so the
  // factor is 2^0.5, about 1.41.
  return std::pow(2.0f, Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

}  // namespace engine
