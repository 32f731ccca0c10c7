#pragma once
// A spring, a giraffe or a waterspout: throws the character straight up when
// it comes into the area. One push per entry, then a cool-down (0.3 s; 0.1 s
// for a giraffe); a waterspout's first push has none.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/time/coroutine.h"

namespace engine {
class Animator;
}

namespace game {

class PlayerController;

class Springs : public engine::Component {
 public:
  engine::AudioClipRef sound;
  float force = 750;  ///< upward push, newtons over one physics step
  bool isGiraffe = false;
  bool isWaterspout = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  /// Cool-down: no push for `time` seconds.
  engine::Co Wait(float time);

  bool isJump() const { return isJump_; }
  bool allowPush() const { return allowPush_; }

 private:
  engine::Animator* anim_ = nullptr;
  engine::Handle<PlayerController> player_;
  bool isJump_ = false;
  bool allowPush_ = false;
  float rate_ = 0.3f;  // seconds of cool-down after a push
};

}  // namespace game
