#pragma once
// Loops sprite frames on any sprite renderer, on scene time.
#include "engine/object/component.h"
#include "engine/render/sprite.h"
#include "game/player/frame_clock.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class SpriteAnimator : public engine::Component {
 public:
  std::vector<engine::SpriteRef> currentFrames;
  float interval = 0;  ///< seconds per frame; 0 means 0.1

  void Start() override;
  void Update() override;

 private:
  FrameClock clock_;
  engine::SpriteRenderer* spriteRenderer_ = nullptr;
  int currentIndex_ = 0;
};

}  // namespace game
