#pragma once
// A jump blocker: once the character has passed through it, jumps are
// ignored for the rest of the attempt (shots still go). The next load of
// the level brings a fresh game manager and with it the jumps.
#include "engine/object/component.h"

namespace game {

class BlockJump : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
