#pragma once
// Small scene helpers: a button that opens a scene by name behind a loading
// overlay (the ways back from the maps), and the start scene's loading bar.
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
  void Open(const std::string& scene);
};

/// Fills its image over `seconds` of the scene's time (the start scene's wait).
class LoadingBar : public engine::Component {
 public:
  engine::Handle<engine::Image> fill;
  float seconds = 2;
  void Update() override;
};

}  // namespace game
