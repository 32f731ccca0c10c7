/*
 * Refits the panel on every update by setting one uniform scale, the smallest of 1 and the
 * parent-to-panel ratios of width and height.
 */
#include "game/frontend/scale_to_fit.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace game {

void ScaleToFit::Fit() {
  auto* rt = GetComponent<engine::RectTransform>();
  engine::RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent) return;
  const engine::Vec2 size = rt->size(), room = parent->size();
  // An empty rect would make the divisions below meaningless, so the scale is left as it was.
  if (size.x <= 0 || size.y <= 0) return;
  // A 1920x1080 panel in a 1440x1080 parent gets min(1, 0.75, 1) = 0.75.
  const float s = std::min({1.0f, room.x / size.x, room.y / size.y});
  object().SetLocalScale({s, s});
}

CD_REGISTER_COMPONENT(ScaleToFit, "ScaleToFit") {}

}  // namespace game
