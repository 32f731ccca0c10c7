#pragma once
// The Host is what the run loop talks to each frame: a window (SDL) or a
// headless target. Modules that provide one register it (see module.h).
#include <string>

namespace engine {

class Host {
 public:
  virtual ~Host() = default;
  /// Feeds this frame's window, key, pointer and gamepad events into Input
  /// and Application (focus). Returns false when the user closed the window.
  virtual bool PollEvents() = 0;
  /// Shows the frame just rendered (window) or nothing (headless).
  virtual void Present() {}
  /// Writes the last rendered frame as PNG; false with a reason on failure.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) {
    error = "no renderer in this build";
    (void)path;
    return false;
  }
  virtual bool IsHeadless() const = 0;
};

}  // namespace engine
