/*
 * Places the object once, in Start; without a parent or a box on it, the position is left alone.
 */
#include "game/level/stand_on_area.h"

#include "engine/object/registry.h"
#include "engine/physics/box_collider2d.h"

namespace game {

void StandOnArea::Start() {
  engine::Object* parent = object().parent();
  auto* area = parent ? parent->GetComponent<engine::BoxCollider2D>() : nullptr;
  if (!area) return;
  // The offset is the box's centre: with width 4, along 0.25 lands 1 unit left of it.
  object().SetLocalPosition(
      {area->offset.x + (along - 0.5f) * area->size.x, area->offset.y - area->size.y * 0.5f});
}

CD_REGISTER_COMPONENT(StandOnArea, "StandOnArea") { r.Field("along", &StandOnArea::along); }

}  // namespace game
