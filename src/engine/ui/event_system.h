#pragma once
// EventSystem: turns the frame's pointer events (Input::PointerEvents, in
// arrival order) into UI events on the elements under the pointers, several
// pointers at once. Runs at the start of the frame, after the UI layout.
// See pointer_events.h for the order of events and how they bubble.
#include "engine/input/input.h"
#include "engine/object/handle.h"
#include "engine/object/system.h"
#include "engine/ui/pointer_events.h"

#include <vector>

namespace engine {

class Object;
class UiSystem;

class EventSystem : public System {
 public:
  explicit EventSystem(UiSystem& ui);
  ~EventSystem() override;

  /// The current world's event system, or nullptr.
  static EventSystem* current();
  /// True when the pointer is over a UI element or is pressing or dragging one.
  static bool IsPointerOverUI(int pointerId);
  /// True for any pointer.
  static bool IsPointerOverUI();

  int Order() const override { return 95; }
  void FrameStart() override;
  /// Handles one pointer event now (the frame does this for every input event).
  void Process(const PointerEvent& e);
  /// The element the pointer pressed, or nullptr.
  Object* Pressed(int pointerId) const;
  /// Movement, in window pixels, that turns a press into a drag.
  float dragThreshold = 10;

 private:
  struct Pointer {
    int id = 0;
    bool down = false, dragging = false, eligible = false, overUi = false, remove = false;
    Vec2 window, pressWindow;
    Handle<Object> press, drag, enter;
  };
  Pointer& StateOf(int id);
  const Pointer* Find(int id) const;
  void Fill(const Pointer& p, PointerEventData& d, Vec2 previousWindow) const;
  void Hover(Pointer& p, Object* hit, PointerEventData& d);
  void Move(Pointer& p, Vec2 at);
  void Release(Pointer& p, Vec2 at);
  void Cancel(Pointer& p);

  UiSystem& ui_;
  std::vector<Pointer> pointers_;
  bool laidOut_ = false;
  Vec2 laidOutFor_{};
};

}  // namespace engine
