/*
 * Start builds a sprite name from the pattern and a theme, then swaps the renderer's sprite if
 * that name is known. The level's theme is read at that moment, so LevelSettings must be set up
 * beforehand or "grass" is used.
 */
#include "game/level/theme_sprite.h"

#include "engine/object/registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/level_settings.h"

namespace game {

std::string ThemeSprite::LevelTheme() {
  return LevelSettings::instance && !LevelSettings::instance->theme.empty() ? LevelSettings::instance->theme
                                                                            : "grass";
}

std::string ThemeSprite::Resolve(const std::string& pattern, const std::string& theme) {
  std::string out = pattern;
  const std::string key = "{theme}";
  // The search resumes after the inserted text, so a theme that itself contained the key could not
  // loop forever. For "level/lift_{theme}" and "snow", the key is found at 11 and the search goes
  // on from 15.
  for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + theme.size()))
    out.replace(at, key.size(), theme);
  return out;
}

void ThemeSprite::Start() {
  auto* sr = GetComponent<engine::SpriteRenderer>();
  if (!sr || pattern.empty()) return;
  std::string name = Resolve(pattern, theme.empty() ? LevelTheme() : theme);
  if (engine::Sprites::Has(name)) sr->sprite = engine::SpriteRef(name);
}

CD_REGISTER_COMPONENT(ThemeSprite, "ThemeSprite") {
  r.Field("pattern", &ThemeSprite::pattern);
  r.Field("theme", &ThemeSprite::theme);
}

}  // namespace game
