#pragma once
// Rumble on whatever device can: the input backend installs the real one.
#include <functional>

namespace engine {

/// Rumbles at `strength` 0..1 for `ms` milliseconds; nothing without a device.
void Rumble(float strength, int ms);
void SetRumbleBackend(std::function<void(float, int)> b);

}  // namespace engine
