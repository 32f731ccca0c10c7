#pragma once
// A cannon: swallows the character, shows its head in the swinging barrel
// and fires it along the barrel at the next key or touch.
//
//   empty -> loading (0.1 s) -> loaded (head shown, barrel swinging, isRotate)
//         -> fired (0.2 s, jumps still locked) -> spent (the entry stays off)
#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/time/coroutine.h"

namespace engine {
class Animator;
class CircleCollider2D;
}  // namespace engine

namespace game {

class PlayerController;

class Canon : public engine::Component {
 public:
  engine::Handle<engine::CircleCollider2D> coll1;  ///< the entry area
  engine::Handle<engine::Object> FirePoint;        ///< the muzzle: where and which way the shot goes
  engine::Handle<engine::Object> penguinHead;      ///< the character's head shown in the barrel
  engine::PrefabRef SmokeFx;
  engine::AudioClipRef soundFire;
  engine::AudioClipRef soundLoad;  ///< played as the character goes in; none when empty
  float force = 750;               ///< push of the shot, newtons over one physics step
  /// Takes the cannon's placed angle, so the carriage stands level and only the barrel aims.
  engine::Handle<engine::Object> aim;
  bool isRotate = false;  ///< loaded and swinging: the next key or touch fires

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Co DisablePlayer(float time);
  engine::Co ExitFromCanon();

 private:
  void Fire();

  engine::Handle<PlayerController> player_;
  engine::Animator* anim_ = nullptr;
};

}  // namespace game
