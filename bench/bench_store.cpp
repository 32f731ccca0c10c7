// Settings store costs the game pays on its main thread: a durable write per
// Set call, a cache lookup per Get, and the open (with its quick check) at start.
// Runs in $CD_BENCH_DIR, else the system temp directory; on tmpfs fsync is
// free, so FULL sync only shows its cost on a real disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "support/store_contention.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("CD_BENCH_DIR");
    std::string pattern = ((base ? fs::path(base) : fs::temp_directory_path()) / "cd-bench-store-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

std::vector<std::string> GameLikeKeys() {
  std::vector<std::string> keys;
  for (int w = 1; w <= 3; ++w) {
    for (int l = 1; l <= 20; ++l) {
      const std::string prefix = "World" + std::to_string(w) + std::to_string(l);
      keys.push_back(prefix + "best");
      keys.push_back(prefix + "stars");
    }
  }
  for (int i = 1; i <= 10; ++i) keys.push_back("CharacterStatus_" + std::to_string(i));
  return keys;
}

void FillStore(engine::Store& store) {
  int n = 0;
  for (const auto& key : GameLikeKeys()) store.SetInt(key, ++n);
}

void BM_SetInt(benchmark::State& state) {
  BenchDir dir;
  engine::Store store(dir.path, static_cast<engine::StoreSync>(state.range(0)));
  FillStore(store);
  std::int32_t value = 0;
  for (auto _ : state) {
    // A new value each time, so every call is a real commit.
    if (!store.SetInt("AvailableCoins", ++value)) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) == 0 ? "sync NORMAL (survives kill)" : "sync FULL (survives power loss)");
}
BENCHMARK(BM_SetInt)->Arg(static_cast<int>(engine::StoreSync::Process))->Arg(static_cast<int>(engine::StoreSync::Power))
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SetString(benchmark::State& state) {
  BenchDir dir;
  engine::Store store(dir.path);
  FillStore(store);
  std::string link = "market://details?id=com.example.game";
  int n = 0;
  for (auto _ : state) {
    link.back() = static_cast<char>('a' + (++n % 26));
    store.SetString("PromoLink", link);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SetUnchangedInt(benchmark::State& state) {
  BenchDir dir;
  engine::Store store(dir.path);
  FillStore(store);
  for (auto _ : state) store.SetInt("CurrentUpdate", 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetUnchangedInt);

void BM_GetInt(benchmark::State& state) {
  BenchDir dir;
  engine::Store store(dir.path);
  FillStore(store);
  const std::vector<std::string> keys = GameLikeKeys();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(keys[i], 0));
    i = (i + 1) % keys.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
  BenchDir dir;
  engine::Store store(dir.path);
  FillStore(store);
  store.SetString("AppIDPlayerPrefs", "com_DOT_example_DOT_castledash");
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("AppIDPlayerPrefs"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetString);

void BM_Open(benchmark::State& state) {
  BenchDir dir;
  {
    engine::Store store(dir.path);
    FillStore(store);
  }
  for (auto _ : state) {
    engine::Store store(dir.path);
    benchmark::DoNotOptimize(store.HasKey("World11best"));
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a frame pays for a write while another process holds the lock: the
// write waits its few milliseconds, then is kept for a later retry.
void BM_SetWhileAnotherProcessHoldsTheLock(benchmark::State& state) {
  BenchDir dir;
  { engine::Store(dir.path).SetInt("AvailableCoins", 0); }
  sqlite3* other = nullptr;
  sqlite3_open((dir.path / engine::Store::kFileName).c_str(), &other);
  engine::SetLogQuiet(true);
  std::optional<engine::Store> store;
  std::int32_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    store.emplace(dir.path);  // a fresh store, so its write is due at once
    state.ResumeTiming();
    if (store->SetInt("AvailableCoins", ++value)) state.SkipWithError("the lock did not hold");
    state.PauseTiming();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    store.reset();
    state.ResumeTiming();
  }
  engine::SetLogQuiet(false);
  sqlite3_close(other);
  state.SetLabel("the longest a write blocks a frame");
}
BENCHMARK(BM_SetWhileAnotherProcessHoldsTheLock)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Two processes, 50,000 writes each, with lock contention: no acknowledged key may go missing.
void BM_TwoProcessesWrite100000(benchmark::State& state) {
  for (auto _ : state) {
    BenchDir dir;
    engine::SetLogQuiet(true);
    const testsupport::ContentionResult result = testsupport::WriteFromTwoProcesses(dir.path, 50000);
    engine::SetLogQuiet(false);
    state.counters["lost"] = result.lost;
    state.counters["failedWriters"] = result.failedWriters;
    if (result.lost > 0 || result.failedWriters > 0) state.SkipWithError(("lost " + result.firstLost).c_str());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_TwoProcessesWrite100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
