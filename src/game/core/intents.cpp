/*
 * Joins intents to the engine's virtual buttons by one string: Bindings lists the keys under
 * Name(i), and Pressed and Released query that same name, so the two sides cannot drift apart.
 * AnyPressed bypasses the bindings.
 */
#include "game/core/intents.h"

#include "engine/input/input.h"

namespace game {

const char* Intents::Name(Intent i) {
  switch (i) {
    case Intent::Jump: return "Jump";
    case Intent::Fire: return "Fire";
    case Intent::Pause: return "Pause";
    case Intent::Back: return "Back";
    case Intent::Restart: return "Restart";
    case Intent::Reload: return "Reload";
  }
  // Reached only by a value outside the enum; a new intent needs a case above and a row in
  // Bindings.
  return "";
}

std::vector<std::pair<std::string, std::vector<std::string>>> Intents::Bindings() {
  // The only place key names live; "AC Back" is a phone's back key.
  return {{Name(Intent::Jump), {"Up", "Pad A"}},
          {Name(Intent::Fire), {"Right", "Pad X", "Pad RightTrigger"}},
          {Name(Intent::Pause), {"Pad Start"}},
          {Name(Intent::Back), {"Escape", "Pad Back", "AC Back"}},
          {Name(Intent::Restart), {"Space"}},
          {Name(Intent::Reload), {"R"}}};
}

bool Intents::Pressed(Intent i) { return engine::Input::GetButtonDown(Name(i)); }
bool Intents::Released(Intent i) { return engine::Input::GetButtonUp(Name(i)); }
bool Intents::AnyPressed() { return engine::Input::anyKeyDown(); }

}  // namespace game
