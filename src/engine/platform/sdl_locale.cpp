// Locale detection asks SDL; kept apart so the rest of platform/ builds without it.
#include "engine/platform/locale.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> out;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (SDL_Locale* l = list; l->language; ++l) out.push_back(LanguageName(l->language));
    SDL_free(list);
  }
  return out;
}

}  // namespace engine
