// Allocations per frame in steady play: Level_1 played by its solution, once for a short
// and once for a longer time; the difference of the two runs' allocation counts over the
// difference of their frames is what each frame of play allocates, start-up and the level's
// load left out (a first short run fills the caches the process keeps), and so is the report's
// copy of the event list, made once at the end however long the run. Headless always;
// also in a window when $DISPLAY is set (xvfb-run), where every frame is drawn too.
#include <benchmark/benchmark.h>

#include "app/options.h"
#include "app/run.h"
#include "engine/platform/events.h"
#include "support/counting_new.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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
  const uint64_t c0 = counting_new::allocations.load(), b0 = counting_new::bytes.load();
  counting_new::counting = true;
  app::Run(o);
  counting_new::counting = false;
  Run r{counting_new::allocations.load() - c0, counting_new::bytes.load() - b0, 0};
  // The events stay until the next run clears them: what writing them costs the report.
  const uint64_t c1 = counting_new::allocations.load(), b1 = counting_new::bytes.load();
  counting_new::counting = true;
  engine::EventLog::EachJson([](const nlohmann::json& e) { (void)e.dump(2, ' ', false, nlohmann::json::error_handler_t::replace); });
  counting_new::counting = false;
  r.allocations -= counting_new::allocations.load() - c1;
  r.bytes -= counting_new::bytes.load() - b1;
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
