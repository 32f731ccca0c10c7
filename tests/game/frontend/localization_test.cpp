// The localisation manager: the first-run device language, one manager per process, only the
// chosen language's pictures, the language change, and the components that show them.
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/frontend/language_image_holder.h"
#include "game/frontend/languages.h"
#include "game/frontend/localise_image.h"
#include "game/frontend/localization_manager.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {
namespace {

using engine::Object;
using engine::Prefs;

// Runs the localisation manager in a bare world, with a made-up device language and with scene
// loads and error lines collected for the tests. A test stores its prefs or sets the device first
// and then calls Make, because the manager settles its language while it is being built. The
// manager is held in a static instance that later managers give way to, so a test that needs a
// second start must first destroy the one before and run a frame.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::Install(nullptr);
    engine::Prefabs::Forget();
    // Starts with no device language, so the language of the machine running the tests has no say.
    Device({});
    world.SetBuildScenes({"FirstScene", "Languages", "Level_1"});
    // The second part tells how the scene was asked for, which lets a test tell "FirstScene/index"
    // from a load by name.
    world.onSceneLoaded = [this](const std::string& name, const char* how) { loads.push_back(name + "/" + how); };
    engine::SetLogSink([this](bool isError, std::string_view line) {
      if (isError) errors.emplace_back(line);
    });
    engine::SetLogQuiet(true);
  }
  void TearDown() override {
    world.Clear();
    engine::Prefabs::Forget();
    // The log sink is global and writes into this fixture's errors, so it has to go before the
    // fixture does. The world is cleared first, while the sink can still take its lines.
    engine::SetLogSink(nullptr);
    engine::SetLogQuiet(false);
    engine::Application::SetSystemLanguageProvider(nullptr);
  }
  void Device(std::vector<std::string> languages) {
    // The list is captured by value, since the provider is called after Device has returned.
    engine::Application::SetSystemLanguageProvider([languages] { return languages; });
  }
  /// The scene's manager, built from its prefab as every scene holds it.
  LocalizationManager* Make() {
    Object* o = engine::SceneLoader::Build(world, {{"prefab", "LocalizationManager"}}, nullptr, "test");
    return o->GetComponent<LocalizationManager>();
  }
  // Keeps "nothing stored" apart from a stored 0, which is English; both run the game in English,
  // so selected_language alone could not tell them.
  std::optional<int> Stored(const char* key) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    return Prefs::GetInt(key, 0);
  }
  void Frame() { world.Frame(1.0 / 60); }

  engine::World world;
  std::vector<std::string> loads, errors;
};

TEST_F(LocalizationTest, FirstRunTakesTheFirstDeviceLanguageTheGameKnows) {
  struct Case {
    std::vector<std::string> device;
    std::optional<int> stored;
  };
  // German selects entry 4, named Dutch, while the device language Dutch matches nothing. In the
  // last case Korean and Dutch are passed over and Italian, 5, wins over the later Arabic. With no
  // match nothing is stored, yet the first-run flag is still set.
  const Case cases[] = {
      {{"German"}, 4},           {{"Dutch"}, std::nullopt}, {{"Korean"}, std::nullopt},
      {{"English"}, 0},          {{"Arabic"}, 1},           {{"Chinese"}, 2},
      {{"French"}, 3},           {{"Italian"}, 5},          {{"Japanese"}, 6},
      {{"Spanish"}, 7},          {{}, std::nullopt},        {{"Korean", "Dutch", "Italian", "Arabic"}, 5},
  };
  for (const Case& c : cases) {
    std::string label;
    for (auto& d : c.device) label += d + " ";
    Prefs::DeleteAll();
    Device(c.device);
    LocalizationManager* m = Make();
    EXPECT_EQ(Stored("selectedLanguage"), c.stored) << label;
    EXPECT_EQ(Stored("firstTimeFlagLang"), 1) << label;
    EXPECT_EQ(static_cast<int>(m->selected_language), c.stored.value_or(0)) << label;
    // Without this the next case's manager would find an instance in place and remove itself.
    world.Destroy(m->gameObject());
    Frame();
  }
}

