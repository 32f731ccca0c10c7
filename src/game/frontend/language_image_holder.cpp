/*
 * Holds one language's pictures in named fields and hands them out by numeric key. Fields lists
 * pointers to those members in key order, and both InKeyOrder and Picture go through it, so the
 * numbering is kept in one place. Awake publishes the instance and fills allSprites.
 */
#include "game/frontend/language_image_holder.h"

#include "engine/object/registry.h"

namespace game {

using H = LanguageImageHolder;

const std::array<engine::SpriteRef H::*, kImageKeyCount>& H::Fields() {
  // An entry's place is its key, counted from 0: MS_Title is 0 and Pause_Title 11. The spare
  // pictures hold places 16 and 22; taking one out would shift every later key. Too few entries
  // would still compile and leave null member pointers at the end.
  static const std::array<engine::SpriteRef H::*, kImageKeyCount> fields = {
      &H::MS_Title,           &H::MS_Jump,
      &H::MS_Shoot,           &H::MS_JumpButton,
      &H::Character_Title_On, &H::Character_Title_Off,
      &H::Gun_Title_On,       &H::Gun_Title_Off,
      &H::selectButton,       &H::selectedButton,
      &H::buyButton,          &H::Pause_Title,
      &H::LevelCrashed_Title, &H::collect,
      &H::collect_2x,         &H::skipLevel,
      &H::sparePicture16,     &H::LevelComplete_Title,
      &H::noInternetConnection, &H::jumpBoard,
      &H::flyBoard,           &H::Settings_Title,
      &H::sparePicture22,     &H::MS_JumpPressed_Button,
      &H::selectLevel_Button,
  };
  return fields;
}

void H::Awake() {
  instance = this;
  // A copy taken once: a field changed later shows in Picture, which reads the fields themselves,
  // but not in this list.
  allSprites = InKeyOrder();
}

std::vector<engine::SpriteRef> H::InKeyOrder() const {
  std::vector<engine::SpriteRef> out;
  for (auto field : Fields()) out.push_back(this->*field);
  return out;
}

void H::OnDestroy() {
  // Leaves the pointer alone when another holder has replaced this one.
  if (instance == this) instance = nullptr;
}

const engine::SpriteRef& H::Picture(Image_keys key) const {
  // Static because the method returns a reference, which must stay valid after the call.
  static const engine::SpriteRef none;
  int k = static_cast<int>(key);
  // A key outside the table gets the empty sprite, so callers needn't check the range first.
  return k >= 0 && k < kImageKeyCount ? this->*Fields()[k] : none;
}

// A new picture needs a line here and one in Fields; the order matters only there.
CD_REGISTER_COMPONENT(LanguageImageHolder, "LanguageImageHolder") {
  r.Field("MS_Title", &H::MS_Title);
  r.Field("MS_Jump", &H::MS_Jump);
  r.Field("MS_Shoot", &H::MS_Shoot);
  r.Field("MS_JumpButton", &H::MS_JumpButton);
  r.Field("Character_Title_On", &H::Character_Title_On);
  r.Field("Character_Title_Off", &H::Character_Title_Off);
  r.Field("Gun_Title_On", &H::Gun_Title_On);
  r.Field("Gun_Title_Off", &H::Gun_Title_Off);
  r.Field("selectButton", &H::selectButton);
  r.Field("selectedButton", &H::selectedButton);
  r.Field("buyButton", &H::buyButton);
  r.Field("Pause_Title", &H::Pause_Title);
  r.Field("LevelCrashed_Title", &H::LevelCrashed_Title);
  r.Field("collect", &H::collect);
  r.Field("collect_2x", &H::collect_2x);
  r.Field("skipLevel", &H::skipLevel);
  r.Field("sparePicture16", &H::sparePicture16);
  r.Field("LevelComplete_Title", &H::LevelComplete_Title);
  r.Field("noInternetConnection", &H::noInternetConnection);
  r.Field("jumpBoard", &H::jumpBoard);
  r.Field("flyBoard", &H::flyBoard);
  r.Field("Settings_Title", &H::Settings_Title);
  r.Field("sparePicture22", &H::sparePicture22);
  r.Field("MS_JumpPressed_Button", &H::MS_JumpPressed_Button);
  r.Field("selectLevel_Button", &H::selectLevel_Button);
}

}  // namespace game
