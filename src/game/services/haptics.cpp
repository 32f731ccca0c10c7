/*
 * Records each tap in the event log, then passes its pattern to a replaceable backend that by
 * default maps it to a rumble strength and length.
 */
#include "game/services/haptics.h"

#include "engine/platform/events.h"
#include "engine/platform/rumble.h"

namespace game {
namespace {
// Created on first use and returned by reference, so SetBackend replaces the very function that
// Tap calls.
std::function<void(HapticPattern)>& Backend() {
  static std::function<void(HapticPattern)> b = [](HapticPattern p) {
    // Strength and length per pattern, tuned to feel like phone taps.
    switch (p) {
      case HapticPattern::Light: engine::Rumble(0.25f, 20); break;
      case HapticPattern::Medium: engine::Rumble(0.5f, 35); break;
      case HapticPattern::Heavy: engine::Rumble(0.9f, 60); break;
      case HapticPattern::Success: engine::Rumble(0.6f, 120); break;
    }
  };
  return b;
}
}  // namespace

const char* Haptics::Name(HapticPattern p) {
  switch (p) {
    case HapticPattern::Light: return "light";
    case HapticPattern::Medium: return "medium";
    case HapticPattern::Heavy: return "heavy";
    case HapticPattern::Success: return "success";
  }
  // Fallback for a value outside the enum.
  return "light";
}

void Haptics::Tap(HapticPattern p) {
  engine::EventLog::Record("haptic", {{"pattern", Name(p)}});
  // An empty function given to SetBackend silences the device, while the tap above is still
  // recorded.
  if (Backend()) Backend()(p);
}

void Haptics::SetBackend(std::function<void(HapticPattern)> b) { Backend() = std::move(b); }

}  // namespace game
