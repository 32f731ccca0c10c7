#include "app/frame_pace.h"

#include <thread>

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
  const Clock::time_point now = Clock::now();
  due_ = due_ == Clock::time_point{} ? now + period_ : Next(due_, now);
  if (due_ > now) std::this_thread::sleep_until(due_);
#endif
}

}  // namespace app
