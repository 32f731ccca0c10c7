/*
 * Decides what a shot does on contact, by the tag of the object it enters. Start limits its life,
 * and OnTriggerEnter plays the matching sound and effect, passes the damage on and removes the
 * bullet, unless the tag is one that shots fly through. A hit on a power box also switches the
 * player's bullet type.
 */
#include "game/player/bullet.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "game/core/power.h"
#include "game/core/sound_manager.h"
#include "game/frontend/menu_manager.h"
#include "game/level/enemy.h"
#include "game/player/player_controller.h"
#include "game/player/player_frames.h"
#include "game/services/haptics.h"

namespace game {

using engine::Object;

// Queued at once, so a shot that meets nothing still disappears; a hit removes it sooner.
void Bullet::Start() { object().world().Destroy(gameObject(), kLifetime); }

void Bullet::Spawn(const engine::PrefabRef& fx, engine::Vec2 at) {
  if (Object* t = fx.Get()) object().world().Instantiate(*t, at, 0);
}

void Bullet::Sfx(const engine::AudioClipRef& clip) const {
  if (!silent) SoundManager::PlaySfx(clip);
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
  Object& o = other.object();
  const std::string& tag = o.tag();
  engine::World& w = object().world();

  if (tag == "Monster" || tag == "Enemy" || tag == "hitable" || tag == "power") {
    Sfx(soundHit);
    Spawn(hitFx, o.position());
    if (tag == "hitable" && PlayerController::agent)
      PlayerController::agent->SpawnStar(o.position().x, o.position().y, o.localZ());
    if (tag == "power")
      if (auto* box = o.GetComponent<Power>()) {
        // The same index is used in two numberings: for _power 2, SetBullet receives 3 while
        // SetPowerName receives 2.
        int n = static_cast<int>(box->_power);
        Sfx(box->soundPower);
        PlayerFrames::SetBullet(n + 1);
        if (MenuManager::instance) MenuManager::instance->SetPowerName(n, false);
      }
    // Comes after the position, the tag and the Power component have been read, because this call
    // may remove the object.
    Enemy::ExplodeOrDestroy(o);
    if (!silent) Haptics::Medium();
    w.Destroy(gameObject());
  } else if (tag == "DublicatePlayer") {
    Spawn(missFx, object().position());
    Sfx(soundHit);
    // Walking monsters are their own component; reach it by name.
    if (engine::Component* walker = o.GetComponent("MonsterWalk")) {
      walker->Call("ReduceHealth");
      if (!silent) Haptics::Light();
    }
    w.Destroy(gameObject());
  } else if (tag == "Star" || tag == "Untagged") {
    // Coins, collected coins and plain scenery do not stop a shot.
  } else {
    Sfx(soundMiss);
    Spawn(missFx, object().position());
    if (!silent) Haptics::Light();
    w.Destroy(gameObject());
  }
}

CD_REGISTER_COMPONENT(Bullet, "Bullet") {
  r.Field("soundMiss", &Bullet::soundMiss);
  r.Field("soundHit", &Bullet::soundHit);
  r.Field("hitFx", &Bullet::hitFx);
  r.Field("missFx", &Bullet::missFx);
}

}  // namespace game
