/*
 * Asks the current render system, if there is one, to hold pictures back on waking and to start
 * warming them once a pointer enters or presses this object.
 */
#include "engine/ui/warm_on_approach.h"

#include "engine/object/registry.h"
#include "engine/render/render_system.h"

namespace engine {

void WarmOnApproach::Awake() {
  if (RenderSystem* r = RenderSystem::Current()) r->HoldBackLater();
}

void WarmOnApproach::OnPointerEnter(PointerEventData&) {
  if (RenderSystem* r = RenderSystem::Current()) r->WarmLater();
}

void WarmOnApproach::OnPointerDown(PointerEventData&) {
  if (RenderSystem* r = RenderSystem::Current()) r->WarmLater();
}

CD_REGISTER_COMPONENT(WarmOnApproach, "WarmOnApproach") {}

}  // namespace engine
