/*
 * Three small UI behaviours that don't depend on each other: a picture chosen by the stored
 * language, a steady spin, and a timed hide.
 */
#include "game/frontend/language_image.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

namespace game {

const char* LanguageImage::LanguageName(int value) {
  static const char* names[] = {"English", "Arabic", "Chinese", "French", "Dutch", "Italian", "Japanese", "Spanish"};
  // A stored number outside 0..7 falls back to English instead of reading past the table.
  return (value >= 0 && value < 8) ? names[value] : names[0];
}

void LanguageImage::Refresh() {
  auto* img = GetComponent<engine::Image>();
  if (!img || key.empty()) return;
  int lang = engine::Prefs::GetInt("selectedLanguage", 0);
  // Language 3 with key "title" gives "i18n/French/title". An empty key has returned above,
  // leaving the image's own sprite.
  img->SetSprite(engine::SpriteRef(std::string("i18n/") + LanguageName(lang) + "/" + key));
}

void Spin::Update() {
  // Unscaled time keeps the spinner turning while game time stands still.
  float dt = unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  object().SetLocalRotation(object().localRotation() + degreesPerSecond * dt);
}

void HideAfter::OnEnable() {
  // Drops a hide still pending from an earlier showing, which would cut this one short; the full
  // wait starts again.
  CancelInvoke("Hide");
  Invoke("Hide", seconds);
}

void HideAfter::Hide() { object().SetActive(false); }

CD_REGISTER_COMPONENT(HideAfter, "HideAfter") {
  r.Field("seconds", &HideAfter::seconds);
  r.Method("Hide", &HideAfter::Hide);
}

CD_REGISTER_COMPONENT(LanguageImage, "LanguageImage") {
  r.Field("key", &LanguageImage::key);
  r.Method("Refresh", &LanguageImage::Refresh);
}
CD_REGISTER_COMPONENT(Spin, "Spin") {
  r.Field("degreesPerSecond", &Spin::degreesPerSecond);
  r.Field("unscaled", &Spin::unscaled);
}

}  // namespace game
