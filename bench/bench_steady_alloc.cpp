// Allocations per frame in steady play: Level_1 played by its solution, once for a short
// and once for a longer time; the difference of the two runs' allocation counts over the
// difference of their frames is what each frame of play allocates, start-up and the level's
// load left out (a first short run fills the caches the process keeps). Headless always; also in a window when $DISPLAY is set (xvfb-run), where
// every frame is drawn too.
#include <benchmark/benchmark.h>

#include "app/options.h"
#include "app/run.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <unistd.h>

namespace {
std::atomic<uint64_t> gCount{0}, gBytes{0};
}  // namespace

// Counts every allocation of the process (the game's, the libraries' through operator new).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gCount.fetch_add(1, std::memory_order_relaxed);
  gBytes.fetch_add(n, std::memory_order_relaxed);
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

namespace {

namespace fs = std::filesystem;

struct Run {
  uint64_t allocations = 0, bytes = 0, frames = 0;
};

Run Play(const fs::path& dir, bool headless, double seconds) {
  fs::remove_all(dir / "data");
  app::Options o;
  o.dataDir = (dir / "data").string();
  o.headless = headless;
  o.scene = "Level_1";
  o.seconds = seconds;
  o.scriptFile = (fs::path(CD_SOURCE_DIR) / "assets/levels/solutions/Level_1.txt").string();
  o.reportFile = (dir / "report.json").string();
  const uint64_t c0 = gCount.load(), b0 = gBytes.load();
  app::Run(o);
  Run r{gCount.load() - c0, gBytes.load() - b0, 0};
  std::ifstream in(dir / "report.json");
  r.frames = nlohmann::json::parse(in)["time"]["frames"].get<uint64_t>();
  return r;
}

void SteadyPlay(benchmark::State& state, bool headless) {
  if (!headless && !std::getenv("DISPLAY")) {
    state.SkipWithError("no $DISPLAY (run under xvfb-run)");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("cd_bench_alloc_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Run shorter, longer;
  for (auto _ : state) {
    Play(dir, headless, 1);  // fills the process's caches (atlas, clip library), which stay
    // Past the first jumps and pickups, before the castle (the run is 37 s).
    shorter = Play(dir, headless, 8);
    longer = Play(dir, headless, 28);
  }
  const double frames = static_cast<double>(longer.frames - shorter.frames);
  state.counters["steadyFrames"] = frames;
  state.counters["allocsPerFrame"] = static_cast<double>(longer.allocations - shorter.allocations) / frames;
  state.counters["bytesPerFrame"] = static_cast<double>(longer.bytes - shorter.bytes) / frames;
  fs::remove_all(dir);
}

void BM_SteadyPlayHeadless(benchmark::State& state) { SteadyPlay(state, true); }
void BM_SteadyPlayWindow(benchmark::State& state) { SteadyPlay(state, false); }
BENCHMARK(BM_SteadyPlayHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SteadyPlayWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
