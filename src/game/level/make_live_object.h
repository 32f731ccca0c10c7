#pragma once
// Keeps its object alive across scene loads, once per process: the first one
// survives, copies in later scenes remove themselves.
#include "engine/object/component.h"

namespace game {

class MakeLiveObject : public engine::Component {
 public:
  static inline MakeLiveObject* instance = nullptr;

  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
