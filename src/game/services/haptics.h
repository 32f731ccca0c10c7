#pragma once
// Haptic taps: SDL rumble where a device has it; every tap is recorded in the
// run's events either way. Tests install a double through SetBackend.
#include <functional>
#include <string>

namespace game {

enum class HapticPattern { Light, Medium, Heavy, Success };

class Haptics {
 public:
  static void Tap(HapticPattern p);
  static void Light() { Tap(HapticPattern::Light); }
  static void Medium() { Tap(HapticPattern::Medium); }
  static void Heavy() { Tap(HapticPattern::Heavy); }
  static void Success() { Tap(HapticPattern::Success); }
  static const char* Name(HapticPattern p);
  /// Replaces the device backend (the SDL rumble by default).
  static void SetBackend(std::function<void(HapticPattern)> b);
};

}  // namespace game
