#pragma once
// The SDL input backend: keys (by SDL key name), mouse and touch (as pointers
// in output pixels, y down) and game controllers (hot-plugged; buttons as the
// key names "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Start", "Pad Back",
// "Pad LeftShoulder", "Pad RightShoulder", "Pad Left/Right/Up/Down" and the
// triggers "Pad LeftTrigger", "Pad RightTrigger") fed into engine::Input.
#include "engine/core/math.h"

#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Opens the controllers already plugged in.
  void OpenControllers();
  /// Translates one event; returns true when it was an input event.
  bool Handle(const SDL_Event& e);
  /// Output pixels per window point (HiDPI), and the output size for touches.
  void SetScale(Vec2 pixelsPerPoint, Vec2 outputSize) {
    scale_ = pixelsPerPoint;
    output_ = outputSize;
  }
  /// Forgets held fingers and triggers (focus lost: Input::ReleaseAll reports the releases).
  void Forget();

  /// The key name of an SDL game controller button, or "" for unmapped ones.
  static const char* PadButtonName(int sdlButton);

 private:
  int FingerId(int64_t finger, bool create);
  struct Finger { int64_t sdl; int id; };
  std::vector<Finger> fingers_;
  std::vector<_SDL_GameController*> pads_;
  bool leftTrigger_ = false, rightTrigger_ = false;
  bool mouseDown_ = false;
  Vec2 scale_{1, 1};
  Vec2 output_{1280, 720};
};

}  // namespace engine
