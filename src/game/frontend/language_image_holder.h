#pragma once
// The pictures of one language, as a template the localisation manager clones: the 25
// keyed pictures by name, and the same pictures as a list in key order.
#include "engine/object/component.h"
#include "engine/render/sprite.h"
#include "game/frontend/languages.h"

#include <vector>

namespace game {

class LanguageImageHolder : public engine::Component {
 public:
  /// The holder of the language in use (the newest one created).
  static inline LanguageImageHolder* instance = nullptr;

  engine::SpriteRef MS_Title, MS_Jump, MS_Shoot, MS_JumpButton;
  engine::SpriteRef Character_Title_On, Character_Title_Off, Gun_Title_On, Gun_Title_Off;
  engine::SpriteRef selectButton, selectedButton, buyButton;
  engine::SpriteRef Pause_Title, LevelCrashed_Title, collect, collect_2x, skipLevel;
  engine::SpriteRef sparePicture16;
  engine::SpriteRef LevelComplete_Title, noInternetConnection, jumpBoard, flyBoard, Settings_Title;
  engine::SpriteRef sparePicture22;
  engine::SpriteRef MS_JumpPressed_Button, selectLevel_Button;

  /// Entry k is the picture of key k; filled when the holder is created.
  std::vector<engine::SpriteRef> allSprites;

  /// Becomes `instance` and lists its pictures in key order.
  void Awake() override;
  void OnDestroy() override;

  /// The 25 picture fields in key order.
  std::vector<engine::SpriteRef> InKeyOrder() const;
  /// The picture of `key` by its field.
  const engine::SpriteRef& Picture(Image_keys key) const;
  /// The holder's picture fields in key order (for data checks and tests).
  static const std::array<engine::SpriteRef LanguageImageHolder::*, kImageKeyCount>& Fields();
};

}  // namespace game
