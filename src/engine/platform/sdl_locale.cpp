// Locale detection asks SDL (or, on Linux, reads what SDL would); kept apart so the rest of
// platform/ builds without it.
#include "engine/platform/locale.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> out;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // What SDL reads on Linux, read here: loading SDL for it cost a headless run 5 ms.
  for (const std::string& code :
       LanguageCodesFromEnvironment(std::getenv("SDL_PREFERRED_LOCALES"), std::getenv("LANG"), std::getenv("LANGUAGE")))
    out.push_back(LanguageName(code));
#else
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (SDL_Locale* l = list; l->language; ++l) out.push_back(LanguageName(l->language));
    SDL_free(list);
  }
#endif
  return out;
}

}  // namespace engine
