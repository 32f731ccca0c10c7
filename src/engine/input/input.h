#pragma once
// Input state of the current frame. Keys are named as SDL names them ("Space",
// "Left", "Escape", "F11"). Pointers are touches and the mouse, in window
// pixels with y down. Backends (window, script) feed events before the frame;
// the run loop calls BeginFrame before feeding and nothing clears mid-frame.
#include "engine/core/math.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

enum class PointerPhase { kDown, kMove, kUp, kCancel };

struct PointerEvent {
  int id = 0;  // 0 = mouse; touches 1..n
  Vec2 position;  // window pixels, y down
  PointerPhase phase = PointerPhase::kDown;
};

class Input {
 public:
  /// Held now.
  static bool GetKey(const std::string& key);
  /// Went down this frame.
  static bool GetKeyDown(const std::string& key);
  /// Went up this frame.
  static bool GetKeyUp(const std::string& key);
  /// Virtual buttons: names the game gives to sets of keys (SetButtons); none until it does.
  static bool GetButton(const std::string& button);
  static bool GetButtonDown(const std::string& button);
  static bool GetButtonUp(const std::string& button);
  /// Any key, button or touch went down this frame.
  static bool anyKeyDown() { return anyDown_; }
  /// Pointer events of this frame, in arrival order.
  static const std::vector<PointerEvent>& PointerEvents() { return pointerEvents_; }
  /// Pointers currently down.
  static int touchCount() { return static_cast<int>(held_.size()); }
  /// Window size in pixels (y down), set by the backend.
  static Vec2 windowSize() { return windowSize_; }
  static void SetWindowSize(Vec2 s) { windowSize_ = s; }

  /// Installs the game's virtual buttons, each with the keys that work it. Call before the first frame.
  static void SetButtons(std::vector<std::pair<std::string, std::vector<std::string>>> buttons);

  // ---- fed by backends ----
  static void BeginFrame();
  static void KeyDown(const std::string& key);
  static void KeyUp(const std::string& key);
  static void Pointer(const PointerEvent& e);
  /// Drops everything held (focus lost).
  static void ReleaseAll();

 private:
  static bool AnyOf(const std::string& button, bool (*test)(const std::string&));
  static inline std::unordered_set<std::string> keys_, down_, up_;
  static inline std::vector<PointerEvent> pointerEvents_;
  static inline std::unordered_set<int> held_;
  static inline bool anyDown_ = false;
  static inline Vec2 windowSize_{1280, 720};
};

}  // namespace engine
