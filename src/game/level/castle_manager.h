#pragma once
// Hands the five goal castles the coin multipliers 1..5 in a random order,
// one draw per frame, and shows each castle's multiplier on its sign.
// Placed by a level as one row: the castles stand evenly spread along the
// bottom edge of the row's rectangle.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/sprite.h"
#include "engine/time/coroutine.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class Castle;

class CastleManager : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SpriteRenderer>> scoreSpriteRenderer;  ///< sign of each castle
  std::vector<engine::Handle<Castle>> castles;
  std::vector<engine::SpriteRef> scoreImages;  ///< entry k shows multiplier k + 1
  /// The row's rectangle (level data); zero leaves the castles where they are.
  engine::Vec2 size{};

  static constexpr int kCastles = 5;

  void Awake() override;
  void Start() override;
  engine::Co GetRandomNum();

  int count() const { return count_; }

 private:
  std::vector<int> savedNum_;  // multipliers handed out so far, as multiplier - 1
  int count_ = 0;
};

}  // namespace game
