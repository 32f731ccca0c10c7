#pragma once
// Stands a picture on the bottom edge of its parent's box area, wherever the
// level's rectangle made that area: `along` 0 at its left end, 1 at its right.
#include "engine/object/component.h"

namespace game {

class StandOnArea : public engine::Component {
 public:
  float along = 0.5f;

  void Start() override;
};

}  // namespace game
