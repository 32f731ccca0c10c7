#pragma once
// A simple level enemy: patrols left and right or up and down, stands still,
// rides up and down like a lift, or drops when the player comes near. Moves
// are per frame, not per second. Shot or run into, it bursts: its picture is
// cut into pieces that hop away on little arcs (Jump) until they land, and
// the enemy is gone three seconds later.
//
// Within one frame a patrol first takes the step towards the far end (right
// or up), turning there, then the step back (left or down), turning at the
// near end; so at the far end the turn and the first step back share a frame.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/render/named_enum.h"

namespace game {

class Enemy : public engine::Component {
 public:
  enum class MotionType { horizontal = 0, vertical = 1, stationary = 2, falling = 3, lift = 4, none = 5 };
  enum class Direction { right = 0, left = 1, up = 2, down = 3 };

  /// Seconds a burst enemy (with its pieces) stays before it is destroyed.
  static constexpr double kBurstLifetime = 3;
  /// A falling enemy drops once the player is less than this far behind it.
  static constexpr float kFallDistance = 10;
  /// Step per frame used when `speed` is 0.
  static constexpr float kDefaultSpeed = 0.1f;

  MotionType motionType = MotionType::horizontal;
  float range = 2;          ///< patrol length in world units
  float speed = 0;          ///< step per frame in world units; 0 means 0.1
  float playerOffset = 15;  ///< farther ahead of the player than this, a mover waits
  bool noFlip = false;      ///< a horizontal mover keeps its picture unmirrored when it turns
  bool alwaysAnimate = false;  ///< moves however far ahead of the player it is
  engine::AudioClipRef soundBurst;  ///< played when it bursts (optional)

  void Start() override;
  void Update() override;

  /// Bursts: the fracture cuts (or uncovers) the pieces, the enemy hides and
  /// loses its collider and body, every child hops away on its own arc, and
  /// the whole enemy is destroyed three seconds later.
  void Explode();

  Direction direction() const { return direction_; }
  float sourcePosition() const { return sourcePosition_; }

  /// True when `target` carries a sprite fracture.
  static bool CanBurst(const engine::Object& target);
  /// What a shot or a hurtful contact does to a target: an enemy that can burst
  /// bursts, anything else is destroyed.
  static void ExplodeOrDestroy(engine::Object& target);

 private:
  void Patrol(float& along, Direction far, Direction near, bool mirror, bool vertical);

  Direction direction_ = Direction::left;
  float sourcePosition_ = 0;
};

}  // namespace game

namespace engine {
CD_NAMED_ENUM_CODEC(game::Enemy::MotionType, "horizontal", "vertical", "stationary", "falling", "lift", "none");
}  // namespace engine
