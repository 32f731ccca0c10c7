/*
 * The first instance to start claims the static pointer and keeps its whole root hierarchy; later
 * ones destroy their object.
 */
#include "game/level/make_live_object.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"

namespace game {

void MakeLiveObject::Start() {
  if (instance) {
    object().world().Destroy(gameObject());
    return;
  }
  instance = this;
  object().world().DontDestroyOnLoad(object().Root());
}

void MakeLiveObject::OnDestroy() {
  // A destroyed duplicate must leave the survivor's pointer alone.
  if (instance == this) instance = nullptr;
}

CD_REGISTER_COMPONENT(MakeLiveObject, "MakeLiveObject") {}

}  // namespace game
