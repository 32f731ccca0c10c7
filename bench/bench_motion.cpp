// Motion benchmarks: a frame of 1,000 concurrent tweens, a frame of 200
// animators, and both inside a whole world frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/motion_hooks.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// A picture that only counts what it is told, standing in for the renderer.
class CountingSprite : public Component, public IAnimSprite {
 public:
  int changes = 0;
  void SetAnimSprite(const std::string&) override { ++changes; }
  void SetAnimColor(Color) override { ++changes; }
};

// Lifts, swings, pulses and value tweens as a busy level would hold them.
void StartTweens(World& w, int count) {
  const Ease eases[] = {Ease::InOutSine, Ease::InOutQuad, Ease::OutBack, Ease::Linear};
  // The kind of tween and its ease both follow i % 4, so each kind has one fixed ease: moves use
  // InOutSine, rotations InOutQuad, scales OutBack and value tweens Linear.
  for (int i = 0; i < count; ++i) {
    Object* o = w.CreateObject("T" + std::to_string(i));
    // Lengths run from 0.5 to 2 seconds in quarter steps, so loops don't all end in the same
    // frame. As 7 and 4 share no factor, every kind gets every length: i = 9 is a rotation of 1
    // second.
    float secs = 0.5f + static_cast<float>(i % 7) * 0.25f;
    switch (i % 4) {
      case 0: Tween::MoveLocal(o, {4, 0}, secs).SetLoops(-1, LoopType::PingPong).SetEase(eases[i % 4]); break;
      case 1: Tween::RotateLocal(o, 60, secs).SetLoops(-1, LoopType::PingPong).SetEase(eases[i % 4]); break;
      case 2: Tween::Scale(o, {1, 1.07f}, secs).SetLoops(-1, LoopType::PingPong).SetEase(eases[i % 4]); break;
      case 3:
        // The other kinds are given the object directly. Here it is only captured by the callback
        // as a raw pointer, so SetTarget has to name the object the tween belongs to.
        Tween::Value(0.0f, 1.0f, secs, [o](float v) { o->SetLocalZ(v); })
            .SetTarget(o)
            .SetLoops(-1, LoopType::Restart)
            .SetEase(eases[i % 4]);
        break;
    }
  }
}

// Run loops with three tracks while Jump has one. Leaving Run takes both isGround false and Height
// above 0.1; the way back asks for isGround and carries an exitTime of 1. Drive sets just these
// two parameters, and Walk is never fired.
const char* kMachine = R"json({
  "parameters": {"Walk": "trigger", "isGround": {"type": "bool", "default": true}, "Height": "float"},
  "clips": {
    "run": {"length": 0.4, "loop": true,
            "tracks": [{"path": "Body", "property": "sprite", "keys": [[0, "a"], [0.1, "b"], [0.2, "c"], [0.3, "d"]]},
                       {"path": "Body", "property": "position", "ease": "InOutSine", "keys": [[0, [0, 0]], [0.2, [0, 0.1]], [0.4, [0, 0]]]},
                       {"property": "rotation", "keys": [[0, -2], [0.2, 2], [0.4, -2]]}]},
    "jump": {"length": 0.3, "tracks": [{"path": "Body", "property": "scale", "keys": [[0, [1, 1]], [0.3, [0.9, 1.1]]]}]}
  },
  "states": [{"name": "Run", "clip": "run"}, {"name": "Jump", "clip": "jump"}],
  "transitions": [
    {"from": "Run", "to": "Jump", "conditions": [{"param": "isGround", "equals": false}, {"param": "Height", "greater": 0.1}]},
    {"from": "Jump", "to": "Run", "conditions": [{"param": "isGround"}], "exitTime": 1}
  ]
})json";

std::vector<Animator*> MakeAnimators(World& w, int count) {
  // Parsed once and handed to every animator, so the JSON cost is paid once per call and outside
  // the timed loops.
  auto c = AnimatorController::Parse(nlohmann::json::parse(kMachine), "bench");
  std::vector<Animator*> out;
  for (int i = 0; i < count; ++i) {
    Object* o = w.CreateObject("A" + std::to_string(i));
    // The name must stay "Body": the clips' sprite, position and scale tracks address the child by
    // that path.
    Object* body = w.CreateObject("Body", o);
    body->AddComponent<CountingSprite>();
    auto* a = o->AddComponent<Animator>();
    a->SetController(c);
    // Start points are spread over ten phases, 0 to 0.9, so the animators don't all cross the same
    // keys in one frame. Animator 13 starts at 0.3.
    a->Play("Run", static_cast<float>(i % 10) / 10.0f);
    out.push_back(a);
  }
  return out;
}

// Parameters flip now and then, as the player's ground test does.
void Drive(std::vector<Animator*>& as, int frame) {
  for (size_t i = 0; i < as.size(); ++i) {
    // Each animator changes between ground and air every 30 frames, shifted by its index. Animator
    // 0 is in the air for frames 30 to 59, animator 10 for 20 to 49. Of 200 animators, six or
    // seven flip in any frame, which keeps the load even.
    bool air = ((frame + static_cast<int>(i)) / 30) % 2 == 1;
    as[i]->SetBool("isGround", !air);
    as[i]->SetFloat("Height", air ? 1.0f : 0.0f);
  }
}

void BM_Tweens1000(benchmark::State& state) {
  Time::Reset();
  World w;
  // Created before StartTweens, whose static Tween calls are given no instance to work on.
  Tween tween(w);
  StartTweens(w, 1000);
  // Advances the tweens directly, without World::Frame, so the rest of a frame is not in the
  // figure.
  for (auto _ : state) tween.Advance(kFrame, kFrame);
  state.counters["tweens"] = tween.ActiveCount();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tweens1000);

void BM_Animators200(benchmark::State& state) {
  Time::Reset();
  World w;
  AnimatorSystem system(w);
  auto as = MakeAnimators(w, 200);
  int frame = 0;
  for (auto _ : state) {
    // Driving is timed too: two parameter writes for each of the 200 animators per iteration.
    Drive(as, frame++);
    system.Advance(kFrame, kFrame);
  }
  state.counters["animators"] = static_cast<double>(system.Count());
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Animators200);

void BM_WorldFrameWithMotion(benchmark::State& state) {
  Time::Reset();
  World w;
  Tween tween(w);
  AnimatorSystem system(w);
  StartTweens(w, 1000);
  auto as = MakeAnimators(w, 200);
  int frame = 0;
  for (auto _ : state) {
    Drive(as, frame++);
    // Neither the tweens nor the animators are advanced by hand here. Both were constructed with
    // this world, and its frame is the only thing that drives them.
    w.Frame(kFrame);
  }
}
BENCHMARK(BM_WorldFrameWithMotion);

}  // namespace
