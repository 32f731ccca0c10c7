#pragma once
// The player's controller. This first form carries what the game manager
// needs (start running, die); movement, contacts and shots build on it.
#include "engine/object/component.h"

#include <string>

namespace game {

class PlayerController : public engine::Component {
 public:
  std::string walkTrigger = "Walk";

  static inline PlayerController* agent = nullptr;
  static inline engine::Object* player = nullptr;

  void Awake() override;
  void OnDestroy() override;

  /// Starts the run: fires the walk trigger and sets `play`.
  void Play();
  /// Plays the death, stops and falls through the level.
  void Dead();

  bool play = false;
  bool isDead = false;
};

}  // namespace game
