#pragma once
// The settings pop-up: sound and music switches with their pictures, the language button
// showing the current flag and opening the chooser, and the rate-us and more-games links.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/sprite.h"

#include <string>
#include <vector>

namespace engine {
class RawImage;
}

namespace game {

class SettingManager : public engine::Component {
 public:
  engine::SpriteRef soundOnTexture, soundOffTexture, musicOnTexture, musicOffTexture;
  engine::Handle<engine::RawImage> soundRawImage, musicRawImage, languageRawImage;
  /// Empty in the scene means the build's setting (/links/rateUs, /links/moreGames).
  std::string rateusUrl, moreGameUrl;
  /// One picture per language value.
  std::vector<engine::SpriteRef> langButtons;

  /// Shows the stored switches and language.
  void Start() override;

  /// With `isButtonPressed` flips the stored "sound" (1 is off; any other non-zero value
  /// counts as off and becomes 1); then applies it and shows its picture.
  void SoundBtnPressed(bool isButtonPressed);
  /// The same for "music" (on is volume 0.5).
  void MusicBtnPressed(bool isButtonPressed);
  /// Shows the picture of language `LangIndex` on the language button.
  void ChooseLanguageButton(int LangIndex);
  void RateUs();
  void MoreGames();
  /// Opens the language chooser; its back button returns to this scene.
  void LanguageScene();

  /// The scene the chooser returns to ("" when it was opened directly).
  static inline std::string returnScene;
};

}  // namespace game
