#pragma once
// The eight languages of the game and the keys of its localised pictures. Scene data
// names both by their enumerator names ("Japanese", "Settings_Title") or their values.
#include "engine/render/named_enum.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// The value is what "selectedLanguage" stores. Value 4 keeps the name Dutch but holds the
/// German pictures, because German devices map to it.
enum class Supported_Languages : int32_t {
  English = 0,
  Arabic = 1,
  Chinese = 2,
  French = 3,
  Dutch = 4,
  Italian = 5,
  Japanese = 6,
  Spanish = 7,
};
inline constexpr int kLanguageCount = 8;

/// Index of a localised picture; also the order of a language holder's picture list.
enum class Image_keys : int32_t {
  MS_Title = 0,
  MS_Jump,
  MS_Shoot,
  MS_JumpButton,
  Character_Title_On,
  Character_Title_Off,
  Gun_Title_On,
  Gun_Title_Off,
  selectButton,
  selectedButton,
  buyButton,
  Pause_Title,
  LevelCrashed_Title,
  collect,
  collect_2x,
  skipLevel,
  Spare_16,  // "Play", on the home screen
  LevelComplete_Title,
  noInternetConnection,
  jump_Board,
  fly_Board,
  Settings_Title,
  Spare_22,  // no screen uses it
  JumpPressed_Button,
  selectLevel_Button,
};
inline constexpr int kImageKeyCount = 25;

/// "English" ... "Spanish" for 0 ... 7; "English" for anything else.
const char* LanguageName(int value);
/// The picture names of the keys in key order ("MS_Title", ..., "selectLevel_Button").
const std::array<const char*, kImageKeyCount>& ImageKeyNames();

/// The stored language a device language takes on the first run: German devices get 4 (the
/// value named Dutch), Dutch and every other unlisted language get none.
std::optional<int> StoredLanguageForDevice(const std::string& deviceLanguage);

}  // namespace game

namespace engine {
CD_NAMED_ENUM_CODEC(game::Supported_Languages, "English", "Arabic", "Chinese", "French", "Dutch", "Italian",
                    "Japanese", "Spanish");
CD_NAMED_ENUM_CODEC(game::Image_keys, "MS_Title", "MS_Jump", "MS_Shoot", "MS_JumpButton", "Character_Title_On",
                    "Character_Title_Off", "Gun_Title_On", "Gun_Title_Off", "selectButton", "selectedButton",
                    "buyButton", "Pause_Title", "LevelCrashed_Title", "collect", "collect_2x", "skipLevel",
                    "Spare_16", "LevelComplete_Title", "noInternetConnection", "jump_Board", "fly_Board",
                    "Settings_Title", "Spare_22", "JumpPressed_Button", "selectLevel_Button");
}  // namespace engine
