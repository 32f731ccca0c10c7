/*
 * Keeps one manager alive across scenes and answers picture lookups for the language in use. Awake
 * settles the language, clones that language's holder and copies its pictures into a list indexed
 * by key. changeLanguage does not swap pictures in place: it stores the new choice, loads scene 0
 * and destroys this manager, leaving the next Awake to read the choice.
 */
#include "game/frontend/localization_manager.h"

#include "engine/core/log.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/store/prefs.h"
#include "game/core/store_keys.h"
#include "game/frontend/language_image_holder.h"

namespace game {

using engine::Prefs;

void LocalizationManager::Awake() {
  // A second manager, as when its scene is loaded again, removes itself before it touches the
  // store or the holders.
  if (instance && instance != this) {
    object().world().Destroy(gameObject());
    return;
  }
  instance = this;
  object().world().DontDestroyOnLoad(gameObject());

  // The device decides only once; afterwards the flag keeps a language chosen by the player from
  // being overwritten.
  if (Prefs::GetInt(keys::kFirstTimeFlagLang, 0) == 0) {
    Prefs::SetInt(keys::kFirstTimeFlagLang, 1);
    // The first of the device's languages that the game knows decides; none leaves English.
    for (const std::string& device : engine::Application::SystemLanguages()) {
      // An unlisted language does not end the search: a device listing Dutch and then French
      // stores 3.
      if (auto stored = StoredLanguageForDevice(device)) {
        Prefs::SetInt(keys::kSelectedLanguage, *stored);
        break;
      }
    }
  }
  const int stored = Prefs::GetInt(keys::kSelectedLanguage, 0);
  selected_language = static_cast<Supported_Languages>(stored);
  selectedLanguageIndex = stored;
  currentLanguage = stored;

  // Only the chosen language's holder is cloned; the others are dropped, so their
  // pictures are never referenced and their atlas pages never read.
  for (Language_Image_Holders& entry : SupportedLangImgHolders) {
    if (entry.Language != selected_language) {
      entry = Language_Image_Holders{};
      continue;
    }
    // An empty reference, an unknown prefab or a clone without the holder component all end in the
    // log message below. The picture list then stays empty unless another entry of the same
    // language succeeds.
    engine::Object* tmpl = entry.ImageHolder ? engine::Prefabs::Get(entry.ImageHolder.name) : nullptr;
    engine::Object* clone = tmpl ? object().world().Instantiate(*tmpl, gameObject()) : nullptr;
    LanguageImageHolder* holder = clone ? clone->GetComponent<LanguageImageHolder>() : nullptr;
    if (!holder) {
      engine::LogError("Texture Holder Missing!");
      continue;
    }
    LocalImageHolder = holder;
  }
  Local_RawImage_Textures.clear();
  // A clone made inside a scene's batch is not awake yet; its fields are already set.
  if (LanguageImageHolder* h = LocalImageHolder.Get())
    Local_RawImage_Textures = h->allSprites.empty() ? h->InKeyOrder() : h->allSprites;
}

// A duplicate destroyed from Awake also comes through here, and the check keeps it from clearing
// the surviving manager's pointer.
void LocalizationManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Reads the fixed table, which does not depend on the language. The cast turns a negative key into
// a huge number, so the one comparison catches both ends of the range and yields an empty
// reference.
engine::SpriteRef LocalizationManager::LocalImage(Image_keys key) const {
  const auto k = static_cast<size_t>(key);
  return k < Local_Image_Sprites.size() ? Local_Image_Sprites[k] : engine::SpriteRef();
}

engine::SpriteRef LocalizationManager::LocalRawImage(Image_keys key) const {
  const auto k = static_cast<size_t>(key);
  return k < Local_RawImage_Textures.size() ? Local_RawImage_Textures[k] : engine::SpriteRef();
}

void LocalizationManager::changeLanguage(int LanguageIndex) {
  // Choosing the current language again must not reload the scene.
  if (LanguageIndex == static_cast<int>(selected_language)) return;
  Prefs::SetInt(keys::kSelectedLanguage, LanguageIndex);
  object().world().LoadScene(0);
  object().world().Destroy(gameObject());
}

CD_REGISTER_COMPONENT(LocalizationManager, "LocalizationManager") {
  r.Field("selected_language", &LocalizationManager::selected_language);
  r.Field("SupportedLangImgHolders", &LocalizationManager::SupportedLangImgHolders);
  r.Field("Local_Image_Sprites", &LocalizationManager::Local_Image_Sprites);
  r.Method("changeLanguage", &LocalizationManager::changeLanguage);
}

}  // namespace game

namespace engine {

void FieldCodec<game::Language_Image_Holders>::Load(game::Language_Image_Holders& v, const nlohmann::json& j,
                                                    LoadContext& c) {
  // Keys other than the two expected ones are reported as failures, so a misspelt name in the
  // scene data does not go unnoticed.
  if (!j.is_object()) c.Fail("expected {\"Language\": ..., \"ImageHolder\": ...}");
  for (auto& [k, x] : j.items())
    if (k != "Language" && k != "ImageHolder") c.Fail("unknown key '" + k + "'");
  // Reset first, so a key left out of the data gets its default and not the value the entry held
  // before.
  v = {};
  if (j.contains("Language")) FieldCodec<game::Supported_Languages>::Load(v.Language, j["Language"], c);
  // A null holder counts as a missing one and leaves the reference empty; Awake reports it only if
  // that language is chosen.
  if (j.contains("ImageHolder") && !j["ImageHolder"].is_null())
    FieldCodec<PrefabRef>::Load(v.ImageHolder, j["ImageHolder"], c);
}

// Writes exactly the two keys that Load accepts.
nlohmann::json FieldCodec<game::Language_Image_Holders>::Save(const game::Language_Image_Holders& v) {
  return {{"Language", FieldCodec<game::Supported_Languages>::Save(v.Language)},
          {"ImageHolder", FieldCodec<PrefabRef>::Save(v.ImageHolder)}};
}

}  // namespace engine
