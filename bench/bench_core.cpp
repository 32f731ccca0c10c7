// Cost of the object model's frame: per-frame components on 1,000 and 10,000
// active objects, and whole headless frames of an empty scene.
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override {
    angle += 1.5f;
    object().SetLocalRotation(angle);
  }
};

void BM_FrameWithObjects(benchmark::State& state) {
  engine::Time::Reset();
  engine::World w;
  for (int i = 0; i < state.range(0); ++i) w.CreateObject("o")->AddComponent<Spinner>();
  for (auto _ : state) w.Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EmptySceneFrame(benchmark::State& state) {
  engine::Time::Reset();
  engine::World w;
  for (auto _ : state) w.Frame(1.0 / 60);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptySceneFrame);

// Spawning and destroying with `range` other objects in the world (a level's worth).
void BM_InstantiateAndDestroy(benchmark::State& state) {
  engine::Time::Reset();
  engine::World w;
  for (int i = 0; i < state.range(0); ++i) w.CreateObject("filler")->AddComponent<Spinner>();
  engine::Object* tmpl = w.CreateObject("t");
  w.CreateObject("c", tmpl)->AddComponent<Spinner>();
  tmpl->SetActive(false);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) w.Destroy(w.Instantiate(*tmpl));
    w.Frame(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
