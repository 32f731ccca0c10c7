#pragma once
// Plays the chosen character's run frames on the shop's large preview; the shop
// swaps the frames and the textures of the preview's hand and gun.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/sprite.h"

#include <vector>

namespace engine {
class RawImage;
}

namespace game {

class UIPlayerAnimator : public engine::Component {
 public:
  std::vector<engine::SpriteRef> currentFrames;
  float interval = 0;  ///< seconds per frame; 0 means 0.1
  engine::Handle<engine::RawImage> gun;
  engine::Handle<engine::RawImage> hand;

  static inline UIPlayerAnimator* agent = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The picture the frames are shown on (the object's own).
  engine::RawImage* body() const { return body_; }

 private:
  float prevTime_ = 0;
  engine::RawImage* body_ = nullptr;
  int currentIndex_ = 0;
};

}  // namespace game
