#pragma once
// The game's random numbers: one seeded generator, so runs are reproducible
// for a given --seed. Distributions are our own (std's differ across libraries).
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [min, max].
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float Variant();
  static uint64_t Next();
};

}  // namespace engine
