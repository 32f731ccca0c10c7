#pragma once
// A goal castle. The character that reaches it disappears inside, the castle
// closes, the controls lock, the coins are multiplied by the castle's number,
// and after three seconds of fireworks the level is won.
#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/time/coroutine.h"

namespace game {

class Castle : public engine::Component {
 public:
  engine::Handle<engine::Object> Light;  ///< shown once the player is inside
  engine::PrefabRef winParticleEffect;   ///< one firework of the win sequence
  /// True from a castle entry until the next castle object is created.
  static inline bool isLightActive = false;
  int score = 0;  ///< coin multiplier 1..5, handed out by the castle manager
  engine::AudioClipRef soundEnter;     ///< the character goes in
  engine::AudioClipRef soundFirework;  ///< each firework of the win sequence

  /// Fireworks of the win sequence, one every kFireworkInterval seconds.
  static constexpr int kFireworks = 4;
  static constexpr double kFireworkInterval = 0.75;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Co PlayWinEffect();
};

}  // namespace game
