#pragma once
// The device's language, as the names the game's language table uses.
#include <string>
#include <vector>

namespace engine {

/// The device's preferred languages as names ("English", "Arabic", "Unknown", ...), most
/// preferred first; empty when the platform cannot tell.
std::vector<std::string> PreferredLanguages();
/// The language codes SDL would report on Linux for this environment, read without it: the
/// SDL_PREFERRED_LOCALES `setting` when set, else the entries of LANG and then LANGUAGE.
std::vector<std::string> LanguageCodesFromEnvironment(const char* setting, const char* lang, const char* language);
/// The language name of an ISO 639 code ("en", "pt_BR" -> "English", "Portuguese"); "Unknown" when not known.
std::string LanguageName(const std::string& code);

}  // namespace engine