// The first start stores 4 and sets the flag; the second finds the flag and reads the stored 4, so
// the Japanese device is not consulted.
TEST_F(LocalizationTest, LaterStartsKeepTheLanguageWhateverTheDevice) {
  Device({"German"});
  world.Destroy(Make()->gameObject());
  Frame();
  Device({"Japanese"});
  LocalizationManager* m = Make();
  EXPECT_EQ(Stored("selectedLanguage"), 4);
  EXPECT_EQ(m->selected_language, Supported_Languages::Dutch);
}

// Also checks the holder templates: every language's entry k is its picture of key k.
TEST_F(LocalizationTest, OnlyTheChosenLanguagesPicturesAreKeptInKeyOrder) {
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    // The flag marks the first run as done, so the manager reads the language stored below instead
    // of asking the device.
    Prefs::SetInt("firstTimeFlagLang", 1);
    Prefs::SetInt("selectedLanguage", lang);
    LocalizationManager* m = Make();
    const std::string name = LanguageName(lang);
    ASSERT_EQ(m->SupportedLangImgHolders.size(), 8u);
    int kept = 0;
    for (const auto& e : m->SupportedLangImgHolders) {
      // Entries of the other languages stay in the list with an emptied reference; the list keeps
      // its eight entries.
      if (!e.ImageHolder) continue;
      ++kept;
      EXPECT_EQ(e.Language, static_cast<Supported_Languages>(lang)) << name;
    }
    EXPECT_EQ(kept, 1) << name << ": only the chosen language's holder stays referenced";
    LanguageImageHolder* h = m->LocalImageHolder.Get();
    ASSERT_NE(h, nullptr) << name;
    // The holder hangs under the manager's object, so destroying the manager at the end of the
    // pass takes it along.
    EXPECT_EQ(h->object().parent(), m->gameObject());
    EXPECT_EQ(LanguageImageHolder::instance, h);
    ASSERT_EQ(m->Local_RawImage_Textures.size(), 25u);
    // The manager's table and the holder's allSprites must both follow the order of Image_keys,
    // since a key is used directly as the index. For language 4 the key Pause_Title has to give
    // "i18n/Dutch/Pause_Title" in both.
    for (int k = 0; k < kImageKeyCount; ++k) {
      const std::string want = "i18n/" + name + "/" + ImageKeyNames()[k];
      EXPECT_EQ(m->LocalRawImage(static_cast<Image_keys>(k)).name(), want);
      EXPECT_EQ(h->allSprites[k].name(), want);
    }
    // errors.front() is evaluated only when the expectation fails, that is, when there is an entry
    // to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    world.Destroy(m->gameObject());
    Frame();
  }
}

// The first manager outlives the scene change and keeps Chinese, although 6 is stored by the time
// the second one is built. The second must leave the static references alone: both instance
// pointers still lead to the first manager and its holder.
TEST_F(LocalizationTest, ALaterManagerRemovesItselfAndTheFirstKeepsItsLanguage) {
  Prefs::SetInt("firstTimeFlagLang", 1);
  Prefs::SetInt("selectedLanguage", 2);
  LocalizationManager* first = Make();
  Prefs::SetInt("selectedLanguage", 6);
  world.LoadScene("Level_1");
  Frame();
  Make();
  // The removal takes effect during a frame, so the managers are counted after it.
  Frame();
  EXPECT_EQ(LocalizationManager::instance, first);
  EXPECT_EQ(first->selected_language, Supported_Languages::Chinese);
  EXPECT_EQ(world.FindObjectsOfType<LocalizationManager>().size(), 1u);
  EXPECT_EQ(LanguageImageHolder::instance, first->LocalImageHolder.Get());
}

