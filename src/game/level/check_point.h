#pragma once
// A checkpoint. The first time the character passes it in an attempt it
// records the coins, bullets and score; while that snapshot is set, every load
// of the level starts the character here with those values.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/render/sprite.h"

namespace game {

class PlayerController;

class CheckPoint : public engine::Component {
 public:
  engine::AudioClipRef checkpointSound;
  /// Picture of a reached checkpoint (optional); the renderer's own picture shows until then.
  engine::SpriteRef reachedSprite;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  PlayerController* player() const { return player_.Get(); }

 private:
  void ShowReached();
  engine::Handle<PlayerController> player_;
};

}  // namespace game
