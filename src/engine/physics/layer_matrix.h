#pragma once
// Which of the 32 object layers collide with which. Box2D's own filter has
// only 16 category bits, so the engine filters contacts itself (see
// ContactLedger::ShouldCollide) and keeps the matrix here, symmetric.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  /// Every layer collides with every layer.
  LayerMatrix() { Reset(); }
  void Reset() { rows_.fill(~0u); }
  /// True when objects on layers `a` and `b` (0..31) make contacts. Out-of-range layers never do.
  bool Collides(int a, int b) const {
    return Valid(a) && Valid(b) && ((rows_[static_cast<size_t>(a)] >> b) & 1u) != 0;
  }
  /// Sets whether layers `a` and `b` collide (both directions). Ignores out-of-range layers.
  void Set(int a, int b, bool collide);
  /// Bit i set when `layer` collides with layer i; 0 for an out-of-range layer.
  uint32_t Mask(int layer) const { return Valid(layer) ? rows_[static_cast<size_t>(layer)] : 0u; }
  /// Same collisions for every pair of layers.
  bool operator==(const LayerMatrix&) const = default;

 private:
  static constexpr bool Valid(int l) { return l >= 0 && l < kLayers; }
  std::array<uint32_t, kLayers> rows_{};
};

/// True when `layer` is selected by `layerMask` (bit per layer; -1 selects all).
constexpr bool InLayerMask(int layer, int layerMask) {
  return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace engine
