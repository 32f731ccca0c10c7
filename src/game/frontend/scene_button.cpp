#include "game/frontend/scene_button.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

namespace game {

void SceneButton::Open(const std::string& scene) {
  if (loading) loading->SetActive(true);
  object().world().LoadScene(scene);
}

void LoadingBar::Update() {
  if (!fill || seconds <= 0) return;
  fill->SetFillAmount(static_cast<float>(engine::Time::timeSinceLevelLoad() / seconds));
}

CD_REGISTER_COMPONENT(SceneButton, "SceneButton") {
  r.Field("loading", &SceneButton::loading);
  r.Method("Open", &SceneButton::Open);
}

CD_REGISTER_COMPONENT(LoadingBar, "LoadingBar") {
  r.Field("fill", &LoadingBar::fill);
  r.Field("seconds", &LoadingBar::seconds);
}

}  // namespace game
