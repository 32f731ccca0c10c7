#pragma once
// The kill zone: a strip below the level at a fixed height. The character
// falling into it hears the water, ends the attempt and is hidden.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"

namespace game {

class DestroyFalling : public engine::Component {
 public:
  engine::AudioClipRef soundWater;
  bool changeValue = false;  ///< use yValue instead of the default height
  float yValue = -7;

  static constexpr float kDefaultHeight = -15;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
