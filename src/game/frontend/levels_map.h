#pragma once
// A fixed map of 20 spots with a one-time pan across it: the marker walks
// from the previous spot to the selected one, which then opens.
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <vector>

namespace game {

class LevelsMap : public engine::Component {
 public:
  engine::Handle<engine::Object> target;
  /// The spots, index = level - 1.
  std::vector<engine::Handle<engine::Object>> levels;
  int selectedLevel = 1;

  void Start() override;
  void moveToTarget();
  /// End of the walk: a turn of the marker, then the level.
  void rotateOnce();
  void loadGame();
  void LoadScene();

 private:
  engine::Object* Spot(int level) const;
  /// Scrolls the map so the marker is in the middle of the screen, within the map.
  void ScrollToMarker();
};

}  // namespace game
