#pragma once
// RectTransform: a UI element's rectangle, laid out against its parent's:
// anchors (0..1 of the parent rect), pivot (0..1 of its own rect), anchored
// position (pivot offset from the anchor reference point) and size delta.
// The layout writes the object's local position, so object positions are in
// canvas units (screen pixels, y up, for an overlay canvas); code that moves
// the object's local position directly moves the anchored position with it.
#include "engine/core/motion_hooks.h"
#include "engine/object/component.h"
#include "engine/object/registry.h"
#include "engine/render/rect.h"

namespace engine {

class RectTransform : public Component, public ITweenAnchored {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  /// The pivot's offset from the anchor reference point, canvas units.
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 d);
  /// Size of the rect, canvas units.
  Vec2 size() const;
  /// Sets the size keeping the anchors (changes sizeDelta).
  void SetSize(Vec2 s);
  /// The rect in the object's local space (origin at the pivot).
  Rect rect() const;
  /// Corners in world (canvas) space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  /// The rect's centre in world (canvas) space.
  Vec2 WorldCenter() const;
  /// The parent's rect transform, or nullptr.
  RectTransform* parentRect() const;
  /// Applies the layout to the object's local position (the UI does this every frame).
  void Sync();
  /// Sync given the parent's rect (nullptr: the parent has no rect transform); the
  /// layout pass hands each child its parent's rect instead of walking up again.
  void SyncFrom(const Rect* parentRect);
  /// This rect, given the parent's rect as SyncFrom takes it.
  Rect RectFrom(const Rect* parentRect) const;
  /// How many syncs so far found the object moved from outside (and took its place as the new
  /// anchored position): a layout that found none is one that a second would not change.
  static uint64_t ExternalMoves();

  void Awake() override { Sync(); }
  Vec2 GetAnchored() const override { return anchoredPosition(); }
  void SetAnchored(Vec2 p) override { SetAnchoredPosition(p); }

  static void Register(TypeBuilder<RectTransform>& r);

 private:
  /// Where anchoredPosition (0, 0) puts the pivot, in the parent's local space.
  Vec2 AnchorReference() const;
  Vec2 anchored_{};
  Vec2 sizeDelta_{100, 100};
  bool synced_ = false;
  Vec2 lastLocal_{};
};

}  // namespace engine
