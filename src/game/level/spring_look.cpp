/*
 * Turns the flags of the Springs on the same object into one index in Start, then uses it to pick
 * from parallel lists. The giraffe wins if both flags are set, and without Springs nothing is
 * changed.
 */
#include "game/level/spring_look.h"

#include "engine/object/registry.h"
#include "engine/physics/box_collider2d.h"
#include "game/level/springs.h"

namespace game {

void SpringLook::Start() {
  auto* spring = GetComponent<Springs>();
  if (!spring) return;
  // Read before the first push: a waterspout's flag clears with it.
  kind_ = spring->isGiraffe ? 1 : spring->isWaterspout ? 2 : 0;
  const size_t k = static_cast<size_t>(kind_);
  for (size_t i = 0; i < looks.size(); ++i)
    if (engine::Object* o = looks[i].Get()) o->SetActive(i == k);
  if (auto* area = GetComponent<engine::BoxCollider2D>()) {
    // A list too short for the chosen index leaves the collider's own value in place; the sound
    // below follows the same rule.
    if (k < areaSizes.size()) area->size = areaSizes[k];
    if (k < areaOffsets.size()) area->offset = areaOffsets[k];
  }
  if (k < sounds.size() && sounds[k]) spring->sound = sounds[k];
}

CD_REGISTER_COMPONENT(SpringLook, "SpringLook") {
  r.Field("looks", &SpringLook::looks);
  r.Field("areaSizes", &SpringLook::areaSizes);
  r.Field("areaOffsets", &SpringLook::areaOffsets);
  r.Field("sounds", &SpringLook::sounds);
}

}  // namespace game
