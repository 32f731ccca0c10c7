/*
 * Passes rumble calls to one replaceable callback; while none is set, calls do nothing.
 */
#include "engine/platform/rumble.h"

namespace engine {
namespace {
std::function<void(float, int)>& Backend() {
  static std::function<void(float, int)> b;
  return b;
}
}  // namespace

void Rumble(float strength, int ms) {
  if (Backend()) Backend()(strength, ms);
}
void SetRumbleBackend(std::function<void(float, int)> b) { Backend() = std::move(b); }

}  // namespace engine
