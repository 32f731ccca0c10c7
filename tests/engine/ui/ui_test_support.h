#pragma once
// UI tests: a world with the UI and event systems, an overlay canvas of
// 800 x 600 at scale 1 (canvas units are pixels, y up), elements placed by
// their window-pixel rectangles, and pointer events fed as the host would.
#include "engine/input/input.h"
#include "engine/object/object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::test {

/// Logs every pointer event it gets as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerCancelHandler,
                 public IPointerEventFilter {
 public:
  std::vector<std::string>* log = nullptr;
  bool drags = true;
  bool WantsPointerEvent(PointerEventType t) const override {
    return drags || (t != PointerEventType::kBeginDrag && t != PointerEventType::kDrag && t != PointerEventType::kEndDrag);
  }
  void Add(const char* what) { log->push_back(object().name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
  void OnPointerCancel(PointerEventData&) override { Add("cancel"); }
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::BeginFrame();
    Input::ReleaseAll();
    Input::BeginFrame();
    Input::SetWindowSize({800, 600});
    world = std::make_unique<World>();
    UiSystem::Ensure(*world);
    canvasObject = world->CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  void TearDown() override {
    Input::BeginFrame();
    Input::ReleaseAll();
    Input::BeginFrame();
    world.reset();
  }
  /// An element covering window pixels [x0, x1) x [y0, y1) (y down), with an image.
  Object* Element(const std::string& name, float x0, float y0, float x1, float y1, Object* parent = nullptr) {
    Object* p = parent ? parent : canvasObject;
    Object* o = world->CreateObject(name, p);
    auto* rt = o->AddComponent<RectTransform>();
    // Anchored at the parent's bottom-left; positions in canvas units (y up).
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    float H = 600;
    Vec2 parentOrigin{};
    if (parent) {
      Vec2 c[4];
      parent->GetComponent<RectTransform>()->GetWorldCorners(c);
      parentOrigin = c[0];
    }
    rt->SetSizeDelta({x1 - x0, y1 - y0});
    rt->SetAnchoredPosition(Vec2{x0, H - y1} - parentOrigin);
    o->AddComponent<Image>();
    return o;
  }
  Recorder* Record(Object* o) {
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    return r;
  }
  /// One frame with these pointer events.
  void Pointer(int id, Vec2 at, PointerPhase phase) {
    Input::BeginFrame();
    Input::Pointer({id, at, phase});
    world->Frame(1.0 / 60);
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      world->Frame(1.0 / 60);
    }
  }
  /// Presses and releases at one point (two frames).
  void Tap(Vec2 at, int id = 1) {
    Pointer(id, at, PointerPhase::kDown);
    Pointer(id, at, PointerPhase::kUp);
  }

  std::unique_ptr<World> world;
  Object* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace engine::test
