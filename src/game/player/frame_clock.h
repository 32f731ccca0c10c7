#pragma once
// The beat of a frame animation on scene time. Ticks are kept on a grid of
// `interval` seconds, so 0.1 s gives exactly 10 frames a second and 0.08 s
// exactly 12.5 at 60 Hz; an elapsed time that is an exact multiple of a
// frame (1/60 s) counts as elapsed whatever the rounding of the clock.
namespace game {

struct FrameClock {
  double last = 0;

  /// True when the next frame is due at `now` (seconds since the scene loaded).
  bool Tick(double now, double interval) {
    constexpr double kSlack = 1e-4;  // far below a frame, far above float rounding
    if (interval <= 0 || now - last + kSlack < interval) return false;
    last += interval;
    // Behind by more than a beat (a stall, a clock jump): start the grid again here.
    if (now - last + kSlack >= interval) last = now;
    return true;
  }
};

}  // namespace game
