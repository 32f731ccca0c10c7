#pragma once
// Frame timing of a run for the report's `perf` key: start-up to the first
// frame, the first frame itself, and the frame period and game work (the
// frame less its drawing) as P50/P99/max, with the pixels the renderer shaded.
// Wall-clock figures in headless runs too (their game clock is virtual).
// Fixed histograms: recording a frame allocates nothing.
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdint>

namespace app {

/// Milliseconds from 0 to 100 in 0.01 ms bins; longer ones land in the last bin (max stays exact).
class MsHistogram {
 public:
  void Add(double ms);
  /// The q-quantile (0..1) to a bin's width, or 0 when empty.
  double Quantile(double q) const;
  double max() const { return max_; }
  uint64_t count() const { return count_; }
  nlohmann::json Json() const;

 private:
  static constexpr int kBins = 10000;
  static constexpr double kBinMs = 0.01;
  std::array<uint32_t, kBins> bins_{};
  uint64_t count_ = 0;
  double max_ = 0;
};

class PerfStats {
 public:
  using Clock = std::chrono::steady_clock;
  /// Forgets everything; `processStart` is when the process began.
  void Reset(Clock::time_point processStart);
  /// One frame: when it began, when its game work began (after the script's commands, which
  /// may save screenshots) and when it ended, the part spent drawing, and the pixels drawn (and
  /// of those, the ones blended).
  void Frame(Clock::time_point begin, Clock::time_point workBegin, Clock::time_point end, double drawSeconds,
             uint64_t pixels, uint64_t blended = 0);
  /// The target's size, for the pixels-per-screen ratio.
  void SetScreen(int w, int h) { screen_ = static_cast<uint64_t>(w) * static_cast<uint64_t>(h); }
  nlohmann::json Json() const;

  /// The run's figures (the report reads them).
  static PerfStats& Current();
  /// When this process started (static initialisation, before main).
  static Clock::time_point ProcessStart();

 private:
  Clock::time_point start_{};
  Clock::time_point lastBegin_{};
  double firstFrameEndMs_ = -1, firstFrameMs_ = -1;
  uint64_t frames_ = 0, drawnFrames_ = 0, pixels_ = 0, pixelsMax_ = 0, blended_ = 0, screen_ = 0;
  MsHistogram period_, work_;
};

}  // namespace app
