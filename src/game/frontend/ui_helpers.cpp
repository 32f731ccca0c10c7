/*
 * Turns an object by a step scaled to frame time, and hides an object through a timer restarted at
 * each enable.
 */
#include "game/frontend/ui_helpers.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/time/time.h"

namespace game {

void Spin::Update() {
  float dt = unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  object().SetLocalRotation(object().localRotation() + degreesPerSecond * dt);
}

void HideAfter::OnEnable() {
  // Drops a countdown left from an earlier showing, which could otherwise hide the object too
  // early.
  CancelInvoke("Hide");
  Invoke("Hide", seconds);
}

void HideAfter::Hide() { object().SetActive(false); }

CD_REGISTER_COMPONENT(HideAfter, "HideAfter") {
  r.Field("seconds", &HideAfter::seconds);
  r.Method("Hide", &HideAfter::Hide);
}

CD_REGISTER_COMPONENT(Spin, "Spin") {
  r.Field("degreesPerSecond", &Spin::degreesPerSecond);
  r.Field("unscaled", &Spin::unscaled);
}

}  // namespace game
