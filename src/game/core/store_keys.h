#pragma once
// Every name the game keeps in the settings store, in one place. The names are
// the store's format: stores written by earlier versions, the run report and
// `castledash prefs` read them, so a name never changes once shipped.
#include <string>

namespace game::keys {

inline constexpr const char* kSelectedLevel = "SelectedLevel";  ///< the level the next start opens, 1-based over the game
inline constexpr const char* kTotalLevels = "TotalLevels";      ///< the level scenes the build has
inline constexpr const char* kCurrentUpdate = "CurrentUpdate";  ///< 1 once an older release's level numbers were renumbered
inline constexpr const char* kMaxLevelCompleted = "maxLevelCompleted";
inline constexpr const char* kWorldReached = "WorldReached";    ///< the highest world open
inline constexpr const char* kFirstTime = "firstTime";          ///< 1 once the level map has been seen
inline constexpr const char* kSelectedLanguage = "selectedLanguage";    ///< a Language value
inline constexpr const char* kFirstTimeFlagLang = "firstTimeFlagLang";  ///< 1 once the device language was taken
inline constexpr const char* kSound = "sound";  ///< 1: effects off
inline constexpr const char* kMusic = "music";  ///< 1: music off
inline constexpr const char* kAvailableCoins = "AvailableCoins";  ///< the wallet
inline constexpr const char* kSelectedCharacter = "SelectedCharacter";
inline constexpr const char* kSelectedGun = "SelectedGun";
/// Prefixes of the shop's ownership keys (1 once bought).
inline constexpr const char* kCharacterStatus = "CharacterStatus_";
inline constexpr const char* kGunStatus = "GunStatus_";
/// The promotion service's registration of this game and device.
inline constexpr const char* kIsDeviceRegistered = "IsDeviceRegistered";
inline constexpr const char* kIsNewAppIdRegistered = "IsNewAppIDRegistered";
inline constexpr const char* kAppId = "AppIDPlayerPrefs";

/// "CharacterStatus_" + n and "GunStatus_" + n.
inline std::string CharacterStatusKey(int n) { return kCharacterStatus + std::to_string(n); }
inline std::string GunStatusKey(int n) { return kGunStatus + std::to_string(n); }

}  // namespace game::keys

namespace game {

/// "World" + w + l + "best": the best score of level l of world w.
inline std::string BestKey(int world, int level) {
  return "World" + std::to_string(world) + std::to_string(level) + "best";
}
/// "World" + w + l + "stars": the most stars it earned.
inline std::string StarsKey(int world, int level) {
  return "World" + std::to_string(world) + std::to_string(level) + "stars";
}
/// "World" + w + "HighestLevel": the highest level of world w open.
inline std::string HighestLevelKey(int world) { return "World" + std::to_string(world) + "HighestLevel"; }

}  // namespace game
