#pragma once
// EventTrigger: scene-data bindings for each pointer event of an element.
#include "engine/object/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_binding.h"

#include <vector>

namespace engine {

/// EventTrigger: bindings for each pointer event of its object, for elements
/// with no component of their own (the touch controls' press and release).
/// It takes only the events it has bindings for.
class EventTrigger : public Component,
                     public IPointerEventFilter,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerCancelHandler {
 public:
  std::vector<UiBinding> onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit, onBeginDrag,
      onDrag, onEndDrag, onCancel;

  bool WantsPointerEvent(PointerEventType type) const override;
  void OnPointerDown(PointerEventData&) override { InvokeAll(onPointerDown); }
  void OnPointerUp(PointerEventData&) override { InvokeAll(onPointerUp); }
  void OnPointerClick(PointerEventData&) override { InvokeAll(onPointerClick); }
  void OnPointerEnter(PointerEventData&) override { InvokeAll(onPointerEnter); }
  void OnPointerExit(PointerEventData&) override { InvokeAll(onPointerExit); }
  void OnBeginDrag(PointerEventData&) override { InvokeAll(onBeginDrag); }
  void OnDrag(PointerEventData&) override { InvokeAll(onDrag); }
  void OnEndDrag(PointerEventData&) override { InvokeAll(onEndDrag); }
  void OnPointerCancel(PointerEventData&) override { InvokeAll(onCancel); }
};

}  // namespace engine
