#pragma once
// A bridge piece: the character stepping on it (its contact sends "Work")
// makes it creak and shake at once and drop `delayFalling` seconds later,
// its body turned dynamic. Every step before the fall creaks again and
// starts another countdown; the first to end drops it. A fallen piece is inert.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/time/coroutine.h"

namespace game {

class Bridge : public engine::Component {
 public:
  float delayFalling = 0.5f;  ///< seconds between the first step and the fall
  engine::AudioClipRef soundBridge;
  engine::AudioClipRef soundFall;  ///< played as it drops; none when empty

  /// The character is on it (sent by the player's contact).
  void Work();
  engine::Co Falling(float time);

  bool fallen() const { return fallen_; }

 private:
  bool fallen_ = false;
};

}  // namespace game
