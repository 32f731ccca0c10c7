#pragma once
// The start scene: stores the level count, renumbers an old selected level
// once, brings in the services scene, and opens the selected level after 2 s.
#include "engine/object/component.h"

namespace game {

class FirstScene : public engine::Component {
 public:
  bool resetPlayerPrefs = false;
  int totalLevels = 60;
  /// Written by each level's background controller.
  static inline bool isWaterLevel = false;
  static inline bool isShipLevel = false;

  void Start() override;
  /// Opens "Level_" + n for the stored selected level (wrapping rule).
  void LoadLastUnlockedLevel();
};

/// Unloads the localisation manager and returns to the start scene.
class MultiScenesLoader : public engine::Component {
 public:
  void LoadFirstScene();
};

/// Loads the build's first scene.
class ChangeScene : public engine::Component {
 public:
  void nextScene();
};

}  // namespace game
