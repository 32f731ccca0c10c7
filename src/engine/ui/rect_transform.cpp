/*
 * Computes UI rectangles from anchors, pivot and size delta, and keeps the anchored position and
 * the object's local position in step. SyncFrom writes the layout into the local position and
 * remembers it in lastLocal_; a different value at the next sync means other code moved the
 * object, and that move is taken over as the new anchored position. Parents must be synced with
 * their final rect before children use it.
 */
#include "engine/ui/rect_transform.h"

#include "engine/object/object.h"

namespace engine {

CD_REGISTER_COMPONENT(RectTransform, "RectTransform") { RectTransform::Register(r); }

namespace {
// Shared by all rect transforms and only ever raised, so a caller compares the values before and
// after a layout pass.
uint64_t gExternalMoves = 0;
}  // namespace

uint64_t RectTransform::ExternalMoves() { return gExternalMoves; }

void RectTransform::Register(TypeBuilder<RectTransform>& r) {
  r.Field("anchorMin", &RectTransform::anchorMin);
  r.Field("anchorMax", &RectTransform::anchorMax);
  r.Field("pivot", &RectTransform::pivot);
  r.Field("anchoredPosition", &RectTransform::anchored_);
  r.Field("sizeDelta", &RectTransform::sizeDelta_);
}

RectTransform* RectTransform::parentRect() const {
  Object* p = object().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Walks up through the parents on each call. With a 400 unit wide parent, anchors 0 to 1 and a
// size delta of -20, the width is 380.
Vec2 RectTransform::size() const {
  const RectTransform* p = parentRect();
  if (!p) return sizeDelta_;
  Vec2 ps = p->size();
  return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta_.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta_.y};
}

// Solves size() for the size delta; without a parent rect the delta is the size itself.
void RectTransform::SetSize(Vec2 s) {
  const RectTransform* p = parentRect();
  Vec2 ps = p ? p->size() : Vec2{};
  SetSizeDelta({s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)});
}

void RectTransform::SetSizeDelta(Vec2 d) {
  // Keep the anchored position across the change: the reference may move with the size.
  Vec2 a = anchoredPosition();
  sizeDelta_ = d;
  SetAnchoredPosition(a);
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  // The pivot picks the point between the two anchors. In a parent spanning -200..200, both
  // anchors at x = 1 put the reference at 200; anchors 0 and 1 with pivot 0.5 put it at 0.
  Vec2 k{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {pr.x + pr.w * k.x, pr.y + pr.h * k.y};
}

Vec2 RectTransform::anchoredPosition() const {
  // Without an object there is no local position to compare, so the stored value is all there is.
  if (!gameObject()) return anchored_;
  // A local position set from outside since the last sync wins.
  if (synced_ && object().localPosition() != lastLocal_) return object().localPosition() - AnchorReference();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchored_ = p;
  if (!gameObject()) return;
  Vec2 local = AnchorReference() + p;
  object().SetLocalPosition(local);
  // Recording the value written here keeps the next sync from taking it for a move from outside.
  lastLocal_ = local;
  synced_ = true;
}

Rect RectTransform::RectFrom(const Rect* pr) const {
  Vec2 sz = pr ? Vec2{pr->w * (anchorMax.x - anchorMin.x) + sizeDelta_.x, pr->h * (anchorMax.y - anchorMin.y) + sizeDelta_.y}
               : sizeDelta_;
  return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

void RectTransform::Sync() {
  const RectTransform* p = gameObject() ? parentRect() : nullptr;
  Rect pr = p ? p->rect() : Rect{};
  SyncFrom(p ? &pr : nullptr);
}

void RectTransform::SyncFrom(const Rect* pr) {
  if (!gameObject()) return;
  Vec2 ref{};
  if (pr) {
    Vec2 k{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    ref = {pr->x + pr->w * k.x, pr->y + pr->h * k.y};
  }
  Vec2 local = object().localPosition();
  // Before the first sync the stored anchored position wins over any local position. After it,
  // with the reference at 50 and the object moved to 80, the anchored position becomes 30.
  if (synced_ && local != lastLocal_) {
    anchored_ = local - ref;
    ++gExternalMoves;
  } else {
    local = ref + anchored_;
    object().SetLocalPosition(local);
  }
  lastLocal_ = local;
  synced_ = true;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Rect r = rect();
  Affine m = object().WorldMatrix();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.yMax()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMax(), r.y});
}

Vec2 RectTransform::WorldCenter() const { return object().TransformPoint(rect().center()); }

}  // namespace engine
