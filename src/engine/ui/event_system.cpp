/*
 * Turns raw pointer events into handler calls on UI objects. FrameStart refreshes layout and hit
 * targets when needed, then passes each event to Process, which finds or makes the pointer's state
 * and runs a press, Move, Release or Cancel. That state holds handles to the hovered, pressed and
 * dragged objects between events. Execute calls the handlers on one object, while HandlerOf climbs
 * the parents to find a taker.
 */
#include "engine/ui/event_system.h"

#include "engine/object/object.h"
#include "engine/object/world.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine {
namespace {

// A component takes an event if it is alive, active and implements T; one that also implements
// IPointerEventFilter can still refuse by event type.
template <class T>
bool Takes(Component* c, PointerEventType type, T*& out) {
  if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) return false;
  out = dynamic_cast<T*>(c);
  if (!out) return false;
  if (auto* f = dynamic_cast<IPointerEventFilter*>(c)) return f->WantsPointerEvent(type);
  return true;
}

/// Whether `o` has a component taking the event.
template <class T>
bool Handles(const Object* o, PointerEventType type) {
  T* t = nullptr;
  for (auto& c : o->components())
    if (Takes<T>(c.get(), type, t)) return true;
  return false;
}

/// Sends the event to every component of `o` taking it; returns whether any did.
template <class T, class Fn>
bool Execute(Object* o, PointerEventType type, Fn fn) {
  if (!o || o->IsDestroying()) return false;
  bool any = false;
  Handle<Object> keep(o);
  // Handlers may add or remove components, so the size is read again each round, and the loop
  // stops once the object itself is gone.
  for (size_t i = 0; i < o->components().size(); ++i) {
    T* t = nullptr;
    if (!Takes<T>(o->components()[i].get(), type, t)) continue;
    fn(*t);
    any = true;
    if (!keep) break;
  }
  return any;
}

/// The first object from `start` upwards taking the event.
template <class T>
Object* HandlerOf(Object* start, PointerEventType type) {
  for (Object* o = start; o; o = o->parent())
    if (Handles<T>(o, type)) return o;
  return nullptr;
}

bool IsSelfOrAncestor(const Object* a, const Object* of) {
  for (const Object* o = of; o; o = o->parent())
    if (o == a) return true;
  return false;
}
}  // namespace

EventSystem::EventSystem(UiSystem& ui) : ui_(ui) { pointers_.reserve(16); }

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
  return World::HasCurrent() ? World::Current().GetSystem<EventSystem>() : nullptr;
}

// A pointer that pressed or drags a UI object still counts after it has slid off the UI.
bool EventSystem::IsPointerOverUI(int id) {
  EventSystem* events = current();
  if (!events) return false;
  const Pointer* p = events->Find(id);
  return p && (p->overUi || p->press || p->drag);
}

bool EventSystem::IsPointerOverUI() {
  EventSystem* events = current();
  if (!events) return false;
  for (const Pointer& p : events->pointers_)
    if (p.overUi || p.press || p.drag) return true;
  return false;
}

