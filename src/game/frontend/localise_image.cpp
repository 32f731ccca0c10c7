/*
 * Puts localised pictures into whichever graphic component sits on the same object. Two components
 * read the manager's fixed table, one reads the chosen language's list, and LocalisePicture builds
 * a sprite name itself. Without a manager the first three change nothing, while LocalisePicture
 * uses language 0.
 */
#include "game/frontend/localise_image.h"

#include "engine/object/registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/frontend/localization_manager.h"

namespace game {

using Manager = LocalizationManager;

void LocaliseImage::Start() {
  auto* img = GetComponent<engine::Image>();
  if (!img || !Manager::instance) return;
  if (engine::SpriteRef s = Manager::instance->LocalImage(key)) img->SetSprite(s);
}

void LocaliseRawImage::Apply() {
  if (!Manager::instance) return;
  engine::SpriteRef s = Manager::instance->LocalRawImage(rawImageKey);
  // Only the first component found is changed, in this order, even if the object has several.
  if (auto* raw = GetComponent<engine::RawImage>()) {
    if (s) raw->SetTexture(s);
  } else if (auto* sr = GetComponent<engine::SpriteRenderer>()) {
    sr->sprite = s;
  } else if (auto* img = GetComponent<engine::Image>()) {
    img->SetSprite(s);
  }
}

void LocaliseSpriteImage::Apply() {
  auto* sr = GetComponent<engine::SpriteRenderer>();
  if (!sr || !Manager::instance) return;
  // An empty entry is assigned as well and clears the sprite, unlike in LocaliseImage.
  sr->sprite = Manager::instance->LocalImage(ImageKey);
}

void LocalisePicture::Apply() {
  auto* img = GetComponent<engine::Image>();
  if (!img || picture.empty()) return;
  const int language = Manager::instance ? static_cast<int>(Manager::instance->selected_language) : 0;
  // The folder is the enumerator's name: language 4 with picture "play" gives "i18n/Dutch/play".
  const std::string name = std::string("i18n/") + LanguageName(language) + "/" + picture;
  // A picture the bake lacks leaves the one the scene names.
  if (engine::Sprites::Has(name)) img->SetSprite(engine::SpriteRef(name));
}

CD_REGISTER_COMPONENT(LocalisePicture, "LocalisePicture") { r.Field("picture", &LocalisePicture::picture); }

CD_REGISTER_COMPONENT(LocaliseImage, "LocaliseImage") { r.Field("key", &LocaliseImage::key); }
CD_REGISTER_COMPONENT(LocaliseRawImage, "LocaliseRawImage") { r.Field("rawImageKey", &LocaliseRawImage::rawImageKey); }
CD_REGISTER_COMPONENT(LocaliseSpriteImage, "LocaliseSpriteImage") {
  r.Field("ImageKey", &LocaliseSpriteImage::ImageKey);
}

}  // namespace game
