#pragma once
// Graphic: the base of everything a canvas draws (images, raw images, text).
// A graphic fills its object's RectTransform; when raycastTarget is set it
// takes pointer events there. The UI walks canvases in hierarchy order, so
// later siblings draw (and are hit) on top of earlier ones.
#include "engine/object/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect.h"

namespace engine {

class RectTransform;

/// What a graphic draws into, for one canvas pass.
struct UiDrawContext {
  DrawList& list;
  /// Clip index on `list` (RectMask2D), or -1.
  int clip = -1;
  /// Alpha of enclosing canvas groups.
  float alpha = 1;
  /// Pixels per canvas unit at the canvas root (text density).
  float density = 1;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  /// The object's rect transform (nullptr when it has none).
  RectTransform* rectTransform() const;
  /// Its rect in local space (empty without a rect transform).
  Rect rect() const;
  void SetColor(Color c) { color = c; }
  /// The tint a button's transition puts over `color` (white: none).
  void SetStateTint(Color c) { stateTint_ = c; }
  Color stateTint() const { return stateTint_; }
  /// `color` with the state tint and `alpha` applied.
  Color DrawColor(float alpha) const;

  /// Adds the graphic's geometry. `localToPixel` maps its local space to pixels;
  /// with `effect` set every vertex takes that colour (shadows and outlines).
  virtual void Emit(const UiDrawContext& ctx, const Affine& localToPixel, const Color* effect) = 0;

 private:
  Color stateTint_ = Color::White();
};

/// Fades and blocks a subtree: alpha multiplies every graphic below; a group
/// that is not interactable disables the buttons below; one that does not
/// block raycasts lets pointers through its graphics.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

/// Clips the children of its rect to it (axis-aligned, in pixels).
class RectMask2D : public Component {};

/// A drop shadow: the graphic drawn once more behind itself, offset and tinted.
class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  /// Offset in canvas units (x right, y up).
  Vec2 effectDistance{1, -1};
  /// Multiplies the effect's alpha by the graphic's.
  bool useGraphicAlpha = true;
  /// Offsets of the copies drawn behind the graphic.
  virtual int Copies(Vec2 out[4]) const {
    out[0] = effectDistance;
    return 1;
  }
};

/// An outline: four shadows, one towards each corner.
class Outline : public Shadow {
 public:
  int Copies(Vec2 out[4]) const override {
    Vec2 d = effectDistance;
    out[0] = {d.x, d.y};
    out[1] = {-d.x, d.y};
    out[2] = {d.x, -d.y};
    out[3] = {-d.x, -d.y};
    return 4;
  }
};

}  // namespace engine
