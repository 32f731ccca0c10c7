#pragma once
// SplitMix64: tiny and identical on every platform, so a baked sound never changes between builds.
#include <cstdint>

namespace sfxsynth {

class Rng {
 public:
  explicit Rng(uint64_t seed = 1) : state(seed) {}

  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  /// Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  /// Uniform in [-1, 1).
  double Bipolar() { return Range(-1.0, 1.0); }

 private:
  uint64_t state;
};

/// Mixes several small numbers into one well-spread seed (per note, per layer).
inline uint64_t MixSeed(uint64_t a, uint64_t b, uint64_t c = 0) {
  Rng r(a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull) ^ (c << 32));
  return r.Next();
}

}  // namespace sfxsynth
