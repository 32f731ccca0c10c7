/*
 * Moves its object part of the way toward the target plus an offset on each frame of play.
 */
#include "game/player/follow_2d_target.h"

#include "engine/object/registry.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"

namespace game {

void Follow2DTarget::Update() {
  engine::Object* t = target.Get();
  GameManager* gm = GameManager::instance;
  if (!t || !gm || gm->state != GameState::Playing) return;
  // Clamped so a long frame cannot overshoot: at speed 20, 0.1 s gives 2, cut to 1, which lands
  // exactly on the goal.
  float f = engine::Clamp01(engine::Time::deltaTime() * speed);
  object().SetPosition(engine::Vec2::Lerp(object().position(), t->position() + pos, f));
}

CD_REGISTER_COMPONENT(Follow2DTarget, "Follow2DTarget") {
  r.Field("target", &Follow2DTarget::target);
  r.Field("pos", &Follow2DTarget::pos);
  r.Field("speed", &Follow2DTarget::speed);
}

}  // namespace game
