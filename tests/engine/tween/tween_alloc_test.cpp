// Running tweens must not allocate per frame: a level holds many, every frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};
}  // namespace

// Counts every allocation of this test executable while gCounting is set.
// GCC flags malloc/free inside a replaced operator new/delete pair as a mismatch; it is the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace engine {
namespace {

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
  gAllocations = 0;
  gCounting = true;
  for (int i = 0; i < 120; ++i) tween.Advance(1.0f / 60, 1.0f / 60);
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_GT(turns, 200);
  EXPECT_EQ(tween.ActiveCount(), 600);
}

}  // namespace
}  // namespace engine
