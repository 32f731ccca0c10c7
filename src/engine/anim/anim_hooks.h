#pragma once
// Hooks the animation state machine (and colour tweens) drive on objects whose
// picture they do not own. The renderer and UI modules implement them; the
// motion module never links rendering code.
#include "engine/object/math.h"

#include <string>

namespace engine {

/// A picture on an object: a sprite renderer or a UI image. Sprite and colour
/// keyframe tracks, and Tween::Color, find the first component of the target
/// object that implements it (dynamic_cast) and call it every frame they play.
class IAnimSprite {
 public:
  virtual ~IAnimSprite() = default;
  /// Shows the picture named `name` (an atlas sprite name); unknown names are the implementer's to report.
  virtual void SetAnimSprite(const std::string& name) = 0;
  /// Tints the picture; channels 0..1.
  virtual void SetAnimColor(Color color) = 0;
  /// The current tint, read when a colour tween starts; white unless overridden.
  virtual Color GetAnimColor() const { return Color::White(); }
};

}  // namespace engine