// changeLanguage compares with the language the manager is running in, not with the stored number.
// Running in 3 with 5 stored, asking for 3 does nothing and leaves the 5; asking for 6 stores it
// and loads the first scene.
TEST_F(LocalizationTest, ChangingLanguageRestartsFromTheFirstSceneUnlessItIsInUse) {
  Prefs::SetInt("firstTimeFlagLang", 1);
  Prefs::SetInt("selectedLanguage", 3);
  LocalizationManager* m = Make();
  Prefs::SetInt("selectedLanguage", 5);  // an unconfirmed pick is not "in use"
  m->changeLanguage(3);
  Frame();
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(Stored("selectedLanguage"), 5) << "the language in use is neither stored nor reloaded";
  EXPECT_EQ(LocalizationManager::instance, m);

  m->changeLanguage(6);
  Frame();
  EXPECT_EQ(Stored("selectedLanguage"), 6);
  EXPECT_EQ(loads, (std::vector<std::string>{"FirstScene/index"}));
  EXPECT_EQ(LocalizationManager::instance, nullptr) << "the next scene's manager starts afresh";
  // A manager built after the restart reads the stored 6, which completes the change.
  EXPECT_EQ(Make()->selected_language, Supported_Languages::Japanese);
}

TEST_F(LocalizationTest, AMissingHolderLeavesEveryPictureEmpty) {
  Prefs::SetInt("firstTimeFlagLang", 1);
  Prefs::SetInt("selectedLanguage", 1);
  Object* o = world.CreateObject("Manager");
  // Kept inactive while the holders are filled in, because the manager looks for its language's
  // holder as soon as it wakes.
  o->SetActive(false);
  auto* m = o->AddComponent<LocalizationManager>();
  m->SupportedLangImgHolders = {{Supported_Languages::English, engine::PrefabRef{"LanguageImageHolder_English"}},
                                {Supported_Languages::Arabic, {}}};
  o->SetActive(true);
  // The chosen language, Arabic, has an entry without a prefab, which logs one error. The English
  // holder is not used in its place, and its reference is emptied as well.
  EXPECT_EQ(errors, (std::vector<std::string>{"Texture Holder Missing!"}));
  EXPECT_FALSE(m->LocalImageHolder);
  EXPECT_FALSE(m->LocalRawImage(Image_keys::Pause_Title));
  EXPECT_FALSE(m->SupportedLangImgHolders[0].ImageHolder);
}

// What each localising component does with a found and with an empty entry.
TEST_F(LocalizationTest, LocalisingComponentsFillOrClearTheirPicture) {
  Prefs::SetInt("firstTimeFlagLang", 1);
  Prefs::SetInt("selectedLanguage", 2);
  LocalizationManager* m = Make();
  // Empties one entry of Local_Image_Sprites, the fixed table read by LocaliseImage and
  // LocaliseSpriteImage. On this empty entry the first leaves its picture and the second clears
  // it.
  m->Local_Image_Sprites[static_cast<int>(Image_keys::Spare_16)] = engine::SpriteRef();
  const engine::SpriteRef before("ui/white");
  enum Target { kImage, kRaw, kSprite };
  enum Kind { kRawImageKey, kImageKey, kSpriteKey };
  struct Case {
    Kind kind;
    Target target;
    Image_keys key;
    std::string shown;  // "" = cleared, "before" = left as it was
  };
  const Case cases[] = {
      {kRawImageKey, kImage, Image_keys::Pause_Title, "i18n/Chinese/Pause_Title"},
      {kRawImageKey, kRaw, Image_keys::collect, "i18n/Chinese/collect"},
      {kRawImageKey, kSprite, Image_keys::jump_Board, "i18n/Chinese/jump_Board"},
      {kImageKey, kImage, Image_keys::Settings_Title, "i18n/English/Settings_Title"},  // the fixed table
      {kImageKey, kImage, Image_keys::Spare_16, "before"},
      {kSpriteKey, kSprite, Image_keys::fly_Board, "i18n/English/fly_Board"},
      {kSpriteKey, kSprite, Image_keys::Spare_16, ""},
  };
  // An emptied table answers nothing for any key.
  std::vector<engine::SpriteRef> chinese = m->Local_RawImage_Textures;
  // The second pass empties just the table LocaliseRawImage reads. An Image or a SpriteRenderer is
  // then cleared while a RawImage keeps its texture; the other two components read the fixed table
  // and show the same as in the first pass.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) m->Local_RawImage_Textures.clear();
    for (const Case& c : cases) {
      Object* o = world.CreateObject("Picture");
      o->SetActive(false);
      engine::Image* img = c.target == kImage ? o->AddComponent<engine::Image>() : nullptr;
      engine::RawImage* raw = c.target == kRaw ? o->AddComponent<engine::RawImage>() : nullptr;
      engine::SpriteRenderer* sr = c.target == kSprite ? o->AddComponent<engine::SpriteRenderer>() : nullptr;
      // Every target starts with a real picture, so that "cleared" and "left as it was" give
      // different names.
      if (img) img->sprite = before;
      if (raw) raw->texture = before;
      if (sr) sr->sprite = before;
      if (c.kind == kRawImageKey) o->AddComponent<LocaliseRawImage>()->rawImageKey = c.key;
      if (c.kind == kImageKey) o->AddComponent<LocaliseImage>()->key = c.key;
      if (c.kind == kSpriteKey) o->AddComponent<LocaliseSpriteImage>()->ImageKey = c.key;
      o->SetActive(true);
      Frame();
      std::string want = c.shown;
      if (pass == 1 && c.kind == kRawImageKey) want = c.target == kRaw ? "before" : "";
      if (want == "before") want = "ui/white";
      // Exactly one of the three pointers is set in each case, so the last branch can use sr
      // unchecked.
      std::string shown = img ? img->sprite.name() : raw ? raw->textureName() : sr->sprite.name();
      EXPECT_EQ(shown, want) << "pass " << pass << ", key " << static_cast<int>(c.key);
      world.Destroy(o);
    }
  }
  m->Local_RawImage_Textures = chinese;
}

