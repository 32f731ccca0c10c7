/*
 * Advances the real and scaled game clocks once per frame, keeping running totals in double while
 * handing out frame deltas as float.
 */
#include "engine/time/time.h"

namespace engine {

float Time::BeginFrame(double realDt) {
  realDelta_ = static_cast<float>(realDt);
  real_ += realDt;
  double game = realDt * scale_;
  delta_ = static_cast<float>(game);
  time_ += game;
  return delta_;
}

void Time::Reset() {
  time_ = real_ = levelLoadTime_ = 0;
  delta_ = realDelta_ = 0;
  scale_ = 1;
  frames_ = steps_ = 0;
  inStep_ = false;
  targetFrameRate_ = 60;
}

}  // namespace engine
