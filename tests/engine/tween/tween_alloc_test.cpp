// Running tweens must not allocate per frame: a level holds many, every frame.
#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "support/counting_new.h"

namespace engine {
namespace {

// Three endless or very long tweens on each of 200 objects cover an eased loop with a callback, a
// shake and a value setter.
TEST(TweenAllocationTest, RunningTweensAllocateNothingPerFrame) {
  Time::Reset();
  World w;
  Tween tween(w);
  int turns = 0;
  for (int i = 0; i < 200; ++i) {
    Object* o = w.CreateObject("Mover");
    Tween::MoveLocal(o, {4, 0}, 0.25f + 0.01f * static_cast<float>(i % 10))
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::PingPong)
        .OnStepComplete([&turns] { ++turns; });
    Tween::ShakeRotation(o, 100, 5);
    Tween::Value(0.0f, 1.0f, 0.3f, [o](float v) { o->SetLocalZ(v); }).SetTarget(o).SetLoops(-1);
  }
  for (int i = 0; i < 5; ++i) tween.Advance(1.0f / 60, 1.0f / 60);  // warm up
  // The counter is cleared only after the warm-up, so setup and first-frame work stay out of the
  // measurement.
  counting_new::allocations = 0;
  counting_new::counting = true;
  for (int i = 0; i < 120; ++i) tween.Advance(1.0f / 60, 1.0f / 60);
  counting_new::counting = false;
  EXPECT_EQ(counting_new::allocations.load(), 0u);
  // Guards against an idle run passing: 125 frames are about 2.08 s, so even the slowest leg, 0.34
  // s, turns six times.
  EXPECT_GT(turns, 200);
  EXPECT_EQ(tween.ActiveCount(), 600);
}

}  // namespace
}  // namespace engine
