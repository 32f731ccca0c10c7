/*
 * Turns sprite names into shared Sprite objects through one process-wide table, filled from the
 * atlas on first use. Get tries the table, then a picture file, and ends at the placeholder. A
 * SpriteRef keeps a name with the sprite it found, and looks it up again when Reload has raised
 * the generation. Loading a field also notes the sprite's page, which TakeNamedPages later hands
 * over.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

struct Atlas {
  bool loaded = false;
  // Starts at 1, unlike the 0 of a SpriteRef that has not resolved yet.
  uint32_t generation = 1;
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites;
  // Names already logged as unknown, so a lookup repeated every frame logs once.
  std::unordered_set<std::string> reported;
  std::shared_ptr<const Sprite> placeholder;
  std::vector<std::weak_ptr<Texture>> named;  // pages named by data since the last take
};

// Allocated once and never freed, so no destructor runs on the table at exit.
Atlas& State() {
  static auto* a = new Atlas();
  return *a;
}

// 16 pixels at 16 per unit: the placeholder is one world unit square.
std::shared_ptr<const Sprite> MakePlaceholder() {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = 255;
    px[i + 1] = 0;
    px[i + 2] = 255;
    px[i + 3] = 255;
  }
  auto s = std::make_shared<Sprite>();
  s->name = "<missing>";
  s->texture = Texture::FromPixels(16, 16, px.data(), 16 * 4);
  s->region = {0, 0, 16, 16};
  s->ppu = 16;
  s->missing = true;
  return s;
}

// Marked loaded before anything can fail, so a missing or broken atlas is reported once and not
// read again at each lookup; Reload clears the mark.
void LoadAtlas(Atlas& a) {
  a.loaded = true;
  std::string file = Paths::Gen("art/atlas.json");
  if (!std::filesystem::exists(file)) {
    LogError("sprites: no atlas at " + file + " (bake the art first); every sprite is a placeholder");
    return;
  }
  nlohmann::json j;
  try {
    // Parsed from memory: the stream reader takes twice as long over its 160 KB.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so tellg gives its size. A failed open gives -1, clamped to
    // 0, and parsing the empty text then throws into the catch below.
    std::string text(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    j = nlohmann::json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    LogError("sprites: " + file + ": " + e.what());
    return;
  }
  std::string dir = std::filesystem::path(file).parent_path().string();
  std::vector<std::shared_ptr<Texture>> pages;
  if (j.contains("pages") && j["pages"].is_array())
    for (auto& p : j["pages"]) pages.push_back(Texture::FromFile(dir + "/" + p.get<std::string>()));
  if (!j.contains("sprites") || !j["sprites"].is_object()) {
    LogError("sprites: " + file + ": no \"sprites\" object");
    return;
  }
  for (auto& [name, e] : j["sprites"].items()) {
    // Caught per sprite: a bad entry is logged and left out while the rest still load. The region
    // is required, since at() throws without it; page, pivot, ppu and slice have defaults.
    try {
      int page = e.value("page", 0);
      if (page < 0 || page >= static_cast<int>(pages.size())) throw std::runtime_error("bad page");
      auto s = std::make_shared<Sprite>();
      s->name = name;
      s->texture = pages[page];
      s->region = {e.at("x").get<int>(), e.at("y").get<int>(), e.at("w").get<int>(), e.at("h").get<int>()};
      if (e.contains("pivot") && e["pivot"].is_array() && e["pivot"].size() == 2)
        s->pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
      s->ppu = e.value("ppu", 100.0f);
      if (s->ppu <= 0) s->ppu = 100;
      if (e.contains("slice") && e["slice"].is_array() && e["slice"].size() == 4) {
        // Baked as left, top, right, bottom.
        s->borderLeft = e["slice"][0].get<float>();
        s->borderTop = e["slice"][1].get<float>();
        s->borderRight = e["slice"][2].get<float>();
        s->borderBottom = e["slice"][3].get<float>();
      }
      a.sprites[name] = s;
    } catch (const std::exception& ex) {
      LogError("sprites: " + file + ": sprite '" + name + "': " + ex.what());
    }
  }
}

// The caller has checked the "file:" prefix, whose 5 characters are cut here: "file:ui/a.png"
// becomes "ui/a.png" under the assets. Null tells Get to use the placeholder.
std::shared_ptr<const Sprite> FileSprite(const std::string& name) {
  std::string rel = name.substr(5);
  std::string path = std::filesystem::path(rel).is_absolute() ? rel : Paths::Asset(rel);
  auto tex = Texture::FromFile(path);
  if (!tex->valid()) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = tex;
  s->region = {0, 0, tex->width(), tex->height()};
  return s;
}

}  // namespace

// On a 256 x 128 page, a region at (64, 32) sized 32 x 16 gives u 0.25 to 0.375 and v 0.25 to
// 0.375. A missing or empty texture divides by 1 instead of 0.
void Sprite::Uv(float& u0, float& v0, float& u1, float& v1) const {
  float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
  float th = texture ? static_cast<float>(texture->height()) : 1.0f;
  if (tw <= 0) tw = 1;
  if (th <= 0) th = 1;
  u0 = region.x / tw;
  v0 = region.y / th;
  u1 = (region.x + region.w) / tw;
  v1 = (region.y + region.h) / th;
}

std::shared_ptr<const Sprite> Sprites::Get(const std::string& name) {
  Atlas& a = State();
  if (!a.loaded) LoadAtlas(a);
  auto it = a.sprites.find(name);
  if (it != a.sprites.end()) return it->second;
  if (name.rfind("file:", 0) == 0) {
    if (auto s = FileSprite(name)) {
      a.sprites[name] = s;
      return s;
    }
  }
  // The placeholder is not stored under the name, so a later Define, or a file that appears, is
  // found by the next Get.
  if (a.reported.insert(name).second) LogError("sprites: no sprite named '" + name + "'");
  return Placeholder();
}

// A "file:" name counts only once Get has loaded it or Define has added it.
bool Sprites::Has(const std::string& name) {
  Atlas& a = State();
  if (!a.loaded) LoadAtlas(a);
  return a.sprites.count(name) != 0;
}

std::shared_ptr<const Sprite> Sprites::Define(const std::string& name, std::shared_ptr<Texture> texture,
                                              PixelRect region, Vec2 pivot, float ppu) {
  Atlas& a = State();
  // The atlas must load first: loading later would overwrite this sprite with an atlas one of the
  // same name.
  if (!a.loaded) LoadAtlas(a);
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = std::move(texture);
  s->region = region;
  s->pivot = pivot;
  s->ppu = ppu > 0 ? ppu : 100;
  // Replacing a name does not raise the generation, so a SpriteRef that has already resolved keeps
  // the old sprite until Reload.
  a.sprites[name] = s;
  return s;
}

std::shared_ptr<const Sprite> Sprites::FromTexture(std::shared_ptr<Texture> texture, float ppu) {
  auto s = std::make_shared<Sprite>();
  // The size is read before the texture is moved away on the next line.
  s->region = {0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
  s->texture = std::move(texture);
  s->ppu = ppu > 0 ? ppu : 100;
  return s;
}

std::shared_ptr<const Sprite> Sprites::Placeholder() {
  Atlas& a = State();
  if (!a.placeholder) a.placeholder = MakePlaceholder();
  return a.placeholder;
}

// Sprites still held elsewhere live on with their holders; the placeholder is kept. Raising the
// generation is what makes each named SpriteRef look itself up again.
void Sprites::Reload() {
  Atlas& a = State();
  a.sprites.clear();
  a.reported.clear();
  a.named.clear();
  a.loaded = false;
  ++a.generation;
  Texture::ForgetFiles();
}

uint32_t Sprites::Generation() { return State().generation; }

std::vector<std::shared_ptr<Texture>> Sprites::TakeNamedPages() {
  std::vector<std::shared_ptr<Texture>> out;
  // The list holds weak pointers, so pages freed since they were noted are skipped.
  for (auto& w : State().named)
    if (auto t = w.lock()) out.push_back(std::move(t));
  State().named.clear();
  return out;
}

// ---------------------------------------------------------------- SpriteRef

SpriteRef::SpriteRef(const std::string& name) : name_(name) {}

SpriteRef::SpriteRef(std::shared_ptr<const Sprite> sprite)
    : name_(sprite ? sprite->name : std::string()), sprite_(std::move(sprite)), generation_(Sprites::Generation()) {}

// An unnamed sprite has nothing to look up, so it is returned as held, even after Reload. A named
// one is resolved on first use and cached, which is why the cache fields are mutable.
const Sprite* SpriteRef::get() const {
  if (name_.empty()) return sprite_.get();
  uint32_t g = Sprites::Generation();
  if (!sprite_ || generation_ != g) {
    sprite_ = Sprites::Get(name_);
    generation_ = g;
  }
  return sprite_.get();
}

// A field path ending in ']', such as frames[2], still resolves its sprite here but does not note
// the page.
void FieldCodec<SpriteRef>::Load(SpriteRef& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_null()) {
    v = SpriteRef();
    return;
  }
  if (!j.is_string()) c.Fail("expected a sprite name");
  v = SpriteRef(j.get<std::string>());
  if (v.name().empty()) return;
  const Sprite* s = v.get();  // reports unknown names while the scene loads
  // Lists hold choices (every character's frames, every gun): only one of them shows at a time.
  if (!s || s->missing || !s->texture || (!c.field.empty() && c.field.back() == ']')) return;
  auto& named = State().named;
  const Texture* t = s->texture.get();
  // Many sprites share a page, so it is added only if absent; expired entries lock to null and
  // cannot match.
  if (std::none_of(named.begin(), named.end(), [t](const std::weak_ptr<Texture>& w) { return w.lock().get() == t; }))
    named.push_back(s->texture);
}

// A sprite without a name, as FromTexture makes, is saved as null and so does not come back on
// load.
nlohmann::json FieldCodec<SpriteRef>::Save(const SpriteRef& v) {
  if (v.name().empty()) return nullptr;
  return v.name();
}

// Accepts any text without looking it up; an unknown name shows as the placeholder at first use.
bool FieldCodec<SpriteRef>::Set(SpriteRef& v, const Variant& x) {
  std::string n = x.AsString();
  v = n.empty() ? SpriteRef() : SpriteRef(n);
  return true;
}

}  // namespace engine
