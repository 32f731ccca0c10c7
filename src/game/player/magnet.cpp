/*
 * Enables the Star component of coins entering the field; collected coins are passed over, since
 * CollectCoin has retagged them "Untagged".
 */
#include "game/player/magnet.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/physics/collider.h"
#include "game/player/star.h"

namespace game {

void Magnet::OnTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (!o.CompareTag("Star")) return;
  if (auto* s = o.GetComponent<Star>()) s->SetEnabled(true);
}

CD_REGISTER_COMPONENT(Magnet, "Magnet") {}

}  // namespace game
