#pragma once
// A block with blinking eyes that hides a monster until the player comes near
// (MonsterBlock); its eyes (MonsterEyes) show for a second and shut for a
// moment, over and over, for as long as they are there. The reveal is one-way.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/time/coroutine.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class MonsterBlock : public engine::Component {
 public:
  engine::Handle<engine::Object> BlockMonster;  ///< hidden until the reveal (any object of the level)
  engine::Handle<engine::Object> BlockEyes;     ///< shown until the reveal
  bool isSurprise = false;                      ///< play `soundShowUp` at the reveal
  engine::AudioClipRef soundShowUp;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool revealed() const { return revealed_; }

 private:
  bool revealed_ = false;
};

class MonsterEyes : public engine::Component {
 public:
  float open = 1;     ///< seconds shown
  float close = 0.3f; ///< seconds hidden

  void Start() override;
  engine::Co Open();
  engine::Co Close();

 private:
  engine::SpriteRenderer* rend_ = nullptr;
};

/// A pipe of the level: scenery the walkers turn at. No behaviour of its own.
class MonsterPipe : public engine::Component {};

}  // namespace game
