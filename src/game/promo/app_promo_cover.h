#pragma once
// Put on a panel or pop-up that covers a promotion slot (the home screen's
// shop, settings and world panels): while it is open the promotion frames
// hide and the rotation stops; when it closes the rotation resumes, as the
// in-level menus do around their panels.
#include "engine/object/component.h"

namespace game {

class AppPromoCover : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
