#pragma once
// The background camera's controller: scrolls up to four picture layers left
// at their own rates every frame the player moves during play (per frame, not
// scaled by frame time), and declares the level's kind when created.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class Camera;
}

namespace game {

class BackGroundController : public engine::Component {
 public:
  /// The layers, farthest first; any may be absent.
  engine::Handle<engine::Object> Background1, Background2, Background3, Foreground;
  /// Scroll rates (hundredths of a unit per frame); 0 takes the default from speed1.
  float speed1 = 0, speed2 = 0, speed3 = 0, speed4 = 0;
  bool isWaterLevel = false;
  bool isShipLevel = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  engine::Camera* target() const { return target_.Get(); }

 private:
  engine::Handle<engine::Camera> target_;
  float playerX_ = 0;
  float startY1_ = 0, startY2_ = 0, startY3_ = 0, startY4_ = 0;
};

}  // namespace game
