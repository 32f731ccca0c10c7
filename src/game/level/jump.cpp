#include "game/level/jump.h"

#include "engine/object/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "game/core/game_manager.h"

#include <algorithm>

namespace game {

void Jump::Start() { gravity_ = 0.01f; }

void Jump::Update() {
  // Pieces are moved per frame, like their enemy: a paused game holds them in the air.
  if (GameManager::instance && GameManager::instance->state == GameState::Pause) return;
  force -= gravity_;
  engine::Object& self = object();
  const engine::Vec2 from = self.position();
  engine::Vec2 to = from + engine::Vec2{speed, force};
  self.SetPosition(to);
  // The ray looks 0.25 below the new place. It starts a little higher, and above the drop just
  // made when falling faster than that a frame, so a piece that set off just under the surface
  // or fell past it between two frames still lands on it: ground is an outline, and a ray from
  // inside it meets nothing.
  const float drop = std::max(0.0f, from.y - to.y) + kSurfaceReach;
  engine::RaycastHit hit = engine::Physics2D::Raycast({to.x, to.y + drop}, {0, -1}, kRestDistance + drop);
  if (hit && (hit.object->CompareTag("Ground") || hit.object->CompareTag("Bridge"))) {
    if (hit.point.y > to.y) self.SetPosition({to.x, hit.point.y});
    speed = force = gravity_ = 0;
    return;
  }
  // Under a mirrored enemy the local turn shows the other way round; keep it clockwise on screen.
  engine::Vec2 s = self.lossyScale();
  float onScreen = (s.x < 0) != (s.y < 0) ? -1.0f : 1.0f;
  self.SetLocalRotation(self.localRotation() - onScreen * kSpin * speed);
}

CD_REGISTER_COMPONENT(Jump, "Jump") {
  r.Field("speed", &Jump::speed);
  r.Field("force", &Jump::force);
}

}  // namespace game
