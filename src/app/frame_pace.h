#pragma once
// The end of a frame: what the run loop waits for before the next one.
#include <chrono>

namespace app {

/// Desktop: sleeps out what is left of `frame` seconds after `frameStart` when vsync has not
/// (nothing when headless). Browser: hands the thread back until the next animation frame.
void WaitForNextFrame(bool headless, std::chrono::steady_clock::time_point frameStart, double frame);

}  // namespace app