Object* EventSystem::Pressed(int id) const {
  const Pointer* p = Find(id);
  return p ? p->press.Get() : nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

// The reference points into pointers_ and holds only until another pointer is added.
EventSystem::Pointer& EventSystem::StateOf(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

void EventSystem::FrameStart() {
  // Hit testing needs a fresh layout only when a pointer is about; a frame with no
  // pointer skips it (drawing lays out for itself), unless the screen changed.
  Vec2 screen = Input::windowSize();
  // The mouse's state is not dropped once made, so after its first event every frame lays out;
  // touch states go, which lets idle frames skip the work.
  bool needed = !Input::PointerEvents().empty() || !pointers_.empty() || !laidOut_ || screen != laidOutFor_;
  if (needed) {
    ui_.Layout();
    ui_.BuildTargets();
    laidOut_ = true;
    laidOutFor_ = screen;
  }
  // Touches that ended last frame are forgotten now, so this frame can still ask about them.
  std::erase_if(pointers_, [](const Pointer& p) { return p.remove; });
  const auto& events = Input::PointerEvents();
  for (size_t i = 0; i < events.size(); ++i) Process(events[i]);
}

// Copies the pointer's state into d as a snapshot, so callers fill it again after changing press,
// drag or dragging. Window y runs down and delta y up: a move from (10, 20) to (10, 26) gives (0,
// -6).
void EventSystem::Fill(const Pointer& p, PointerEventData& d, Vec2 previousWindow) const {
  d.pointerId = p.id;
  d.windowPosition = p.window;
  d.position = Screen::FromWindow(p.window);
  Vec2 dw = p.window - previousWindow;
  d.delta = {dw.x, -dw.y};
  d.pressPosition = Screen::FromWindow(p.pressWindow);
  d.pointerPress = p.press.Get();
  d.pointerDrag = p.drag.Get();
  d.pointerEnter = p.enter.Get();
  d.dragging = p.dragging;
  d.eligibleForClick = p.eligible;
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping
// below their nearest common ancestor. Moving from a button's label to its icon therefore leaves
// the button itself hovered, with no exit or enter.
void EventSystem::Hover(Pointer& p, Object* hit, PointerEventData& d) {
  Object* old = p.enter.Get();
  if (old == hit) return;
  Object* common = nullptr;
  if (old && hit)
    for (Object* a = old; a; a = a->parent())
      if (IsSelfOrAncestor(a, hit)) {
        common = a;
        break;
      }
  for (Object* o = old; o && o != common; o = o->parent()) {
    d.pointerEnter = o;
    Execute<IPointerExitHandler>(o, PointerEventType::kExit, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  }
  p.enter = Handle<Object>(hit);
  for (Object* o = hit; o && o != common; o = o->parent()) {
    d.pointerEnter = hit;
    Execute<IPointerEnterHandler>(o, PointerEventType::kEnter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
  }
}

void EventSystem::Move(Pointer& p, Vec2 at) {
  Vec2 before = p.window;
  p.window = at;
  Object* hit = ui_.Raycast(at);
  p.overUi = hit != nullptr;
  PointerEventData d;
  Fill(p, d, before);
  // A touch only hovers while it is down; the mouse always does.
  if (p.down || p.id == 0) Hover(p, hit, d);
  if (!p.down) return;
  Object* drag = p.drag.Get();
  if (drag && !p.dragging) {
    Vec2 moved = at - p.pressWindow;
    // Measured from the press point, not the last move, so slow motion adds up to a drag as well.
    if (moved.Length() >= dragThreshold) {
      p.dragging = true;
      Fill(p, d, before);
      Execute<IBeginDragHandler>(drag, PointerEventType::kBeginDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      // A drag takes the pointer from what it pressed: that gets its up now, and no click.
      Object* press = p.press.Get();
      // When one object is both pressed and dragged, it keeps its press and gets its up in
      // Release.
      if (press && press != drag) {
        Execute<IPointerUpHandler>(press, PointerEventType::kUp, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        p.press.Reset();
        p.eligible = false;
      }
    }
  }
  // The handle is read again because OnBeginDrag may have destroyed the object. The move that
  // begins a drag also sends its first OnDrag.
  if (p.dragging && (drag = p.drag.Get())) {
    Fill(p, d, before);
    Execute<IDragHandler>(drag, PointerEventType::kDrag, [&](IDragHandler& h) { h.OnDrag(d); });
  }
}

// Ends a press in a fixed order: a last move if the position changed, then up, click and end of
// drag, and only then are the handles cleared.
void EventSystem::Release(Pointer& p, Vec2 at) {
  if (at != p.window) Move(p, at);
  Object* hit = ui_.Raycast(at);
  p.overUi = hit != nullptr;
  PointerEventData d;
  Fill(p, d, p.window);
  Object* press = p.press.Get();
  if (press) Execute<IPointerUpHandler>(press, PointerEventType::kUp, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // Releasing over a button's label still clicks the button, since the search climbs from the hit
  // object; releasing elsewhere finds another target or none.
  Object* clickTarget = HandlerOf<IPointerClickHandler>(hit, PointerEventType::kClick);
  if (press && press == clickTarget && p.eligible)
    Execute<IPointerClickHandler>(press, PointerEventType::kClick, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  Object* drag = p.drag.Get();
  if (p.dragging && drag)
    Execute<IEndDragHandler>(drag, PointerEventType::kEndDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  p.down = p.dragging = p.eligible = false;
  p.press.Reset();
  p.drag.Reset();
  Fill(p, d, p.window);
  if (p.id == 0) {
    Hover(p, hit, d);
  } else {
    // A lifted touch hovers nothing, so it gets its exits now; its state stays until the next
    // FrameStart.
    Hover(p, nullptr, d);
    p.remove = true;
  }
}

// Ends a press without a click: the pressed object gets a cancel and then an up, so handlers that
// only track down and up still reset. A drag gets its end only if it had begun.
void EventSystem::Cancel(Pointer& p) {
  PointerEventData d;
  Fill(p, d, p.window);
  if (Object* press = p.press.Get()) {
    Execute<IPointerCancelHandler>(press, PointerEventType::kCancel,
                                   [&](IPointerCancelHandler& h) { h.OnPointerCancel(d); });
    Execute<IPointerUpHandler>(press, PointerEventType::kUp, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  }
  if (Object* drag = p.drag.Get(); drag && p.dragging)
    Execute<IEndDragHandler>(drag, PointerEventType::kEndDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  p.down = p.dragging = p.eligible = false;
  p.press.Reset();
  p.drag.Reset();
  Hover(p, nullptr, d);
  p.overUi = false;
  if (p.id != 0) p.remove = true;
}

void EventSystem::Process(const PointerEvent& e) {
  Pointer& p = StateOf(e.id);
  // An id may come back before its old state was erased; clearing the mark keeps the new press
  // alive.
  p.remove = false;
  switch (e.phase) {
    case PointerPhase::kDown: {
      if (p.down) Cancel(p);  // a second down without an up: start over
      // Cancel marks a touch for removal, so the mark is cleared a second time.
      p.remove = false;
      Vec2 before = p.window;
      p.window = e.position;
      p.pressWindow = e.position;
      Object* hit = ui_.Raycast(e.position);
      p.overUi = hit != nullptr;
      PointerEventData d;
      Fill(p, d, before);
      Hover(p, hit, d);
      p.down = true;
      p.eligible = true;
      p.dragging = false;
      Fill(p, d, before);
      Object* pressed = nullptr;
      // The down climbs from the hit object and stops at the first one with a component taking it.
      for (Object* o = hit; o && !pressed; o = o->parent())
        if (Execute<IPointerDownHandler>(o, PointerEventType::kDown,
                                         [&](IPointerDownHandler& h) { h.OnPointerDown(d); }))
          pressed = o;
      // An object that handles only clicks must still become the pressed one, because Release
      // clicks only when press equals the click target.
      if (!pressed) pressed = HandlerOf<IPointerClickHandler>(hit, PointerEventType::kClick);
      p.press = Handle<Object>(pressed);
      // Looked up apart from the press, so a button inside a draggable list can be pressed while
      // the list is what drags.
      Object* drag = HandlerOf<IDragHandler>(hit, PointerEventType::kDrag);
      p.drag = Handle<Object>(drag);
      if (drag) {
        Fill(p, d, before);
        Execute<IInitializePotentialDragHandler>(
            drag, PointerEventType::kInitializePotentialDrag,
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
      }
      break;
    }
    case PointerPhase::kMove:
      Move(p, e.position);
      break;
    case PointerPhase::kUp:
      // An up with no down sends no up or click; it only updates the position and drops a touch.
      if (!p.down) {
        p.window = e.position;
        if (e.id != 0) p.remove = true;
        break;
      }
      Release(p, e.position);
      break;
    case PointerPhase::kCancel:
      Cancel(p);
      break;
  }
}

}  // namespace engine
