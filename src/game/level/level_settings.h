#pragma once
// The level's settings as the map's properties give them (see
// assets/levels/README.md, "Level settings"). One on the scene's "Level"
// object; the map importer fills it and hands the values on to the game
// manager, the sound manager, the camera and the background.
#include "engine/object/component.h"

#include <string>

namespace game {

class LevelSettings : public engine::Component {
 public:
  int world = 1;
  int levelNumber = 1;
  bool isFinishWorld = false;
  std::string theme = "grass";
  int star1 = 100;
  int star2 = 500;
  int star3 = 1000;
  int bullets = 10;
  bool isWaterLevel = false;
  bool isShipLevel = false;
  /// Music clip of the level; empty keeps the sound manager's own list.
  std::string music;
  float cameraLimitLeft = 0;
  float cameraLimitDown = 0;
  float cameraLimitUp = 2;
  float cameraOffsetX = 3;
  float cameraOffsetY = 0;
  float backgroundSpeed = 1;
  /// Backdrop of the level (BackgroundCamera_<background>); empty: the theme's.
  std::string background;
  /// The map file the level was made from, and whether it is the scene's own
  /// map (false when a numbered scene without a map borrows one).
  std::string mapFile;
  bool ownMap = true;

  static inline LevelSettings* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
