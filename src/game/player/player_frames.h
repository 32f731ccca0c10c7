#pragma once
// The frame sets of every character and gun, and the pick for this scene:
// the chosen character, or the swimmer on water levels and the ship on ship levels.
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/render/sprite.h"

#include <vector>

namespace game {

class PlayerFrames : public engine::Component {
 public:
  std::vector<engine::SpriteRef> playerframes1, playerframes2, playerframes3, playerframes4, playerframes5,
      playerframes6, playerframes7, playerframes8, playerframes9, playerframes10;
  std::vector<engine::SpriteRef> playerframesSwim;
  std::vector<engine::SpriteRef> playerframesShip;
  std::vector<engine::SpriteRef> guns;
  std::vector<engine::SpriteRef> hands;
  std::vector<engine::SpriteRef> rolls;
  /// Death picture per character number - 1, swimmer and ship last.
  std::vector<engine::SpriteRef> deads;
  std::vector<engine::SpriteRef> currentPlayerFrames;
  engine::SpriteRef currentHand, currentRoll, currentGun, currentDead;
  std::vector<engine::SpriteRef> heads;
  std::vector<int> playerNumNotRoll;
  std::vector<engine::Vec2> spawnPointPos;
  std::vector<engine::Vec2> gunPoisition;
  std::vector<engine::Vec2> handPosition;
  std::vector<engine::PrefabRef> Bullet;
  std::vector<engine::PrefabRef> splBullets;
  /// Jetpack frames per character number - 1 (none: the second run frame stands in).
  std::vector<std::vector<engine::SpriteRef>> jetpacks;
  /// Muzzle flash frames per gun number - 1 (none: the player's own flash frames).
  std::vector<std::vector<engine::SpriteRef>> flashes;
  std::vector<engine::SpriteRef> currentJetpack, currentFlash;

  static inline PlayerFrames* agent = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateCurrentPlayerFrames();
  void UpdateCurrentPlayerFrames(int character);
  /// Changes the current gun (stored when it differs).
  static void SetBullet(int gun);
  static int SelectedChacter() { return selectedChacter_; }
  static int SelectedGun() { return selectedGun_; }
  bool DoesNotRoll(int character) const;

 private:
  const std::vector<engine::SpriteRef>* FramesOf(int character) const;
  static inline int selectedChacter_ = 1;
  static inline int selectedGun_ = 1;
  int selectedCharacter_ = 1;
  int handsArrayLength_ = 0;
};

}  // namespace game
