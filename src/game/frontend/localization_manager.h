#pragma once
// The localisation manager (kept across scene loads, first one wins). This
// first form is what the start scene's loaders need; languages build on it.
#include "engine/object/component.h"

namespace game {

class LocalizationManager : public engine::Component {
 public:
  static inline LocalizationManager* instance = nullptr;
  void Awake() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace game
