#pragma once
// What the player means, whatever fed it: keys, pad buttons and script keys
// are read from this frame's input through the bindings; touch buttons and
// the start overlay's help animation press and release intents directly.
// Game code reads intents, never key names, so a new device is one binding.
#include "game/services/notification.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

enum class Intent {
  Jump,     ///< jump from the ground, or jetpack thrust while held
  Fire,     ///< one shot
  Pause,    ///< the pause button during play
  Back,     ///< close a pop-up, step back a screen, or pause during play
  Restart,  ///< the desktop's restart key
  Reload,   ///< a developer's reload of the scene
};

/// Who pressed an intent directly.
enum class IntentSource {
  Touch,  ///< an on-screen button; it has already checked the control locks
  Demo,   ///< the help animation: shows the move, never starts the attempt, fires silently
};

class Intents {
 public:
  /// The engine virtual button that carries an intent's keys.
  static const char* Name(Intent i);
  /// Every intent with its keys and pad buttons, handed to the engine before the first frame.
  static std::vector<std::pair<std::string, std::vector<std::string>>> Bindings();

  /// A bound key or pad button went down this frame (a script's keys too).
  static bool Pressed(Intent i);
  /// A bound key or pad button went up this frame.
  static bool Released(Intent i);
  /// Any key, pad button or touch went down this frame: "press anything" moments.
  static bool AnyPressed();

  /// Raised at once, on the main thread, when a touch button or the help animation
  /// presses (true) or releases (false) an intent; the character acts on it.
  static inline Notification<Intent, bool, IntentSource> OnDirect;
  static void Press(Intent i, IntentSource from) { OnDirect.Raise(i, true, from); }
  static void Release(Intent i, IntentSource from) { OnDirect.Raise(i, false, from); }
};

}  // namespace game
