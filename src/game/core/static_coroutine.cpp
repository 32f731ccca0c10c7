/*
 * Waits by comparing the real-time clock with a fixed deadline once per frame, so it can overrun
 * by part of a frame.
 */
#include "game/core/static_coroutine.h"

#include "engine/time/time.h"

namespace game {

engine::Co StaticCoroutine::WaitForRealTime(float delay) {
  double end = engine::Time::realtimeSinceStartup() + delay;
  while (engine::Time::realtimeSinceStartup() < end) co_await engine::NextFrame();
}

}  // namespace game
