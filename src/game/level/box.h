#pragma once
// A splash area: the character passing through plays the splash, at most
// once per delay.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/time/coroutine.h"

namespace game {

class Box : public engine::Component {
 public:
  engine::AudioClipRef soundWater;

  void OnTriggerEnter(engine::Collider& other) override;
  engine::Co Delay(float time);

  bool delaying() const { return delay_; }

 private:
  float delayTime_ = 1;  // seconds before the area can splash again
  bool delay_ = false;
};

}  // namespace game
