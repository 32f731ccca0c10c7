#include "game/level/enemy.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/fracture.h"
#include "engine/render/sprite_renderer.h"

namespace game {

using engine::Object;

bool Enemy::CanBurst(const Object& target) { return target.GetComponent<engine::SpriteFracture>() != nullptr; }

void Enemy::ExplodeOrDestroy(Object& target) {
  if (CanBurst(target))
    if (Enemy* e = target.GetComponent<Enemy>()) {
      e->Explode();
      return;
    }
  target.world().Destroy(&target);
}

void Enemy::Explode() {
  Object& self = object();
  engine::World& w = self.world();
  auto* fracture = self.GetComponent<engine::SpriteFracture>();
  if (!fracture) {
    w.Destroy(&self);
    return;
  }
  fracture->Explode();
  if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(false);
  for (auto* c : self.GetComponents<engine::Collider>()) c->SetEnabled(false);
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) w.Destroy(rb);
  w.Destroy(&self, kBurstLifetime);
  for (Object* piece : self.children()) piece->SetActive(true);
}

CD_REGISTER_COMPONENT(Enemy, "Enemy") { r.Method("Explode", &Enemy::Explode); }

}  // namespace game
