/*
 * Adds speed to the local rotation in each Update, unscaled by frame time.
 */
#include "game/level/rotate_around.h"

#include "engine/object/registry.h"

namespace game {

void RotateAround::Update() { object().SetLocalRotation(object().localRotation() + speed); }

CD_REGISTER_COMPONENT(RotateAround, "RotateAround") { r.Field("speed", &RotateAround::speed); }

}  // namespace game
