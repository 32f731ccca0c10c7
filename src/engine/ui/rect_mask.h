#pragma once
// RectMask2D: clips the children of a UI element to its rect.
#include "engine/object/component.h"

namespace engine {

/// Clips the children of its rect to it (axis-aligned, in pixels).
class RectMask2D : public Component {};

}  // namespace engine
