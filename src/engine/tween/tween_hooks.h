#pragma once
// Hooks the tween system drives on objects whose positions it does not own.
// The UI module implements them; the tween module never links UI code.
#include "engine/object/math.h"

namespace engine {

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
