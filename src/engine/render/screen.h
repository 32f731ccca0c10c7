#pragma once
// Screen: the size of the output in pixels (what cameras and canvases fill).
// Set by the host; tests without a host set it through Input::SetWindowSize.
#include "engine/input/input.h"

namespace engine {

class Screen {
 public:
  static int width() { return static_cast<int>(Input::windowSize().x); }
  static int height() { return static_cast<int>(Input::windowSize().y); }
  static Vec2 size() { return Input::windowSize(); }
  /// Window pixels (y down, as pointers report) to screen points (y up from the bottom-left).
  static Vec2 FromWindow(Vec2 p) { return {p.x, Input::windowSize().y - p.y}; }
  static Vec2 ToWindow(Vec2 p) { return {p.x, Input::windowSize().y - p.y}; }
};

}  // namespace engine
