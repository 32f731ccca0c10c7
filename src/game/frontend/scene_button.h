#pragma once
// Small scene helpers: a button that opens a scene by name behind a loading
// overlay (the ways back from the maps), and the start scene's loading bar.
// A button with `backScene` also answers the back key (Escape, the phone's
// back button), so a map is left the way the home screens are.
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <string>

namespace engine {
class Image;
}

namespace game {

class SceneButton : public engine::Component {
 public:
  /// Shown just before the load, when set.
  engine::Handle<engine::Object> loading;
  /// Opened by the back key when set.
  std::string backScene;
  void Open(const std::string& scene);
  void Update() override;

 private:
  bool opening_ = false;
};

/// Fills its image over `seconds` of the scene's time (the start scene's wait).
class LoadingBar : public engine::Component {
 public:
  engine::Handle<engine::Image> fill;
  float seconds = 2;
  void Update() override;
};

}  // namespace game
