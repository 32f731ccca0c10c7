#pragma once
// Trails another object smoothly during play (a snake chasing the player).
#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace game {

class Follow2DTarget : public engine::Component {
 public:
  engine::Handle<engine::Object> target;
  /// Offset from the target.
  engine::Vec2 pos{};
  /// Trailing rate: fraction of the remaining distance per second.
  float speed = 20;

  void Update() override;
};

}  // namespace game
