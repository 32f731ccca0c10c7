#pragma once
// The look of a creature that sometimes keeps still and sometimes travels (a
// snake lying in wait, then chasing; a fish before and during its leap): its
// frame animator shows the idle frames while it keeps still and the move
// frames while it travels, and it may turn to face the way it goes.
#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/sprite.h"

#include <vector>

namespace game {

class SpriteAnimator;

class TravelLook : public engine::Component {
 public:
  engine::Handle<SpriteAnimator> animator;  ///< the frames to switch; this object's when unset
  std::vector<engine::SpriteRef> idleFrames;
  std::vector<engine::SpriteRef> moveFrames;
  float idleInterval = 0.25f;  ///< seconds per idle frame
  float moveInterval = 0.1f;   ///< seconds per move frame
  float threshold = 0.004f;    ///< smallest step per frame that counts as travelling, world units
  bool faceTravel = false;     ///< mirror the object to face the way it travels
  bool facesRight = true;      ///< which way its picture faces at a positive horizontal scale

  void Start() override;
  void Update() override;

  bool moving() const { return moving_; }

 private:
  void Show(bool moving);

  engine::Vec2 last_{};
  bool moving_ = false;
};

}  // namespace game
