#pragma once
// The HUD's counters: the level's coins and the bullets left, shown the frame
// they change, whoever changed them (a pickup, a shot, the checkpoint's
// snapshot, the castle's multiplier). A changed number gives a small pop.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class Text;
}

namespace game {

class HudCounters : public engine::Component {
 public:
  engine::Handle<engine::Text> coinsLabel;
  engine::Handle<engine::Text> bulletsLabel;

  void OnEnable() override;
  void Update() override;

 private:
  int coinsShown_ = -1, bulletsShown_ = -1;
};

}  // namespace game
