#pragma once
// The magnet field around the character: coins that come inside it take off
// toward the player.
#include "engine/object/component.h"

namespace game {

class Magnet : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