TEST_F(LocalizationTest, ARawImageFollowsEachTimeItIsShown) {
  Prefs::SetInt("firstTimeFlagLang", 1);
  Prefs::SetInt("selectedLanguage", 7);
  LocalizationManager* m = Make();
  Object* o = world.CreateObject("Title");
  auto* img = o->AddComponent<engine::Image>();
  o->AddComponent<LocaliseRawImage>()->rawImageKey = Image_keys::LevelComplete_Title;
  Frame();
  EXPECT_EQ(img->sprite.name(), "i18n/Spanish/LevelComplete_Title");
  o->SetActive(false);
  // Puts in a different picture while hidden, so the old Spanish one cannot pass for a fresh
  // lookup.
  img->sprite = engine::SpriteRef("ui/white");
  m->Local_RawImage_Textures[static_cast<int>(Image_keys::LevelComplete_Title)] = engine::SpriteRef("ui/panel");
  o->SetActive(true);
  // Checked without a frame in between: the picture is put in during SetActive itself.
  EXPECT_EQ(img->sprite.name(), "ui/panel");
}

// Our own screens' pictures are found by name in the chosen language; a name the bake does
// not have leaves the picture the scene gave.
TEST_F(LocalizationTest, ScreenPicturesFollowTheChosenLanguageByName) {
  struct Case {
    int language;
    const char* picture;
    std::string shown;
  } cases[] = {
      {4, "eraseProgress_Button", "i18n/Dutch/eraseProgress_Button"},
      {6, "keep_Button", "i18n/Japanese/keep_Button"},
      {1, "eraseConfirm_Message", "i18n/Arabic/eraseConfirm_Message"},
      {3, "no_such_picture", "ui/white"},
  };
  for (const Case& c : cases) {
    Prefs::SetInt("firstTimeFlagLang", 1);
    Prefs::SetInt("selectedLanguage", c.language);
    Make();
    Object* o = world.CreateObject("Label");
    // The picture name has to be set before the component wakes and looks it up.
    o->SetActive(false);
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = engine::SpriteRef("ui/white");
    o->AddComponent<LocalisePicture>()->picture = c.picture;
    o->SetActive(true);
    Frame();
    EXPECT_EQ(img->sprite.name(), c.shown) << c.picture;
    // Removes the manager together with the label, so the next case's Make builds one that reads
    // the new language.
    world.Clear();
  }
}

}  // namespace
}  // namespace game
