#include "game/frontend/localise_image.h"

#include "engine/object/registry.h"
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
  sr->sprite = Manager::instance->LocalImage(ImageKey);
}

CD_REGISTER_COMPONENT(LocaliseImage, "LocaliseImage") { r.Field("key", &LocaliseImage::key); }
CD_REGISTER_COMPONENT(LocaliseRawImage, "LocaliseRawImage") { r.Field("rawImageKey", &LocaliseRawImage::rawImageKey); }
CD_REGISTER_COMPONENT(LocaliseSpriteImage, "LocaliseSpriteImage") {
  r.Field("ImageKey", &LocaliseSpriteImage::ImageKey);
}

}  // namespace game
