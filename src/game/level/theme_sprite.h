#pragma once
// Gives a level object the look of the world it stands in: the picture named
// by `pattern` with "{theme}" replaced by the level's theme (grass, desert,
// snow), or by `theme` when the object sets one. A name the atlas lacks
// leaves the prefab's own picture.
#include "engine/object/component.h"

#include <string>

namespace game {

class ThemeSprite : public engine::Component {
 public:
  std::string pattern;  ///< e.g. "level/lift_{theme}"
  std::string theme;    ///< empty: the level's theme

  void Start() override;

  /// The theme in force: the level's, "grass" outside a level.
  static std::string LevelTheme();
  /// `pattern` with "{theme}" replaced.
  static std::string Resolve(const std::string& pattern, const std::string& theme);
};

}  // namespace game
