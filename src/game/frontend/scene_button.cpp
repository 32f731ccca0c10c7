/*
 * Opens scenes by name and fills a bar from the time spent in the scene, not from real loading
 * progress. The back key goes through the same Open as a button press, and opening_ is not cleared
 * once set, so one component starts at most one load.
 */
#include "game/frontend/scene_button.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/core/intents.h"

namespace game {

void SceneButton::Open(const std::string& scene) {
  if (opening_) return;  // a second press before the load would queue a second load
  opening_ = true;
  if (loading) loading->SetActive(true);
  object().world().LoadScene(scene);
}

void SceneButton::Update() {
  if (!backScene.empty() && Intents::Pressed(Intent::Back)) Open(backScene);
}

void LoadingBar::Update() {
  // A zero duration would divide by zero. With the default of 2 seconds, the bar is half full
  // after 1.
  if (!fill || seconds <= 0) return;
  fill->SetFillAmount(static_cast<float>(engine::Time::timeSinceLevelLoad() / seconds));
}

CD_REGISTER_COMPONENT(SceneButton, "SceneButton") {
  r.Field("loading", &SceneButton::loading);
  r.Field("backScene", &SceneButton::backScene);
  r.Method("Open", &SceneButton::Open);
}

CD_REGISTER_COMPONENT(LoadingBar, "LoadingBar") {
  r.Field("fill", &LoadingBar::fill);
  r.Field("seconds", &LoadingBar::seconds);
}

}  // namespace game
