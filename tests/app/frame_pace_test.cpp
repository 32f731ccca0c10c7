// Windowed frames keep to a fixed 60 Hz schedule: a frame that wakes late does not push every
// later frame back, and a long stall (a scene load) does not end in a burst of frames.
#include <gtest/gtest.h>

#include "app/frame_pace.h"

namespace {

using app::FramePacer;
using ms = std::chrono::duration<double, std::milli>;

TEST(FramePacer, FramesAreDueOnePeriodAfterTheLastWasDueUnlessFarBehind) {
  const FramePacer pacer(1.0 / 60.0);
  const FramePacer::Clock::time_point t0{};
  auto at = [&](double m) { return t0 + std::chrono::duration_cast<FramePacer::Clock::duration>(ms(m)); };
  const struct {
    const char* name;
    double now, next;  // ms after the last frame was due
  } cases[] = {
      {"early", 5, 16.667},
      {"woke late: the schedule holds", 17.5, 16.667},
      {"one frame behind: catches up", 30, 16.667},
      {"far behind: starts again from now", 40, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ms(pacer.Next(t0, at(c.now)) - t0).count(), c.next, 0.01);
  }
}

}  // namespace
