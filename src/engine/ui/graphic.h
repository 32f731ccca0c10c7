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

}  // namespace engine
