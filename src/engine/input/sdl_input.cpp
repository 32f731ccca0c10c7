/*
 * Turns SDL events into calls on Input, with Handle as the single entry point. Between events it
 * keeps only what SDL does not supply in the form Input wants: small numbers for the fingers that
 * are down, the open controllers, and whether each trigger counts as pressed. Mouse positions are
 * multiplied by the scale and touches by the output size, so SetScale must follow changes to the
 * window. Forget clears this side's state and belongs together with Input::ReleaseAll, which
 * clears the other.
 */
#include "engine/input/sdl_input.h"

#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlInput::~SdlInput() {
  for (auto* p : pads_) SDL_GameControllerClose(p);
}

void SdlInput::OpenControllers() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* c = SDL_GameControllerOpen(i)) pads_.push_back(c);
}

const char* SdlInput::PadButtonName(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return "Pad A";
    case SDL_CONTROLLER_BUTTON_B: return "Pad B";
    case SDL_CONTROLLER_BUTTON_X: return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y: return "Pad Y";
    case SDL_CONTROLLER_BUTTON_START: return "Pad Start";
    case SDL_CONTROLLER_BUTTON_BACK: return "Pad Back";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad RightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Pad Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Pad Right";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Pad Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Pad Down";
    default: return "";
  }
}

// Returns the pointer id of an SDL finger, or -1 for an unknown one when create is false. With ids
// 1 and 3 in use, a new finger gets 2. Zero is never handed out, as it means the mouse.
int SdlInput::FingerId(int64_t finger, bool create) {
  for (auto& f : fingers_)
    if (f.sdl == finger) return f.id;
  if (!create) return -1;
  // Touches are numbered from 1, reusing the lowest free number.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
  fingers_.push_back({finger, id});
  return id;
}

// A finger still on the screen afterwards has no entry, so Handle drops its later moves and its
// lift until it touches again.
void SdlInput::Forget() {
  fingers_.clear();
  leftTrigger_ = rightTrigger_ = false;
  mouseDown_ = false;
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Repeats are skipped here because Input::KeyDown ignores them only while the key is held:
      // after ReleaseAll, a repeat would press the key again.
      if (!e.key.repeat) Input::KeyDown(SDL_GetKeyName(e.key.keysym.sym));
      return true;
    case SDL_KEYUP:
      Input::KeyUp(SDL_GetKeyName(e.key.keysym.sym));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can also report touches as mouse events under this id. The finger cases already handle
      // them, so passing these on would count each touch twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouseDown_ = down;
      Input::Pointer({0, {e.button.x * scale_.x, e.button.y * scale_.y}, down ? PointerPhase::kDown : PointerPhase::kUp});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      Input::Pointer({0, {e.motion.x * scale_.x, e.motion.y * scale_.y}, PointerPhase::kMove});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as fractions of the window, unlike the mouse's window points.
      // With an output width of 1280, x = 0.25 becomes 320.
      Vec2 p{e.tfinger.x * output_.x, e.tfinger.y * output_.y};
      if (e.type == SDL_FINGERDOWN) {
        Input::Pointer({FingerId(e.tfinger.fingerId, true), p, PointerPhase::kDown});
      } else {
        int id = FingerId(e.tfinger.fingerId, false);
        if (id < 0) return true;
        if (e.type == SDL_FINGERMOTION) {
          Input::Pointer({id, p, PointerPhase::kMove});
        } else {
          Input::Pointer({id, p, PointerPhase::kUp});
          // Done after the release is sent, which needs the id; from here the number is free for
          // the next touch.
          std::erase_if(fingers_, [&](const Finger& f) { return f.sdl == e.tfinger.fingerId; });
        }
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // SDL returns the same pointer for a controller that is already open, so the search keeps
        // one entry per pad.
        if (std::find(pads_.begin(), pads_.end(), c) == pads_.end()) pads_.push_back(c);
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // On removal `which` is an instance id, while on arrival it is a device index, hence the
      // different lookup.
      SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which);
      if (c) {
        // Taken off the list before closing, so the destructor does not close it again.
        pads_.erase(std::remove(pads_.begin(), pads_.end(), c), pads_.end());
        SDL_GameControllerClose(c);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = PadButtonName(e.cbutton.button);
      if (*name) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN) Input::KeyDown(name);
        else Input::KeyUp(name);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // Triggers act as buttons, with hysteresis so a half-pressed trigger does not chatter.
      float v = e.caxis.value / 32767.0f;
      bool* state = nullptr;
      const char* name = nullptr;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) { state = &leftTrigger_; name = "Pad LeftTrigger"; }
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) { state = &rightTrigger_; name = "Pad RightTrigger"; }
      // Stick axes end here: they count as input events but feed nothing.
      if (!state) return true;
      // For example, 20000 (0.61) presses the trigger, 13000 (0.40) leaves it pressed and 9000
      // (0.27) releases it. Between the two thresholds the previous state stands.
      if (!*state && v > 0.5f) { *state = true; Input::KeyDown(name); }
      else if (*state && v < 0.3f) { *state = false; Input::KeyUp(name); }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
