#pragma once
// Removes its object a fixed time after its first frame (effects).
#include "engine/object/component.h"

namespace game {

class AutoDestroy : public engine::Component {
 public:
  float time = 1;  ///< seconds the object lives

  void Start() override;
};

}  // namespace game
