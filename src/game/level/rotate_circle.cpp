/*
 * Looks up a RectTransform in Start and turns its object in each Update, or the component's own
 * object if there is none; scaling by frame time keeps the pace independent of frame rate.
 */
#include "game/level/rotate_circle.h"

#include "engine/object/registry.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace game {

void RotateCircle::Start() { rect_ = GetComponent<engine::RectTransform>(); }

void RotateCircle::Update() {
  engine::Object& o = rect_ ? rect_->object() : object();
  o.SetLocalRotation(o.localRotation() + kRate * engine::Time::deltaTime());
}

CD_REGISTER_COMPONENT(RotateCircle, "RotateCircle") {}

}  // namespace game
