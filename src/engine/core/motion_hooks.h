#pragma once
// Hooks the motion systems (animation state machines, tweens) drive on objects
// whose picture or position they do not own. Rendering and UI components
// implement them; the motion module never links rendering or UI code.
#include "engine/core/math.h"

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

/// A UI element's anchored position (offset of its pivot from its anchor, in
/// canvas units). Implement it on the UI element component; Tween::Anchored
/// finds the first component of the object that implements it (dynamic_cast).
class ITweenAnchored {
 public:
  virtual ~ITweenAnchored() = default;
  /// The current anchored position, canvas units.
  virtual Vec2 GetAnchored() const = 0;
  /// Moves the element; called every frame while a tween runs.
  virtual void SetAnchored(Vec2 anchored) = 0;
};

}  // namespace engine
