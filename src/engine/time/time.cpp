#include "engine/time/time.h"

namespace engine {

float Time::BeginFrame(float realDt) {
  realDelta_ = realDt;
  real_ += realDt;
  delta_ = realDt * scale_;
  time_ += delta_;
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
