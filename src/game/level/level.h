#pragma once
// A level button of a level-selection screen: shows the stars earned on its
// level, locks levels not reached yet, and opens its level when clicked.
// The button object's name is the scene it opens.
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <string>

namespace game {

class Level : public engine::Component {
 public:
  int level = 1;  ///< level number within the current world
  engine::Handle<engine::Object> Locked;
  engine::Handle<engine::Object> Star1, Star2, Star3;

  void Start() override;
  /// Bound to the button's click.
  void LoadLevel();

  const std::string& levelName() const { return levelName_; }
  int stars() const { return stars_; }
  int highestLevel() const { return highestLevel_; }

 private:
  std::string levelName_;
  int stars_ = 0;
  int highestLevel_ = 1;
};

}  // namespace game
