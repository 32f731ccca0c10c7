/*
 * Registers the fields shared by all graphics and works out the rect and colour that subclasses
 * use in Emit. The state tint is kept apart, so a button's transition leaves `color` untouched.
 */
#include "engine/ui/graphic.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

CD_REGISTER_COMPONENT(Graphic, "Graphic") {
  r.Field("color", &Graphic::color);
  r.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Rect Graphic::rect() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect{};
}

Color Graphic::DrawColor(float alpha) const {
  Color c = Tint(color, stateTint_);
  c.a *= alpha;
  return c;
}

}  // namespace engine
