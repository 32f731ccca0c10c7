// The start scene's first frame: the game binary started headless on a fresh
// data directory, quitting as soon as its first frame is on screen (start-up,
// the start scene's load, its first frame and the exit). The goal is first
// content within 300 ms of start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void BM_StartSceneFirstFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("cd_bench_start_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The script's second frame begins once the first has been drawn.
  std::ofstream(dir / "quit.txt") << "0.017 quit\n";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir / "data");
    state.ResumeTiming();
    std::string cmd = std::string(CD_BINARY) + " --headless --data-dir " + (dir / "data").string() + " --script " +
                      (dir / "quit.txt").string() + " > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("the game did not start");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StartSceneFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
