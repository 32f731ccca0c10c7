#pragma once
// ScrollRect: drags its content inside its viewport, horizontally and/or
// vertically, with inertia (velocity decaying by decelerationRate per second)
// and elastic (springs back, over elasticity seconds) or clamped bounds.
// onBeginDrag / onEndDrag bindings fire when a drag starts and ends (a shop
// snaps to a card there). Motion runs on real time.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/named_enum.h"
#include "engine/render/rect.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_binding.h"

#include <functional>
#include <vector>

namespace engine {

class RectTransform;

enum class ScrollMovement { kUnrestricted, kElastic, kClamped };
CD_NAMED_ENUM_CODEC(ScrollMovement, "unrestricted", "elastic", "clamped");

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Handle<RectTransform> content;
  /// The visible area (default: this object's rect).
  Handle<RectTransform> viewport;
  bool horizontal = true, vertical = true;
  ScrollMovement movementType = ScrollMovement::kElastic;
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the velocity kept after one second.
  float decelerationRate = 0.135f;
  std::vector<UiBinding> onBeginDrag, onEndDrag;

  /// Content velocity, canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }
  /// 0 with the content's left edge at the viewport's left, 1 with its right edge at the right.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
  /// Code listeners beside the bindings.
  std::function<void(PointerEventData&)> onBeginDragListener, onEndDragListener;

  void Update() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  RectTransform* View() const;
  /// Content bounds and view bounds in the viewport's local space.
  bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
  Vec2 Offset(Vec2 delta) const;
  void SetContent(Vec2 anchored);
  float Normalized(int axis) const;
  void SetNormalized(int axis, float v);

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{}, contentStart_{}, previous_{};
  bool havePrevious_ = false;
};

}  // namespace engine
