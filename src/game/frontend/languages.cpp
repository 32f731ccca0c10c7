/*
 * Lookups between stored numbers, codec names and device language names; an unknown number gives
 * the first name, an unknown device language gives no value.
 */
#include "game/frontend/languages.h"

#include <utility>

namespace game {

const char* LanguageName(int value) {
  using Codec = engine::FieldCodec<Supported_Languages>;
  return (value >= 0 && value < Codec::kCount) ? Codec::kNames[value] : Codec::kNames[0];
}

const std::array<const char*, kImageKeyCount>& ImageKeyNames() {
  // Copied from the codec once, on the first call, so this list cannot drift from the names scene
  // data uses.
  static const std::array<const char*, kImageKeyCount> names = [] {
    std::array<const char*, kImageKeyCount> out{};
    for (int i = 0; i < kImageKeyCount; ++i) out[i] = engine::FieldCodec<Image_keys>::kNames[i];
    return out;
  }();
  return names;
}

std::optional<int> StoredLanguageForDevice(const std::string& deviceLanguage) {
  static const std::pair<const char*, int> table[] = {
      {"English", 0}, {"Arabic", 1},  {"Chinese", 2},  {"French", 3},
      {"German", 4},  {"Italian", 5}, {"Japanese", 6}, {"Spanish", 7},
  };
  for (const auto& [name, value] : table)
    if (deviceLanguage == name) return value;
  return std::nullopt;
}

}  // namespace game
