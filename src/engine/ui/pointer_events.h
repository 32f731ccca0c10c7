#pragma once
// Pointer events of the UI. A component receives them by implementing the
// handler interfaces; the event system sends each event to the first object,
// from the topmost raycast target under the pointer up through its parents,
// that has an active, enabled component handling it (every such component on
// that object gets it). Order for one pointer:
//   enter -> down -> [begin drag -> drag...] -> up -> click (released over the
//   element that got the down, and no drag moved it away) -> exit
// A pointer cancel (focus lost) sends cancel, then up, end drag and exit to
// the same elements, and never a click.
#include "engine/core/math.h"

namespace engine {

class Object;

struct PointerEventData {
  /// 0 the mouse, 1..n touches, others scripted pointers.
  int pointerId = 0;
  /// Screen points, y up from the bottom-left.
  Vec2 position;
  /// Window pixels, y down (as Input reports them).
  Vec2 windowPosition;
  /// Movement since this pointer's previous event, screen points.
  Vec2 delta;
  /// Where the pointer went down, screen points.
  Vec2 pressPosition;
  /// The object that took the down (nullptr once a drag moved it away).
  Object* pointerPress = nullptr;
  Object* pointerDrag = nullptr;
  /// The object the pointer is over (topmost raycast target).
  Object* pointerEnter = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;
  void Use() { used = true; }
};

enum class PointerEventType { kDown, kUp, kClick, kEnter, kExit, kInitializePotentialDrag, kBeginDrag, kDrag, kEndDrag,
                              kCancel };

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
/// Sent at the down to the element that would be dragged (a scroll view stops gliding).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
/// The pointer was taken away (focus lost, app sent to the background).
class IPointerCancelHandler {
 public:
  virtual ~IPointerCancelHandler() = default;
  virtual void OnPointerCancel(PointerEventData& e) = 0;
};

/// Lets a component implementing many handlers take only some events (an
/// event trigger with no drag bindings must not steal drags from a scroll view).
class IPointerEventFilter {
 public:
  virtual ~IPointerEventFilter() = default;
  virtual bool WantsPointerEvent(PointerEventType type) const = 0;
};

}  // namespace engine
