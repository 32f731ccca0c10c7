#pragma once
// Small components that put a localised picture into their object's UI image, UI picture
// or sprite, from the localisation manager.
#include "engine/object/component.h"
#include "game/frontend/languages.h"

#include <string>

namespace game {

/// A UI image shows entry `key` of the manager's fixed table, before the first frame.
class LocaliseImage : public engine::Component {
 public:
  Image_keys key = Image_keys::MS_Title;
  void Start() override;
};

/// The chosen language's picture of `rawImageKey`, applied each time the object is shown:
/// to a UI picture (an empty entry leaves it), else a sprite renderer, else a UI image
/// (for these two an empty entry clears it).
class LocaliseRawImage : public engine::Component {
 public:
  Image_keys rawImageKey = Image_keys::MS_Title;
  void OnEnable() override { Apply(); }
  void Start() override { Apply(); }
  void Apply();
};

/// A sprite renderer shows entry `ImageKey` of the manager's fixed table each time it is shown.
class LocaliseSpriteImage : public engine::Component {
 public:
  Image_keys ImageKey = Image_keys::MS_Title;
  void OnEnable() override { Apply(); }
  void Start() override { Apply(); }
  void Apply();
};

/// A UI image shows the chosen language's baked picture `picture` ("i18n/<language>/<picture>"),
/// for the texts of our own screens beyond the fixed key table; applied each time it is shown.
class LocalisePicture : public engine::Component {
 public:
  std::string picture;
  void OnEnable() override { Apply(); }
  void Start() override { Apply(); }
  void Apply();
};

}  // namespace game
