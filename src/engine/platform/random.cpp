/*
 * Draws every number from one shared 64-bit state, so any extra call shifts all later results.
 */
#include "engine/platform/random.h"

namespace engine {
namespace {
uint64_t gState = 0x9E3779B97F4A7C15ull;
}

// Seed 0 gives the same state as never seeding.
void Random::Seed(uint64_t seed) { gState = seed ^ 0x9E3779B97F4A7C15ull; }

// splitmix64: tiny, fast and well distributed.
uint64_t Random::Next() {
  uint64_t z = (gState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, since the span of two ints can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps it uniform.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = Next(); while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

// 24 bits fit a float exactly; dividing by the largest such value makes 1 reachable.
float Random::Variant() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Variant(); }

}  // namespace engine
