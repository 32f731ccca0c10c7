// Helper of the fracture sandbox scene (--scene sandbox_fracture): bursts its
// object's SpriteFracture after a delay and logs what the shards do.
#include "engine/core/log.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/fracture.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

/// Bursts its object `delay` game seconds after the start, then every `logInterval`
/// seconds logs how many shards are left, how many rest and how low the lowest is,
/// until the last one is gone.
class FractureSandbox : public Component {
 public:
  float delay = 1;
  float logInterval = 0.5f;

  void Start() override { StartCoroutine(Run(), "Run"); }

 private:
  Co Run() {
    co_await WaitForSeconds(delay);
    auto* f = GetComponent<SpriteFracture>();
    if (!f) {
      LogError("sandbox_fracture: " + object().name() + " has no SpriteFracture");
      co_return;
    }
    const bool prepared = !f->Pieces().empty();
    std::vector<Handle<Object>> pieces;
    for (Object* p : f->Explode()) pieces.emplace_back(p);
    Log("sandbox_fracture: " + object().name() + " burst into " + std::to_string(pieces.size()) + " pieces (" +
        (prepared ? "prepared" : "cut now") + ")");
    while (true) {
      co_await WaitForSeconds(logInterval);
      int alive = 0, resting = 0;
      float lowest = INFINITY;
      for (auto& h : pieces) {
        Object* p = h.Get();
        if (!p || p->IsDestroying()) continue;
        ++alive;
        lowest = std::min(lowest, p->position().y);
        if (auto* rb = p->GetComponent<Rigidbody2D>(); rb && rb->velocity().Length() < 0.05f) ++resting;
      }
      if (alive == 0) {
        Log("sandbox_fracture: " + object().name() + " pieces gone");
        co_return;
      }
      char line[160];
      std::snprintf(line, sizeof line, "sandbox_fracture: %s pieces %d resting %d lowest y %.2f", object().name().c_str(),
                    alive, resting, lowest);
      Log(line);
    }
  }
};

CD_REGISTER_COMPONENT(FractureSandbox, "FractureSandbox") {
  r.Field("delay", &FractureSandbox::delay);
  r.Field("logInterval", &FractureSandbox::logInterval);
}

}  // namespace engine
