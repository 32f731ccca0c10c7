#include "engine/ui/graphic.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

CD_REGISTER_COMPONENT(Graphic, "Graphic") {
  r.Field("color", &Graphic::color);
  r.Field("raycastTarget", &Graphic::raycastTarget);
}

CD_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup") {
  r.Field("alpha", &CanvasGroup::alpha);
  r.Field("interactable", &CanvasGroup::interactable);
  r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  r.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CD_REGISTER_COMPONENT(RectMask2D, "RectMask2D") {}

CD_REGISTER_COMPONENT(Shadow, "Shadow") {
  r.Field("effectColor", &Shadow::effectColor);
  r.Field("effectDistance", &Shadow::effectDistance);
  r.Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

CD_REGISTER_COMPONENT(Outline, "Outline") { r.Base<Shadow>(); }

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
