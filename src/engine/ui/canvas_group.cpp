/*
 * Binds field names to the CanvasGroup members; code that walks up the parents, such as
 * Button::IsInteractable, applies them.
 */
#include "engine/ui/canvas_group.h"

#include "engine/object/registry.h"

namespace engine {

CD_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup") {
  r.Field("alpha", &CanvasGroup::alpha);
  r.Field("interactable", &CanvasGroup::interactable);
  r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  r.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
