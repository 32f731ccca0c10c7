// Level load time: a 300 x 20 map in the sample levels' style (hills, pits,
// stepping stones, decoration) with 200 placed objects, imported into a fresh
// world each time, templates included. Also the frame time of that level
// with the character running through it.
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/level/level_map.h"
#include "game/player/player_controller.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// Writes the map beside a link to the game's tilesets; returns its path.
std::string WriteMap(int width, int height, int objects) {
  // The process id keeps concurrent runs apart. Within one process both level benchmarks share the
  // directory and write the same file again.
  fs::path dir = fs::temp_directory_path() / ("cd_bench_level_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The map names its tileset relative to itself, so the folder must appear beside it. The check
  // matters because a second call in the same process would otherwise try to create an existing
  // link, which throws.
  if (!fs::exists(dir / "tilesets")) fs::create_symlink(fs::path(CD_ASSET_DIR) / "levels" / "tilesets", dir / "tilesets");
  // A fixed seed gives the same map on each run, so timings stay comparable. The raw output is
  // reduced with % because the standard fixes what mt19937 yields, but not what the distributions
  // make of it.
  std::mt19937 rng(7);
  std::vector<int> ground(width * height, 0), deco(width * height, 0);
  int h = 3;
  for (int c = 0; c < width; ++c) {
    // Every 23rd column the ground may step by -1, 0 or +1, held between 2 and 6 tiles. This comes
    // before the pit test, so the height can change inside a pit too, as at column 69.
    if (c > 10 && c % 23 == 0) h = std::clamp(h + static_cast<int>(rng() % 3) - 1, 2, 6);
    // Pits are two columns wide and come every 17 columns: 17 and 18, 34 and 35, and so on.
    // Columns up to 10 stay solid for the player's start at x = 5.
    bool pit = c > 10 && c % 17 < 2;
    if (pit) continue;
    // Row 0 of the data is the top of the map, so y counted from the bottom is flipped. With
    // height 20 and h = 3, rows 19 and 18 get tile 4 and row 17, the surface, gets tile 1.
    for (int y = 0; y < h; ++y) ground[(height - 1 - y) * width + c] = y == h - 1 ? 1 : 4;
    // Decoration goes in the row just above the surface, row 16 for h = 3. As h can reach 6, the
    // index stays inside the map only if height is at least 7.
    if (c % 5 == 0) deco[(height - 1 - h) * width + c] = 17 + static_cast<int>(rng() % 4);
  }
  nlohmann::json objs = nlohmann::json::array();
  // Takes tile units measured from the bottom left and stores pixels measured from the top. In a
  // map 20 high, (5, 4) becomes x = 320, y = 1024.
  auto point = [&](int id, const char* cls, float x, float y) {
    objs.push_back({{"id", id}, {"name", ""}, {"type", cls}, {"point", true}, {"rotation", 0}, {"visible", true},
                    {"x", x * 64}, {"y", (height - y) * 64}, {"width", 0}, {"height", 0}});
  };
  point(1, "Player", 5, 4);
  // Ids run on from the player's 1, so 200 objects take 2 to 201, the finish 202, and nextobjectid
  // is 203. The last object stands at x = 290.6, still inside a map 300 wide; more objects need a
  // wider map.
  for (int i = 0; i < objects; ++i) point(2 + i, i % 10 == 0 ? "Obstacle" : "Marker", 12 + i * 1.4f, 8);
  point(objects + 2, "FinishPoint", width - 12, 4);
  auto layer = [&](int id, const char* name, const std::vector<int>& data) {
    return nlohmann::json{{"id", id}, {"name", name}, {"type", "tilelayer"}, {"width", width}, {"height", height},
                          {"x", 0}, {"y", 0}, {"opacity", 1}, {"visible", true}, {"data", data}};
  };
  nlohmann::json props = nlohmann::json::array();
  for (auto [n, t, v] : std::vector<std::tuple<const char*, const char*, nlohmann::json>>{
           {"world", "int", 1}, {"levelNumber", "int", 1}, {"isFinishWorld", "bool", false},
           {"theme", "string", "grass"}, {"star1", "int", 10}, {"star2", "int", 20}, {"star3", "int", 30},
           {"bullets", "int", 10}, {"isWaterLevel", "bool", false}, {"isShipLevel", "bool", false}})
    props.push_back({{"name", n}, {"type", t}, {"value", v}});
  nlohmann::json map = {
      {"compressionlevel", -1}, {"height", height}, {"width", width}, {"infinite", false},
      {"orientation", "orthogonal"}, {"renderorder", "right-down"}, {"tiledversion", "1.8.2"},
      {"version", "1.8"}, {"type", "map"}, {"tileheight", 64}, {"tilewidth", 64}, {"nextlayerid", 4},
      {"nextobjectid", objects + 3}, {"properties", props},
      {"tilesets", {{{"firstgid", 1}, {"source", "tilesets/grass.tsj"}}}},
      {"layers",
       {layer(1, "Ground", ground), layer(2, "Decoration", deco),
        {{"id", 3}, {"name", "Objects"}, {"type", "objectgroup"}, {"draworder", "topdown"}, {"x", 0}, {"y", 0},
         {"opacity", 1}, {"visible", true}, {"objects", objs}}}}};
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the caller gets the path to read.
  std::ofstream(dir / "Level_1.tmj") << map.dump();
  return (dir / "Level_1.tmj").string();
}

void BM_ImportLevel300x20(benchmark::State& state) {
  engine::SetLogQuiet(true);
  std::string file = WriteMap(300, 20, 200);
  size_t renderers = 0, objects = 0;
  for (auto _ : state) {
    // Only the import is timed. The inner block ends before timing resumes, so the world's
    // destructor is left out along with its setup and Clear.
    state.PauseTiming();
    {
      // Run before each import, so that no iteration profits from what an earlier one left behind.
      engine::Prefabs::Forget();
      engine::World world;
      state.ResumeTiming();
      game::LevelImport li = game::ImportLevelMap(world, file, "Level_1");
      state.PauseTiming();
      renderers = world.FindObjectsOfType<engine::SpriteRenderer>(true).size();
      objects = world.ObjectCount();
      world.Clear();
    }
    // The clock must be running again when the loop takes its next step, so each pause needs its
    // resume on every path.
    state.ResumeTiming();
  }
  state.counters["renderers"] = static_cast<double>(renderers);
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ImportLevel300x20)->Unit(benchmark::kMillisecond);

void BM_FrameRunningThroughLevel300x20(benchmark::State& state) {
  engine::SetLogQuiet(true);
  std::string file = WriteMap(300, 20, 200);
  engine::Prefabs::Forget();
  engine::Time::Reset();
  engine::World world;
  engine::PhysicsWorld physics(world);
  // The world is declared before the physics that refers to it, so it is destroyed after it.
  world.AddSystem(&physics);
  game::LevelImport li = game::ImportLevelMap(world, file, "Level_1");
  auto* player = li.player->GetComponent<game::PlayerController>();
  // One frame runs before the player is set off, which keeps first-frame work out of the timed
  // loop.
  world.Frame(1.0 / 60);
  player->Play();
  for (auto _ : state) {
    world.Frame(1.0 / 60);
    // Falling into a pit or passing x = 280 puts the player back at the start. The limit lies
    // short of the finish at 288, so the loop goes on measuring a running level however many
    // iterations it takes.
    if (li.player->position().y < 0 || li.player->position().x > 280) {
      state.PauseTiming();
      li.player->SetPosition({5, 4});
      state.ResumeTiming();
    }
  }
  world.Clear();
}
BENCHMARK(BM_FrameRunningThroughLevel300x20)->Unit(benchmark::kMicrosecond);

// Loading, one frame and clearing a scene of N coins (a trigger collider, a
// sprite, two animators each): each part must grow linearly with N.
void BM_LoadAndClearCoins(benchmark::State& state) {
  engine::SetLogQuiet(true);
  const int n = static_cast<int>(state.range(0));
  nlohmann::json coins = nlohmann::json::array();
  // Coins fill rows of 500, spaced 0.7 apart. The row is an integer division: coin 501 lands in
  // column 1 of row 1, at (0.7, 0.7).
  for (int i = 0; i < n; ++i) coins.push_back({{"prefab", "Coin"}, {"position", {(i % 500) * 0.7, (i / 500) * 0.7}}});
  const nlohmann::json scene = {{"name", "Coins"}, {"children", coins}};
  // Nothing is paused here: building, the frame, clearing and the destructors all count towards
  // the time.
  for (auto _ : state) {
    engine::Prefabs::Forget();
    engine::Time::Reset();
    engine::World world;
    engine::PhysicsWorld physics(world);
    world.AddSystem(&physics);
    engine::SceneLoader::Build(world, scene, nullptr, "coins");
    world.Frame(1.0 / 60);
    world.Clear();
  }
  state.SetComplexityN(n);
}
// Each size is four times the last, so linear cost shows as fourfold time. The complexity fit only
// reports its coefficient and error; it does not fail the run when growth is steeper.
BENCHMARK(BM_LoadAndClearCoins)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
