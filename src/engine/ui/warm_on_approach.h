#pragma once
// On the button that opens a panel with pictures of its own (a level's shop): the pictures the
// scene names but its first frame does not draw wait until a pointer comes to this button
// (hovers or presses it), instead of taking memory from the first frame on for a panel most
// runs never open. A panel opened without the pointer near decodes them when it first shows.
#include "engine/object/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class WarmOnApproach : public Component, public IPointerEnterHandler, public IPointerDownHandler {
 public:
  void Awake() override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
};

}  // namespace engine
