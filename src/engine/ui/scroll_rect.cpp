/*
 * Moves a content rect inside a view by dragging, gliding and springing back at the edges. The
 * press stops any glide, OnBeginDrag stores the start points, and OnDrag places the content
 * relative to them. Update measures the velocity while dragging, then uses it for inertia or the
 * elastic return once the drag ends. Bounds and Offset serve all of these: they give both rects in
 * view space and the correction that brings the content back to the edges.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/render/geometry.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Turns the distance past an edge into a shorter visible stretch that approaches viewSize but does
// not reach it. 100 units over in a 500 unit view show as about 50; the sign is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = overStretching < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * s;
}

/// Critically damped spring towards `target` (the classic game-programming smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x), which keeps the step stable for long frames.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // No overshoot past the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

CD_REGISTER_COMPONENT(ScrollRect, "ScrollRect") {
  r.Field("content", &ScrollRect::content);
  r.Field("viewport", &ScrollRect::viewport);
  r.Field("horizontal", &ScrollRect::horizontal);
  r.Field("vertical", &ScrollRect::vertical);
  r.Field("movementType", &ScrollRect::movementType);
  r.Field("elasticity", &ScrollRect::elasticity);
  r.Field("inertia", &ScrollRect::inertia);
  r.Field("decelerationRate", &ScrollRect::decelerationRate);
  r.Field("onBeginDrag", &ScrollRect::onBeginDrag);
  r.Field("onEndDrag", &ScrollRect::onEndDrag);
  r.Method("StopMovement", &ScrollRect::StopMovement);
  r.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
  r.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return false;
  viewBounds = v->rect();
  // Goes through world space, so the content need not be a direct child of the view.
  Affine toView = v->object().WorldMatrix().Inverse() * c->object().WorldMatrix();
  Rect b = TransformBounds(toView, c->rect());
  // Content smaller than the view is treated as filling it around its pivot.
  Vec2 excess{viewBounds.w - b.w, viewBounds.h - b.h};
  // The pivot decides which side grows: with 100 units of excess, pivot 0 extends the right side,
  // pivot 1 the left, and 0.5 both by 50.
  if (excess.x > 0) {
    b.x -= excess.x * (c->pivot.x - 0.5f) + excess.x * 0.5f;
    b.w = viewBounds.w;
  }
  if (excess.y > 0) {
    b.y -= excess.y * (c->pivot.y - 0.5f) + excess.y * 0.5f;
    b.h = viewBounds.h;
  }
  contentBounds = b;
  return true;
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == ScrollMovement::kUnrestricted) return offset;
  Rect cb, vb;
  if (!Bounds(cb, vb)) return offset;
  Vec2 mn = cb.min() + delta, mx = cb.max() + delta;
  if (horizontal) {
    // With the view starting at -200 and the content at -170, the offset is -30. Bounds makes the
    // content at least as large as the view, so closing a gap on one side opens none on the other.
    if (mn.x > vb.x) offset.x = vb.x - mn.x;
    else if (mx.x < vb.xMax()) offset.x = vb.xMax() - mx.x;
  }
  if (vertical) {
    if (mn.y > vb.y) offset.y = vb.y - mn.y;
    else if (mx.y < vb.yMax()) offset.y = vb.yMax() - mx.y;
  }
  return offset;
}

void ScrollRect::SetContent(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  // A locked axis keeps its current position whatever the caller asked for.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p != now) c->SetAnchoredPosition(p);
}

void ScrollRect::OnDisable() {
  // Drag events that still arrive after this are ignored, because dragging_ is false.
  dragging_ = false;
  velocity_ = {};
  havePrevious_ = false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  if (!v || !c) return;
  // From where the finger went down, so the content keeps under it despite the drag threshold.
  if (!UiSystem::WindowToLocal(*v, Screen::ToWindow(e.pressPosition), pointerStart_)) return;
  contentStart_ = c->anchoredPosition();
  // Set only once the start points are known. After an early return above, OnDrag and OnEndDrag
  // ignore the rest of the gesture.
  dragging_ = true;
  InvokeAll(onBeginDrag);
  if (onBeginDragListener) onBeginDragListener(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  RectTransform* v = View();
  RectTransform* c = content.Get();
  Vec2 local;
  if (!v || !c || !UiSystem::WindowToLocal(*v, e.windowPosition, local)) return;
  // Measured from the start of the drag instead of added up per event, so corrections at the edges
  // do not accumulate.
  Vec2 position = contentStart_ + (local - pointerStart_);
  Vec2 offset = Offset(position - c->anchoredPosition());
  // This puts the content exactly at the edge; elastic movement then gives back a damped part of
  // the overshoot. An offset of -100 in a 500 unit view leaves the content about 50 past the edge.
  position += offset;
  if (movementType == ScrollMovement::kElastic) {
    Rect cb, vb;
    Bounds(cb, vb);
    if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.w);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.h);
  }
  SetContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  InvokeAll(onEndDrag);
  if (onEndDragListener) onEndDragListener(e);
}

void ScrollRect::Update() {
  RectTransform* c = content.Get();
  if (!c) return;
  // Unscaled time keeps scrolling independent of the game's time scale.
  float dt = Time::unscaledDeltaTime();
  // The velocity below divides by dt.
  if (dt <= 0) return;
  Vec2 offset = Offset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
        Axis(velocity_, a) = 0;
        continue;
      }
      // The spring takes precedence over inertia while the content is past an edge, starting from
      // the glide's own speed so the motion does not jump.
      if (movementType == ScrollMovement::kElastic && Axis(offset, a) != 0) {
        float speed = Axis(velocity_, a);
        float start = Axis(position, a);
        Axis(position, a) = SmoothDamp(start, start + Axis(offset, a), speed, elasticity, dt);
        if (std::abs(speed) < 1) speed = 0;
        Axis(velocity_, a) = speed;
      } else if (inertia) {
        float& v = Axis(velocity_, a);
        // Raising the rate to dt makes the slowdown independent of frame rate: a rate of 0.25
        // halves the speed over 0.5 s. Below 1 unit per second the glide ends.
        v *= std::pow(decelerationRate, dt);
        if (std::abs(v) < 1) v = 0;
        Axis(position, a) += v * dt;
      } else {
        Axis(velocity_, a) = 0;
      }
    }
    if (movementType == ScrollMovement::kClamped) position += Offset(position - c->anchoredPosition());
    SetContent(position);
  }
  Vec2 now = c->anchoredPosition();
  // Needs a position from an earlier frame; previous_ is also kept up to date between drags, so a
  // new drag does not measure an old distance.
  if (dragging_ && inertia && havePrevious_) {
    Vec2 fresh = (now - previous_) / dt;
    // Blending smooths uneven pointer movement: a 0.02 s frame takes 0.2 of the new speed, and
    // frames of 0.1 s or more take all of it.
    velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
  }
  previous_ = now;
  havePrevious_ = true;
}

float ScrollRect::Normalized(int axis) const {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return 0;
  float cs = axis == 0 ? cb.w : cb.h, vs = axis == 0 ? vb.w : vb.h;
  float cmin = axis == 0 ? cb.x : cb.y, vmin = axis == 0 ? vb.x : vb.y;
  // Nothing is hidden, so there is no range to divide by.
  if (cs <= vs) return vmin > cmin ? 1.0f : 0.0f;
  // 0 shows the left or bottom end, 1 the right or top. A 400 unit view from -200 over 1000 units
  // of content from -350 gives 150 / 600 = 0.25.
  return (vmin - cmin) / (cs - vs);
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* c = content.Get();
  Rect cb, vb;
  if (!c || !Bounds(cb, vb)) return;
  float hidden = axis == 0 ? cb.w - vb.w : cb.h - vb.h;
  float vmin = axis == 0 ? vb.x : vb.y, cmin = axis == 0 ? cb.x : cb.y;
  // The inverse of Normalized: 0.25 with 600 hidden units and a view from -200 wants the content
  // to start at -350. The value is not clamped.
  float wantMin = vmin - value * hidden;
  Vec2 p = c->anchoredPosition();
  Axis(p, axis) += wantMin - cmin;
  // Written directly instead of through SetContent, so it also moves an axis that is locked for
  // dragging.
  c->SetAnchoredPosition(p);
  // Otherwise a glide in progress would carry the content away from the requested position.
  velocity_ = {};
}

}  // namespace engine
