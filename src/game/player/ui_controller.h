#pragma once
// The on-screen touch controls: jump and shoot buttons turned into
// player commands. The first jump or shot starts the attempt; a held shoot
// button fires again every 0.25 s of game time; presses tap the haptics.
// The buttons' press and release events are bound to the operations below in
// the scene (an EventTrigger per button).
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
}

namespace game {

class PlayerController;

class UI_Controller : public engine::Component {  // NOLINT: the game's own type name
 public:
  static inline UI_Controller* instance = nullptr;

  /// The jump button's picture and its two looks.
  engine::Handle<engine::Image> jumpButton;
  engine::SpriteRef jumpReleased, jumpPressed;
  /// Optional icon over the jump button; hidden when the localised jump
  /// pictures are taken, since those carry their own label.
  engine::Handle<engine::Object> jumpIcon;
  /// 1 while the shoot button is held.
  int shootFlag = 0;
  /// Opacity of the buttons during play (a CanvasGroup on this object); 1 otherwise.
  float playAlpha = 0.55f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- bound to the buttons' press and release ----
  void JumpOn();
  void JumpOff();
  void Attack();
  void ShootOff();
  void SlideOn();
  void SlideOff();
  /// The jump picture alone (the start overlay's help animation calls these too).
  void JumpButtonPressed();
  void JumpButtonReleased();

  PlayerController* player() const { return player_.Get(); }
  /// Game seconds held toward the next repeated shot.
  float heldTime() const { return _time; }

 private:
  engine::Handle<PlayerController> player_;
  float _time = 0;  // NOLINT: named as the game names it
};

}  // namespace game
