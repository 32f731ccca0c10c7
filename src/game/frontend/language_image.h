#pragma once
// A UI picture shown in the selected language: i18n/<language>/<key>.
#include "engine/object/component.h"

#include <string>

namespace game {

class LanguageImage : public engine::Component {
 public:
  std::string key;
  void Start() override { Refresh(); }
  /// Picks the picture of the stored language again.
  void Refresh();
  /// The language names in value order (0 English ... 7 Spanish).
  static const char* LanguageName(int value);
};

/// Turns its object at a steady rate (spinners on overlays), on real time.
class Spin : public engine::Component {
 public:
  float degreesPerSecond = 180;
  bool unscaled = true;
  void Update() override;
};

}  // namespace game

namespace game {

/// Hides its object a while after each time it is shown (banners).
class HideAfter : public engine::Component {
 public:
  float seconds = 2;
  void OnEnable() override;
  void Hide();
};

}  // namespace game
