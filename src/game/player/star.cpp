/*
 * Moves a coin each frame toward a target taken afresh from the player's position, so the path
 * bends as the player runs. The object's tag picks the target and the ending: "Star" coins are
 * collected on contact, others are deactivated at the top of their rise.
 */
#include "game/player/star.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/time/time.h"
#include "game/player/player_controller.h"

#include <cmath>

namespace game {

using engine::Vec2;

void Star::Awake() {
  if (flying) SetEnabled(true);
}

void Star::Update() {
  engine::Object* p = PlayerController::player;
  if (!p) return;
  Vec2 playerAt = p->position();
  // Uncounted coins home in on the character; counted ones only leave.
  const bool toCharacter = object().CompareTag("Star");
  Vec2 target = toCharacter ? playerAt : Vec2{playerAt.x - 1, playerAt.y + kRise};
  Vec2 at = object().position();
  Vec2 d = target - at;
  float dist = std::sqrt(d.x * d.x + d.y * d.y);
  float step = speed * engine::Time::deltaTime();
  // Snapping avoids overshoot and division by zero: with a step of 0.2, a coin 0.1 away lands on
  // the target.
  at = dist <= step || dist == 0 ? target : at + d * (step / dist);
  object().SetPosition(at);
  if (toCharacter) {
    Vec2 left = playerAt - at;
    if (left.x * left.x + left.y * left.y <= kReach * kReach) {
      // Disabled before collection so that a later Update cannot count it again.
      SetEnabled(false);
      if (PlayerController* pc = PlayerController::agent) pc->CollectCoin(object());
    }
  } else if (at.y >= playerAt.y + kRise) {
    object().SetActive(false);
  }
}

void Star::DeactiveSelf() { object().SetActive(false); }

CD_REGISTER_COMPONENT(Star, "Star") {
  r.Field("speed", &Star::speed);
  r.Field("flying", &Star::flying);
  r.Method("DeactiveSelf", &Star::DeactiveSelf);
}

}  // namespace game
