/*
 * Builds the wait records that sequences co_await; on suspension the awaiter moves its record and
 * the coroutine handle into the current runner, if one is set.
 */
#include "engine/time/coroutine.h"

#include "engine/core/log.h"
#include "engine/time/time.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace detail {
// Returns a reference so that callers can also set the slot, which starts out null.
CoRunner*& CurrentRunner() {
  static CoRunner* current = nullptr;
  return current;
}
void ReportCoroutineException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    LogError(std::string("timed sequence failed: ") + ex.what());
  } catch (...) {
    LogError("timed sequence failed");
  }
}
}  // namespace detail

detail::WaitAwaiter WaitForSeconds(double seconds) {
  CoWait w;
  if (seconds <= 0) {
    w.kind = CoWait::kFrame;
    w.frame = Time::frameCount();
  } else {
    w.kind = CoWait::kGame;
    // The deadline is fixed at this call, not at the co_await: at time 12.0, 1.5 seconds gives
    // 13.5.
    w.until = Time::time() + seconds;
  }
  return {std::move(w)};
}

detail::WaitAwaiter WaitForRealSeconds(double seconds) {
  CoWait w;
  w.kind = CoWait::kReal;
  w.until = Time::realtimeSinceStartup() + seconds;
  return {std::move(w)};
}

detail::WaitAwaiter NextFrame() {
  CoWait w;
  w.kind = CoWait::kFrame;
  w.frame = Time::frameCount();
  return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
  CoWait w;
  w.kind = CoWait::kUntil;
  // Moved in, so captured references must outlive the wait.
  w.pred = std::move(pred);
  return {std::move(w)};
}

}  // namespace engine
