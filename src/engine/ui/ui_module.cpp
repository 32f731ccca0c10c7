// Plugs the UI into the run loop: layout and drawing after the world cameras,
// pointer events at the start of each frame, and the report hooks.
#include "engine/object/world.h"
#include "engine/platform/module.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_report.h"
#include "engine/ui/ui_system.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<UiSystem> gUi;
std::unique_ptr<EventSystem> gEvents;
World* gWorld = nullptr;

void StopUi() {
  if (gWorld) {
    if (gEvents) gWorld->RemoveSystem(gEvents.get());
    if (gUi) gWorld->RemoveSystem(gUi.get());
  }
  gEvents.reset();
  gUi.reset();
  gWorld = nullptr;
}

}  // namespace

// After the render module (50), whose render system draws the UI as an overlay.
CD_ENGINE_MODULE_WITH_STOP(ui, 51, &StopUi) {
  gUi = std::make_unique<UiSystem>();
  gEvents = std::make_unique<EventSystem>(*gUi);
  gWorld = &ctx.world;
  ctx.world.AddSystem(gUi.get());
  ctx.world.AddSystem(gEvents.get());
  InstallUiReportHooks();
}

}  // namespace engine
