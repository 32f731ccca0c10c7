/*
 * Collects one run's frame timings and pixel counts and turns them into the report's figures. The
 * run loop resets the shared instance, then calls Frame once per finished frame, which feeds two
 * histograms and running totals; Json derives quantiles and averages from these on demand and
 * changes nothing.
 */
#include "app/perf_stats.h"

#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {
const PerfStats::Clock::time_point gProcessStart = PerfStats::Clock::now();

double Ms(PerfStats::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Round3(double v) { return std::round(v * 1000) / 1000; }
}  // namespace

void MsHistogram::Add(double ms) {
  ms = std::max(0.0, ms);
  // Truncation picks the bin: 16.675 ms goes to bin 1667, which covers 16.67 to 16.68. Anything
  // past the range is clamped to the last bin.
  const int bin = std::min(kBins - 1, static_cast<int>(ms / kBinMs));
  ++bins_[static_cast<size_t>(bin)];
  ++count_;
  max_ = std::max(max_, ms);
}

double MsHistogram::Quantile(double q) const {
  if (count_ == 0) return 0;
  // The rank counts samples from the smallest, starting at 1: with 5 samples the median is
  // ceil(2.5) = 3, the third. The floor of 1 keeps q = 0 from matching an empty first bin.
  const uint64_t rank = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(q * static_cast<double>(count_))));
  uint64_t seen = 0;
  for (int i = 0; i < kBins; ++i) {
    seen += bins_[static_cast<size_t>(i)];
    // The bin's upper edge is reported, capped so that no quantile exceeds the true maximum. The
    // last bin has no upper edge, so it answers with the maximum.
    if (seen >= rank) return i == kBins - 1 ? max_ : std::min(max_, (i + 1) * kBinMs);
  }
  return max_;
}

nlohmann::json MsHistogram::Json() const {
  return {{"p50", Round3(Quantile(0.5))}, {"p99", Round3(Quantile(0.99))}, {"max", Round3(max_)}};
}

PerfStats& PerfStats::Current() {
  static PerfStats s;
  return s;
}

PerfStats::Clock::time_point PerfStats::ProcessStart() { return gProcessStart; }

void PerfStats::Reset(Clock::time_point processStart) {
  // The screen size describes the target, not the run, so it survives the reset.
  const uint64_t screen = screen_;
  *this = PerfStats();
  screen_ = screen;
  start_ = processStart;
}

void PerfStats::Frame(Clock::time_point begin, Clock::time_point workBegin, Clock::time_point end, double drawSeconds,
                      uint64_t pixels, uint64_t blended) {
  if (frames_ == 0) {
    firstFrameMs_ = Ms(end - begin);
    firstFrameEndMs_ = Ms(end - start_);
  } else {
    // Periods run from begin to begin, so N frames give N - 1 of them.
    period_.Add(Ms(begin - lastBegin_));
  }
  lastBegin_ = begin;
  ++frames_;
  work_.Add(std::max(0.0, Ms(end - workBegin) - drawSeconds * 1000));
  // Frames that shaded nothing stay out of the pixel averages but still count in the timings.
  if (pixels) {
    ++drawnFrames_;
    pixels_ += pixels;
    blended_ += blended;
    pixelsMax_ = std::max(pixelsMax_, pixels);
  }
}

nlohmann::json PerfStats::Json() const {
  // Both first-frame times start at -1 and are clamped to 0 if no frame was recorded.
  nlohmann::json j = {{"startupToFirstFrameMs", Round3(std::max(0.0, firstFrameEndMs_))},
                      {"firstFrameMs", Round3(std::max(0.0, firstFrameMs_))},
                      {"frames", frames_},
                      {"framePeriodMs", period_.Json()},
                      {"gameWorkMs", work_.Json()}};
  const double mean = drawnFrames_ ? static_cast<double>(pixels_) / static_cast<double>(drawnFrames_) : 0;
  j["pixelsShaded"] = {{"perFrame", std::llround(mean)},
                       {"max", pixelsMax_},
                       {"screen", screen_},
                       {"perScreen", screen_ ? Round3(mean / static_cast<double>(screen_)) : 0.0},
                       {"blendedPerScreen", screen_ && drawnFrames_ ? Round3(static_cast<double>(blended_) /
                                                                             static_cast<double>(drawnFrames_) /
                                                                             static_cast<double>(screen_))
                                                                    : 0.0}};
  constexpr double kMiB = 1024.0 * 1024.0;
  j["textureMiB"] = {{"resident", Round3(static_cast<double>(engine::Texture::GpuBytes()) / kMiB)},
                     {"peak", Round3(static_cast<double>(engine::Texture::GpuBytesPeak()) / kMiB)}};
  return j;
}

}  // namespace app
