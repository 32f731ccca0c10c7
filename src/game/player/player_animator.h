#pragma once
// The character's body animator: run, jump and jetpack frames, the rolling
// jump, gun and hand positions and the recoil of a shot.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/sprite.h"
#include "game/player/frame_clock.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class PlayerAnimator : public engine::Component {
 public:
  engine::Handle<engine::Object> gun;
  engine::Handle<engine::Object> hand;
  std::vector<engine::SpriteRef> running;
  std::vector<engine::SpriteRef> jumping;
  std::vector<engine::SpriteRef> jetpackAnim;
  /// Death frames; entry 0 replaced at character update.
  std::vector<engine::SpriteRef> dying;
  float interval = 0;
  /// Run or jetpack frames are playing (the camera follows height only then).
  bool isRunning = false;
  engine::SpriteRef targetHead;

  static inline PlayerAnimator* agent = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Applies the current character and gun sets.
  void UpdateCharacter();
  void Run();
  void Jump();
  void JetpackAnim();
  /// The death frames, for good: no later frame set replaces them.
  void Die();
  /// Gun and hand recoil.
  void Fire();
  void Play(const std::vector<engine::SpriteRef>& frames);
  void PlayOnce(const std::vector<engine::SpriteRef>& frames);

  const std::vector<engine::SpriteRef>* currentFrames() const { return currentFrames_; }
  int rollFlag() const { return rollFlag_; }

 private:
  void Show(const std::vector<engine::SpriteRef>* frames);
  FrameClock clock_;
  engine::SpriteRenderer* spriteRenderer_ = nullptr;
  const std::vector<engine::SpriteRef>* currentFrames_ = nullptr;
  const std::vector<engine::SpriteRef>* prevFrames_ = nullptr;
  std::vector<engine::SpriteRef> onceFrames_;
  int currentIndex_ = 0;
  int rollFlag_ = 0;
  int selectedCharacter_ = 1;
  bool isRollAndJump_ = true;
  bool dead_ = false;
  engine::Vec2 gunPosition_{}, handPosition_{};
};

}  // namespace game
