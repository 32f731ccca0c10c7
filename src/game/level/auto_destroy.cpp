/*
 * Schedules its object's destruction once, at Start, so changing `time` later has no effect.
 */
#include "game/level/auto_destroy.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"

namespace game {

void AutoDestroy::Start() { object().world().Destroy(gameObject(), time); }

CD_REGISTER_COMPONENT(AutoDestroy, "AutoDestroy") { r.Field("time", &AutoDestroy::time); }

}  // namespace game
