#include "app/frame_pace.h"

#include <thread>

#ifdef __EMSCRIPTEN__
namespace web {
void AwaitAnimationFrame();
}
#endif

namespace app {

void WaitForNextFrame(bool headless, std::chrono::steady_clock::time_point frameStart, double frame) {
#ifdef __EMSCRIPTEN__
  (void)headless, (void)frameStart, (void)frame;
  web::AwaitAnimationFrame();
#else
  if (headless) return;
  auto spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
  if (spent < frame - 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(frame - spent - 0.001));
#endif
}

}  // namespace app
