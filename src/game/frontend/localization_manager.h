#pragma once
// The localisation manager: chooses the language (from the device language on the first
// run, later from the chooser), keeps only that language's pictures and hands them to the
// localising components. Kept across scene loads; the first one wins.
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/render/sprite.h"
#include "game/frontend/languages.h"

#include <vector>

namespace game {

class LanguageImageHolder;

struct Language_Image_Holders {
  Supported_Languages Language = Supported_Languages::English;
  engine::PrefabRef ImageHolder;
};

class LocalizationManager : public engine::Component {
 public:
  static inline LocalizationManager* instance = nullptr;

  Supported_Languages selected_language = Supported_Languages::English;
  /// One entry per language, set in the scene; all but the chosen one are emptied at start.
  std::vector<Language_Image_Holders> SupportedLangImgHolders;
  /// Read by LocalImage; set in the scene, never changed by code.
  std::vector<engine::SpriteRef> Local_Image_Sprites;
  /// The chosen language's pictures in key order, read by LocalRawImage.
  std::vector<engine::SpriteRef> Local_RawImage_Textures;
  int32_t selectedLanguageIndex = 0;
  int32_t currentLanguage = 0;
  /// The clone of the chosen language's holder (a child of the manager).
  engine::Handle<LanguageImageHolder> LocalImageHolder;

  void Awake() override;
  void OnDestroy() override;

  /// Entry `key` of Local_Image_Sprites, or an empty picture.
  engine::SpriteRef LocalImage(Image_keys key) const;
  /// Entry `key` of the chosen language's pictures, or an empty picture.
  engine::SpriteRef LocalRawImage(Image_keys key) const;
  /// Stores the language and restarts from the first scene with a fresh manager; nothing
  /// when it is the language in use.
  void changeLanguage(int LanguageIndex);
};

}  // namespace game

namespace engine {
/// {"Language": "Arabic", "ImageHolder": "LanguageImageHolder_Arabic"}
template <>
struct FieldCodec<game::Language_Image_Holders> : codec::Plain<game::Language_Image_Holders> {
  static void Load(game::Language_Image_Holders& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const game::Language_Image_Holders& v);
  static Variant Get(const game::Language_Image_Holders& v) { return Variant(static_cast<int>(v.Language)); }
  static bool Set(game::Language_Image_Holders&, const Variant&) { return false; }
};
}  // namespace engine
