// Plugs web requests into the run loop: finished transfers are delivered
// before anything else in a frame, and the workers stop with the run.
#include "engine/net/http.h"
#include "engine/object/system.h"
#include "engine/object/world.h"
#include "engine/platform/module.h"

#include <memory>

namespace engine {
namespace {

class NetSystem : public System {
 public:
  int Order() const override { return -100; }
  void FrameStart() override { Http::Pump(); }
};

std::unique_ptr<NetSystem> gNet;
World* gWorld = nullptr;

void StopNet() {
  if (gWorld && gNet) gWorld->RemoveSystem(gNet.get());
  gNet.reset();
  gWorld = nullptr;
  Http::Shutdown();
}

}  // namespace

CD_ENGINE_MODULE_WITH_STOP(net, 5, &StopNet) {
  gNet = std::make_unique<NetSystem>();
  gWorld = &ctx.world;
  ctx.world.AddSystem(gNet.get());
}

}  // namespace engine
