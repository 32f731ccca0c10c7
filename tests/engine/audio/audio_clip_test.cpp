// The clip library (baked index) and clips named in scene data.
#include "audio_fixture.h"

#include "engine/data/scene_loader.h"
#include "engine/object/registry.h"

#include <gmock/gmock.h>

namespace audiotest {

using engine::AudioClipRef;
using engine::AudioClips;
using engine::AudioSource;
using engine::DataError;
using engine::SceneLoader;
using ::testing::HasSubstr;

// A component with a list of clips, like a sound manager's tracks.
class ClipBank : public engine::Component {
 public:
  std::vector<AudioClipRef> sounds;
};
// Registration ties the JSON type name "test.ClipBank" to this class, and the field entry is what
// the loading, saving and lookup of "sounds" below go through.
CD_REGISTER_COMPONENT(ClipBank, "test.ClipBank") { r.Field("sounds", &ClipBank::sounds); }

using ClipLibraryTest = AudioFixture;

TEST_F(ClipLibraryTest, ReadsTheBakedIndex) {
  AudioClipRef theme = AudioClips::Find("theme");
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme.name(), "theme");
  EXPECT_DOUBLE_EQ(theme->length(), 2.0);
  EXPECT_TRUE(theme->loopHint());
  EXPECT_THAT(theme->file(), HasSubstr("sound/theme.wav"));
  // Left out of the index: taken from the WAV itself.
  ASSERT_TRUE(AudioClips::Find("coin"));
  // The index entry for coin has no "seconds"; the fixture writes 0.25 s x 8000 Hz = 2000 frames,
  // and 2000 / 8000 gives the length back.
  EXPECT_NEAR(AudioClips::Find("coin")->length(), 0.25, 1e-9);
  EXPECT_FALSE(AudioClips::Find("nope"));
  // Names come back in alphabetical order, not in the order of the index, which starts with theme.
  EXPECT_EQ(AudioClips::Names(), (std::vector<std::string>{"coin", "jetpack_loop", "jump", "theme"}));
}

TEST_F(ClipLibraryTest, MalformedIndexNamesTheFileAndClip) {
  struct Case {
    const char* index;
    const char* mentions;
  };
  // No a.wav exists in the folder, so the 'seconds' and 'loop' cases also need a bad field to be
  // reported ahead of the missing file. The last case is cut-off JSON, where there is no clip to
  // name.
  const Case cases[] = {
      {R"({"clips": 3})", "expected {\"clips\""},
      {R"({"clips": {"a": {"file": 1}}})", "clip 'a'"},
      {R"({"clips": {"a": {"file": "a.wav", "seconds": -1}}})", "field 'seconds'"},
      {R"({"clips": {"a": {"file": "a.wav", "seconds": 1, "loop": "yes"}}})", "field 'loop'"},
      {R"({"clips": {"a": {"file": "missing.wav"}}})", "not a readable WAV"},
      {R"({"clips": )", "index.json"},
  };
  // A folder of its own, because the fixture's one is shared by the whole suite and a broken index
  // there would reach later tests. SetUp points the root back before the next test.
  SoundFolder bad;
  engine::Paths::SetGenRoot(bad.root.string());
  for (const Case& c : cases) {
    // The temporary stream truncates the old index and closes at the semicolon, so the new text is
    // on disk before Reload.
    std::ofstream(bad.root / "sound/index.json") << c.index;
    AudioClips::Reload();
    try {
      // Reload sits outside the try, so the error has to surface here, at the first lookup.
      AudioClips::Find("a");
      ADD_FAILURE() << "accepted " << c.index;
    } catch (const DataError& e) {
      EXPECT_THAT(e.what(), HasSubstr("sound/index.json")) << c.index;
      EXPECT_THAT(e.what(), HasSubstr(c.mentions)) << c.index;
    }
  }
}

TEST_F(ClipLibraryTest, SceneDataNamesClipsByString) {
  auto entry = nlohmann::json::parse(R"({"name": "Sound", "components": [
      {"type": "AudioSource", "clip": "theme", "loop": true, "volume": 0.5, "playOnAwake": false, "isMusic": true},
      {"type": "test.ClipBank", "sounds": ["coin", "jump", null]}]})");
  world.BeginBatch();
  engine::Object* o = SceneLoader::Build(world, entry, nullptr, "scenes/Test.json");
  world.EndBatch();
  auto* src = o->GetComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->clip, AudioClips::Find("theme"));
  EXPECT_TRUE(src->loop);
  EXPECT_FLOAT_EQ(src->volume, 0.5f);
  EXPECT_TRUE(src->isMusic);
  EXPECT_FALSE(src->isPlaying());  // playOnAwake off
  auto* bank = o->GetComponent<ClipBank>();
  // The null entry counts as an element. The check is fatal because the lines below index into the
  // list.
  ASSERT_EQ(bank->sounds.size(), 3u);
  EXPECT_EQ(bank->sounds[1].name(), "jump");
  EXPECT_FALSE(bank->sounds[2]);
  // Written back by name, so a saved scene loads again.
  const engine::FieldInfo* f = bank->type().FindField("sounds");
  ASSERT_NE(f, nullptr);
  // An empty reference is saved as null, which keeps the later positions in the list unchanged.
  EXPECT_EQ(f->save(*bank), nlohmann::json::parse(R"(["coin", "jump", null])"));
  // Set by name through the registry, as bindings do; unknown names are refused.
  const engine::FieldInfo* clipField = src->type().FindField("clip");
  EXPECT_TRUE(clipField->set(*src, engine::Variant("coin")));
  EXPECT_EQ(src->clip.name(), "coin");
  // Unlike scene loading, a refused set returns false without throwing and leaves the previous
  // clip in place.
  EXPECT_FALSE(clipField->set(*src, engine::Variant("nope")));
  EXPECT_EQ(src->clip.name(), "coin");
}

TEST_F(ClipLibraryTest, UnknownClipInSceneDataIsADataErrorNamingTheField) {
  struct Case {
    const char* component;
    const char* field;
  };
  // List positions count from zero: "nope" is the second sound, hence sounds[1].
  const Case cases[] = {
      {R"({"type": "AudioSource", "clip": "nope"})", "field 'clip'"},
      {R"({"type": "AudioSource", "clip": 7})", "field 'clip'"},
      {R"({"type": "test.ClipBank", "sounds": ["coin", "nope"]})", "field 'sounds[1]'"},
  };
  for (const Case& c : cases) {
    auto entry = nlohmann::json::parse(std::string(R"({"name": "Sound", "components": [)") + c.component + "]}");
    try {
      world.BeginBatch();
      SceneLoader::Build(world, entry, nullptr, "scenes/Test.json");
      world.EndBatch();
      ADD_FAILURE() << "accepted " << c.component;
    } catch (const DataError& e) {
      // A throw from Build skips the EndBatch above, so the batch is closed here; the next case
      // reuses the same world.
      world.EndBatch();
      EXPECT_THAT(e.what(), HasSubstr("scenes/Test.json")) << c.component;
      EXPECT_THAT(e.what(), HasSubstr(c.field)) << c.component;
    }
  }
}

}  // namespace audiotest
