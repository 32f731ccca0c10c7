#pragma once
// CanvasGroup: fades, disables and lets pointers through a whole UI subtree.
#include "engine/object/component.h"

namespace engine {

/// Fades and blocks a subtree: alpha multiplies every graphic below; a group
/// that is not interactable disables the buttons below; one that does not
/// block raycasts lets pointers through its graphics.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
