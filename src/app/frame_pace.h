#pragma once
// The end of a frame: what the run loop waits for before the next one.
#include <chrono>

namespace app {

/// Frames on a fixed schedule of `period` seconds: each is due one period after the last was
/// due, not after it ended, so sleeping a little long never drifts the rate below 60 Hz.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(double period) : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period))) {}
  /// When the frame after the one due at `due` is, given that it is `now`: a frame more than a
  /// period late starts the schedule again from now (no burst of frames to catch up).
  Clock::time_point Next(Clock::time_point due, Clock::time_point now) const {
    const Clock::time_point next = due + period_;
    return next + period_ < now ? now : next;
  }
  /// Desktop: sleeps until the next frame is due (nothing when headless; a display's vsync may
  /// already have waited). Browser: hands the thread back until the next animation frame.
  void Wait(bool headless);

 private:
  Clock::duration period_;
  Clock::time_point due_{};
  [[maybe_unused]] bool exactWake_ = false;  // this thread's timer slack is set
};

}  // namespace app
