// Plugs the UI into the run loop: layout and drawing after the world cameras,
// pointer events at the start of each frame, and the report hooks.
#include "engine/object/world.h"
#include "engine/platform/module.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_report.h"
#include "engine/ui/ui_system.h"

#include <memory>

namespace engine {
// After the render module (50), whose render system draws the UI as an overlay.
CD_ENGINE_MODULE(ui, 51) {
  UiSystem* ui = ctx.world.Own(std::make_unique<UiSystem>());
  ctx.world.Own(std::make_unique<EventSystem>(*ui));
  InstallUiReportHooks();
}

}  // namespace engine
