// Plugs web requests into the run loop: finished transfers are delivered
// before anything else in a frame, and the workers stop with the run. In a
// headless run (virtual clock) a frame first lets the transfers sent before
// it finish, so every answer comes exactly one frame after its request and a
// scripted run does the same on any machine.
#if CD_DYNLIB
#include "engine/dynlib/library.h"
#endif
#include "engine/net/http.h"
#include "engine/object/system.h"
#include "engine/object/world.h"
#include "engine/platform/module.h"

#include <memory>

namespace engine {
namespace {

class NetSystem : public System {
 public:
  NetSystem(World& world, bool headless) : world_(world), headless_(headless) {}
  int Order() const override { return -100; }
  void FrameStart() override {
    if (headless_ && Http::Pending() > 0) Http::WaitForTransfers();
    if (Http::Pump() > 0) world_.NoteOutsideWork();
  }

 private:
  World& world_;
  bool headless_;
};

void StopNet() { Http::Shutdown(); }

}  // namespace

CD_ENGINE_MODULE_WITH_STOP(net, 5, &StopNet) {
#if CD_DYNLIB
  // A headless frame waits for its transfers, the first of which would wait for libcurl to
  // load: load it while the scene loads. (A window run loads it after the window shows.)
  if (ctx.headless) dynlib::PreloadCurl();
#endif
  ctx.world.Own(std::make_unique<NetSystem>(ctx.world, ctx.headless));
}

}  // namespace engine
