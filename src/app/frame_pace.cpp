#include "app/frame_pace.h"

#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#ifdef __EMSCRIPTEN__
namespace web {
void AwaitAnimationFrame();
}
#endif

namespace app {

void FramePacer::Wait(bool headless) {
#ifdef __EMSCRIPTEN__
  (void)headless;
  web::AwaitAnimationFrame();
#else
  if (headless) return;
#ifdef __linux__
  // By default the kernel may end a sleep up to 50 us late to batch wake-ups: at a fixed
  // 60 Hz schedule that lateness is the whole tail of the frame period.
  if (!exactWake_) {
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    exactWake_ = true;
  }
#endif
  const Clock::time_point now = Clock::now();
  due_ = due_ == Clock::time_point{} ? now + period_ : Next(due_, now);
  if (due_ > now) {
    // Even with exact timers a sleep ends tens of microseconds late, by how busy the CPUs are, and
    // that lateness is the frame period's tail: the last stretch is waited out awake (~0.6% of a CPU).
    constexpr auto kAwake = std::chrono::microseconds(100);
    std::this_thread::sleep_until(due_ - kAwake);
    while (Clock::now() < due_) std::this_thread::yield();
  }
#endif
}

}  // namespace app
