/*
 * Lists the trigger's bindings for scene data and answers which pointer events it takes. The class
 * implements nearly every handler interface, so WantsPointerEvent is what lets an event with no
 * bindings pass on to a parent.
 */
#include "engine/ui/event_trigger.h"

#include "engine/object/registry.h"

namespace engine {

CD_REGISTER_COMPONENT(EventTrigger, "EventTrigger") {
  r.Field("onPointerDown", &EventTrigger::onPointerDown);
  r.Field("onPointerUp", &EventTrigger::onPointerUp);
  r.Field("onPointerClick", &EventTrigger::onPointerClick);
  r.Field("onPointerEnter", &EventTrigger::onPointerEnter);
  r.Field("onPointerExit", &EventTrigger::onPointerExit);
  r.Field("onBeginDrag", &EventTrigger::onBeginDrag);
  r.Field("onDrag", &EventTrigger::onDrag);
  r.Field("onEndDrag", &EventTrigger::onEndDrag);
  r.Field("onCancel", &EventTrigger::onCancel);
}

bool EventTrigger::WantsPointerEvent(PointerEventType t) const {
  switch (t) {
    case PointerEventType::kDown: return !onPointerDown.empty();
    case PointerEventType::kUp: return !onPointerUp.empty();
    case PointerEventType::kClick: return !onPointerClick.empty();
    case PointerEventType::kEnter: return !onPointerEnter.empty();
    case PointerEventType::kExit: return !onPointerExit.empty();
    // The three drag events are answered as one: with only onEndDrag bound, the trigger also takes
    // the begin and the moves, and runs their empty lists.
    case PointerEventType::kBeginDrag:
    case PointerEventType::kDrag:
    case PointerEventType::kEndDrag:
      return !onBeginDrag.empty() || !onDrag.empty() || !onEndDrag.empty();
    case PointerEventType::kCancel: return !onCancel.empty();
    // EventTrigger has no handler for this event.
    case PointerEventType::kInitializePotentialDrag: return false;
  }
  return false;
}

}  // namespace engine
