#pragma once
// Sprites: named regions of the baked atlas pages (<gen>/art/atlas.json), or
// whole pictures. Scene data names sprites by string; a name the atlas does not
// have gives a magenta placeholder and one logged error, never a crash.
//
//   const Sprite& s = *Sprites::Get("char/1/run_0");
//   SpriteRef ref("gun/3/held");       // resolves lazily, survives atlas reloads
#include "engine/object/field_codec.h"
#include "engine/render/rect.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  /// Region of the page in pixels, y down from the page's top-left.
  PixelRect region;
  /// Pivot 0..1 of the region, from its bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  /// Pixels per world unit.
  float ppu = 100;
  /// 9-slice insets in pixels: left, bottom, right, top (0 when not sliced).
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  /// True for the magenta stand-in of an unknown name.
  bool missing = false;

  /// Size in world units.
  Vec2 worldSize() const { return {region.w / ppu, region.h / ppu}; }
  bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
  /// Texture coordinates 0..1 of the region (u0, v0 at the region's top-left).
  void Uv(float& u0, float& v0, float& u1, float& v1) const;
};

class Sprites {
 public:
  /// The sprite named `name`: an atlas sprite, or "file:PATH" for a whole PNG
  /// (PATH relative to assets/ unless absolute). Unknown names give the
  /// placeholder and log one error per name. Never null.
  static std::shared_ptr<const Sprite> Get(const std::string& name);
  /// Whether the atlas has `name` (no error logged).
  static bool Has(const std::string& name);
  /// Adds or replaces a named sprite cut from any texture (tile sheets, tests).
  static std::shared_ptr<const Sprite> Define(const std::string& name, std::shared_ptr<Texture> texture,
                                              PixelRect region, Vec2 pivot, float ppu);
  /// An unnamed sprite showing a whole texture (dynamic pictures).
  static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<Texture> texture, float ppu = 100);
  /// The placeholder drawn for unknown names.
  static std::shared_ptr<const Sprite> Placeholder();
  /// Drops everything and reads the atlas again on next use (tests, new gen root).
  static void Reload();
  /// The pages of the sprites that loaded data named since the last call (hidden objects too),
  /// each once: what a scene may draw later.
  static std::vector<std::shared_ptr<Texture>> TakeNamedPages();
  /// Bumped by Reload; SpriteRef re-resolves when it changes.
  static uint32_t Generation();
};

/// A field naming a sprite. Holds the sprite alive; re-resolves by name after Sprites::Reload.
class SpriteRef {
 public:
  SpriteRef() = default;
  explicit SpriteRef(const std::string& name);
  SpriteRef(std::shared_ptr<const Sprite> sprite);  // NOLINT: implicit like a pointer
  const Sprite* get() const;
  const Sprite* operator->() const { return get(); }
  /// The sprite's name ("" when empty or unnamed).
  const std::string& name() const { return name_; }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const SpriteRef& o) const { return get() == o.get(); }

 private:
  std::string name_;
  mutable std::shared_ptr<const Sprite> sprite_;
  mutable uint32_t generation_ = 0;
};

/// Scene data: "name", or null for none.
template <>
struct FieldCodec<SpriteRef> : codec::Plain<SpriteRef> {
  static void Load(SpriteRef& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const SpriteRef& v);
  static Variant Get(const SpriteRef& v) { return Variant(v.name()); }
  static bool Set(SpriteRef& v, const Variant& x);
};

}  // namespace engine
