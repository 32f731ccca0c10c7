// The Tiled map importer.
//
// [SECTION] errors and small helpers
// [SECTION] map choice (scenes without a map of their own)
// [SECTION] tiles: row runs of sprite renderers
// [SECTION] objects: prefabs, sizes, property overrides
// [SECTION] settings: the level's values handed on
// [SECTION] ImportLevelMap and its installation
#include "game/level/level_map.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/data/tiled.h"
#include "engine/data/tiled_check.h"
#include "engine/data/tiled_outline.h"
#include "engine/object/registry.h"
#include "engine/physics/chain_collider2d.h"
#include "engine/platform/paths.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/first_scene.h"
#include "game/core/game_manager.h"
#include "game/core/level_numbers.h"
#include "game/core/sound_manager.h"
#include "game/level/layers.h"
#include "game/level/level_settings.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace game {

using engine::DataError;
using engine::Object;
using engine::World;
namespace tiled = engine::tiled;
namespace fs = std::filesystem;

// ================================================================ [SECTION] errors and small helpers
namespace {

[[noreturn]] void Fail(const std::string& file, int objectId, const std::string& message) {
  throw DataError(tiled::Describe({file, objectId, message}));
}

engine::Vec2 ToEngine(tiled::Vec2 v) { return {v.x, v.y}; }

// Grippy ground: with the character's soles (friction 2) nothing slides down a 45-degree slope.
constexpr float kGroundFriction = 1;

/// A property value in the form scene data gives a field of the same kind.
nlohmann::json PropertyJson(const tiled::Property& p) {
  switch (p.type) {
    case tiled::PropertyType::String:
    case tiled::PropertyType::File:
      return std::get<std::string>(p.value);
    case tiled::PropertyType::Int:
      return std::get<std::int64_t>(p.value);
    case tiled::PropertyType::Object:
      // Resolved by ObjectResolver once every object of the map exists.
      return nlohmann::json{{"ref", "#" + std::to_string(std::get<std::int64_t>(p.value))}};
    case tiled::PropertyType::Float:
      return std::get<double>(p.value);
    case tiled::PropertyType::Bool:
      return std::get<bool>(p.value);
    case tiled::PropertyType::Color: {
      auto c = std::get<tiled::Color>(p.value);
      char buf[12];
      std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
      return std::string(buf);
    }
  }
  return nullptr;
}

/// Trailing number of a scene name ("Level_12" -> 12); 0 when there is none.
int SceneNumber(const std::string& scene) {
  size_t i = scene.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(scene[i - 1]))) --i;
  if (i == scene.size() || scene.size() - i > 6) return 0;
  return std::stoi(scene.substr(i));
}

/// The first component, on `o` and then its descendants depth-first, whose
/// type (or, with `typeName` empty, any type) has the field `field`.
engine::Component* FindFieldOwner(Object& o, const std::string& typeName, const std::string& field,
                                  const engine::FieldInfo** info) {
  for (auto& c : o.components()) {
    if (c->IsDestroying()) continue;
    if (!typeName.empty() && c->type().name != typeName) continue;
    if (const engine::FieldInfo* f = c->type().FindField(field)) {
      *info = f;
      return c.get();
    }
  }
  for (Object* ch : o.children())
    if (engine::Component* c = FindFieldOwner(*ch, typeName, field, info)) return c;
  return nullptr;
}

/// The first component of type `typeName` anywhere in the world, inactive objects included.
engine::Component* FindComponentNamed(Object& o, const std::string& typeName) {
  if (engine::Component* c = o.GetComponent(typeName)) return c;
  for (Object* ch : o.children())
    if (engine::Component* c = FindComponentNamed(*ch, typeName)) return c;
  return nullptr;
}

engine::Component* FindComponentNamed(World& w, const std::string& typeName) {
  for (Object* r : w.Roots()) {
    if (r->name() == "__prefabs") continue;
    if (engine::Component* c = FindComponentNamed(*r, typeName)) return c;
  }
  return nullptr;
}

/// Where a map's fields are loaded: object references "#<id>" name objects of
/// the map, anything else is an ordinary scene path.
struct LoadScope {
  World& world;
  std::string file;
  std::unordered_map<int, Object*> byId;
  std::vector<std::function<void()>> deferred;

  engine::LoadContext Context(Object* self, int objectId) {
    engine::LoadContext ctx;
    ctx.file = file;
    ctx.objectPath = self ? self->Path() : std::string();
    if (objectId) ctx.objectPath += " (map object " + std::to_string(objectId) + ")";
    ctx.self = self;
    ctx.deferred = &deferred;
    ctx.resolve = [this](const std::string& path, Object* from) -> Object* {
      if (!path.empty() && path[0] == '#') {
        auto it = byId.find(std::atoi(path.c_str() + 1));
        return it == byId.end() ? nullptr : it->second;
      }
      if (!path.empty() && path[0] == '/') return world.FindIncludingInactive(path);
      return from ? from->Find(path) : nullptr;
    };
    return ctx;
  }

  void RunDeferred() {
    for (auto& d : deferred) d();
    deferred.clear();
  }
};

/// Loads `value` into the field `field` of `c`; sets a reference field to `target` when given.
void LoadField(LoadScope& scope, engine::Component& c, const engine::FieldInfo& f, const nlohmann::json& value,
               int objectId) {
  engine::LoadContext ctx = scope.Context(c.gameObject(), objectId);
  f.load(c, value, ctx);
}

void SetReference(engine::Component& c, const std::string& field, Object* target) {
  const engine::FieldInfo* f = c.type().FindField(field);
  if (!f || !target) return;
  std::vector<std::function<void()>> deferred;
  engine::LoadContext ctx;
  ctx.file = "level map";
  ctx.objectPath = c.object().Path();
  ctx.self = c.gameObject();
  ctx.deferred = &deferred;
  ctx.resolve = [target](const std::string&, Object*) { return target; };
  f->load(c, nlohmann::json{{"ref", "target"}}, ctx);
  for (auto& d : deferred) d();
}

template <class T>
void SetPlain(engine::Component& c, const std::string& field, const T& value) {
  const engine::FieldInfo* f = c.type().FindField(field);
  if (!f) return;
  engine::LoadContext ctx;
  ctx.file = "level map";
  ctx.objectPath = c.object().Path();
  f->load(c, nlohmann::json(value), ctx);
}

/// The class catalogue the levels are held to; empty when the file is missing.
const tiled::ClassCatalog& Catalog() {
  static std::map<std::string, std::unique_ptr<tiled::ClassCatalog>> cache;
  std::string path = engine::Paths::Asset("levels/prefab_classes.json");
  auto& slot = cache[path];
  if (!slot) {
    // A catalogue that does not load is an error every time, never an empty catalogue.
    auto loaded = std::make_unique<tiled::ClassCatalog>();
    std::error_code ec;
    try {
      if (fs::exists(path, ec)) *loaded = tiled::LoadClassCatalog(path);
    } catch (const tiled::Error& e) {
      throw DataError(e.what());
    }
    slot = std::move(loaded);
  }
  return *slot;
}

bool IsAreaClass(const tiled::ClassSpec* spec) {
  return spec && spec->shapes.size() == 1 && spec->shapes[0] == tiled::Shape::Rectangle;
}

}  // namespace

// ================================================================ [SECTION] map choice
std::string MapFileFor(const std::string& mapFile, const std::string& sceneName) {
  std::error_code ec;
  if (fs::exists(mapFile, ec)) return mapFile;
  int n = SceneNumber(sceneName);
  if (n <= 0) return {};
  fs::path dir = fs::path(mapFile).parent_path();
  std::string prefix = sceneName.substr(0, sceneName.size() - std::to_string(n).size());
  int count = 0;
  while (fs::exists(dir / (prefix + std::to_string(count + 1) + ".tmj"), ec)) ++count;
  if (count == 0) return {};
  return (dir / (prefix + std::to_string((n - 1) % count + 1) + ".tmj")).string();
}

// ================================================================ [SECTION] tiles
namespace {

struct TileLook {
  engine::SpriteRef sprite;
  bool unit = false;  // exactly one cell: runs of it can be one tiled renderer
};

class TilePainter {
 public:
  TilePainter(World& w, const tiled::Map& map) : world_(w), map_(map) {}

  /// Draws every tile of `layer` under `parent`, consecutive equal tiles of a row as one renderer.
  void Paint(const tiled::TileLayer& layer, Object* parent, int order) {
    if (!layer.visible) return;
    for (int row = 0; row < layer.height; ++row) {
      for (int col = 0; col < layer.width;) {
        tiled::TileRef t = layer.At(col, row);
        const TileLook* look = t.Empty() ? nullptr : Look(t.gid);
        int run = 1;
        if (Repeats(look, t))
          while (col + run < layer.width && layer.At(col + run, row) == t) ++run;
        if (look) Draw(layer, *look, t, ToEngine(map_.CellOrigin(layer, col, row)), {float(run), 1}, parent, order);
        col += run;
      }
    }
  }

  /// Carries the layer's edge tiles on past the map's left, right and bottom
  /// edges, so a view that reaches beyond the map shows more of the same ground.
  void Skirt(const tiled::TileLayer& layer, Object* parent, int order) {
    if (!layer.visible || layer.width == 0 || layer.height == 0) return;
    const float side = kSkirtSide, below = kSkirtBelow;
    int bottom = layer.height - 1;
    for (int col = 0; col < layer.width;) {
      tiled::TileRef t = layer.At(col, bottom);
      const TileLook* look = t.Empty() ? nullptr : Look(t.gid);
      int run = 1;
      while (col + run < layer.width && layer.At(col + run, bottom) == t) ++run;
      if (Repeats(look, t))
        Draw(layer, *look, t, ToEngine(map_.CellOrigin(layer, col, bottom)) - engine::Vec2{0, below},
             {float(run), below}, parent, order);
      col += run;
    }
    for (int edge : {0, layer.width - 1}) {
      float dx = edge == 0 ? -side : 1;
      for (int row = 0; row < layer.height; ++row) {
        tiled::TileRef t = layer.At(edge, row);
        const TileLook* look = t.Empty() ? nullptr : Look(t.gid);
        if (!Repeats(look, t)) continue;
        engine::Vec2 at = ToEngine(map_.CellOrigin(layer, edge, row)) + engine::Vec2{dx, 0};
        bool last = row == bottom;
        Draw(layer, *look, t, last ? at - engine::Vec2{0, below} : at, {side, last ? below + 1 : 1}, parent, order);
      }
    }
  }

  int renderers() const { return renderers_; }

 private:
  const TileLook* Look(std::uint32_t gid) {
    auto it = looks_.find(gid);
    if (it != looks_.end()) return it->second ? &*it->second : nullptr;
    auto& slot = looks_[gid];
    const tiled::Tileset* ts = map_.FindTileset(gid);
    if (!ts) return nullptr;
    int local = static_cast<int>(gid) - ts->firstGid;
    const tiled::Tile* tile = ts->FindTile(local);
    std::string name = tile ? tile->properties.GetString("name") : std::string();
    TileLook look;
    std::string spriteName = "tile/" + ts->name + "/" + name;
    if (!name.empty() && engine::Sprites::Has(spriteName)) {
      look.sprite = engine::SpriteRef(spriteName);
    } else if (!ts->image.empty() && fs::exists(ts->image)) {
      // A tile the baked atlas does not know: cut it from the tileset's own picture.
      auto sheet = engine::Sprites::Get("file:" + fs::absolute(ts->image).string());
      auto r = ts->ImageRect(local);
      look.sprite = engine::Sprites::Define("tilecut/" + ts->file + "#" + std::to_string(local), sheet->texture,
                                            {r[0], r[1], r[2], r[3]}, {0, 0}, map_.pixelsPerUnit);
    } else {
      engine::LogError(map_.file + ": tile " + std::to_string(local) + " of tileset '" + ts->name +
                       "' has no picture (no sprite '" + spriteName + "'); not drawn");
      return nullptr;
    }
    const engine::Sprite* s = look.sprite.get();
    look.unit = s && std::fabs(s->worldSize().x - 1) < 1e-3f && std::fabs(s->worldSize().y - 1) < 1e-3f &&
                s->pivot.x == 0 && s->pivot.y == 0;
    slot = look;
    return &*slot;
  }

  static bool Repeats(const TileLook* look, tiled::TileRef t) {
    return look && look->unit && !t.flipH && !t.flipV && !t.flipD;
  }

  /// One renderer for a block of `size` cells from `origin` (bottom-left), all showing tile `t`.
  void Draw(const tiled::TileLayer& layer, const TileLook& look, tiled::TileRef t, engine::Vec2 origin,
            engine::Vec2 size, Object* parent, int order) {
    Object* o = world_.CreateObject("Tile", parent);
    o->SetLayer(parent->layer());
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = look.sprite;
    sr->sortingLayer = sorting_;
    sr->sortingOrder = order;
    if (layer.opacity < 1) sr->color.a = layer.opacity;
    ++renderers_;
    if (size.x != 1 || size.y != 1) {
      sr->drawMode = engine::SpriteDrawMode::kTiled;
      sr->size = size;
      o->SetLocalPosition(origin);
      return;
    }
    // Tiled's flips in the cell's own frame (centre origin, y up): the
    // diagonal flip first (it maps (u, v) to (-v, -u) here), then H, then V.
    float l00 = 1, l01 = 0, l10 = 0, l11 = 1;
    if (t.flipD) { l00 = 0; l01 = -1; l10 = -1; l11 = 0; }
    if (t.flipH) { l00 = -l00; l01 = -l01; }
    if (t.flipV) { l10 = -l10; l11 = -l11; }
    float det = l00 * l11 - l01 * l10;
    float deg;
    if (det > 0) {
      deg = std::atan2(l10, l00);
    } else {
      sr->flipX = true;  // L = R(deg) * mirror-x
      deg = std::atan2(-l10, -l00);
    }
    deg *= 180.0f / 3.14159265358979f;
    // Keep the picture on its cell: the cell's centre maps onto itself.
    engine::Vec2 half{0.5f, 0.5f};
    engine::Vec2 turned{l00 * 0.5f + l01 * 0.5f, l10 * 0.5f + l11 * 0.5f};
    o->SetLocalPosition(origin + half - turned);
    o->SetLocalRotation(std::round(deg));
  }

  static constexpr int kSkirtSide = 14;
  static constexpr int kSkirtBelow = 4;
  World& world_;
  const tiled::Map& map_;
  engine::SortingLayer sorting_ = engine::SortingLayer::Named("Default");
  std::unordered_map<std::uint32_t, std::optional<TileLook>> looks_;
  int renderers_ = 0;
};

}  // namespace

// ================================================================ [SECTION] objects
namespace {

class ObjectPlacer {
 public:
  ObjectPlacer(LoadScope& scope, const tiled::Map& map) : scope_(scope), map_(map) {}

  Object* Place(const tiled::Object& mo, Object* objectsRoot) {
    if (mo.className.empty()) Fail(map_.file, mo.id, "object has no class (Tiled's Type field names its prefab)");
    Object* tmpl = Template(mo);
    const tiled::ClassSpec* spec = Catalog().Find(mo.className);
    bool isPlayer = mo.className == "Player";
    Object* o = scope_.world.Instantiate(*tmpl, isPlayer ? nullptr : objectsRoot);
    o->SetName(mo.name.empty() ? tmpl->name() : mo.name);
    o->SetPosition(ToEngine(tiled::Center(mo)));
    o->SetRotation(tmpl->localRotation() + mo.rotation);
    scope_.byId[mo.id] = o;
    if (mo.shape == tiled::Shape::Rectangle && IsAreaClass(spec) && mo.width > 0 && mo.height > 0)
      SizeArea(*o, mo);
    const bool variant = Variant(mo) != mo.className;
    for (const tiled::Property& p : mo.properties.items)
      if (!(variant && p.name == "kind")) Override(*o, mo, spec, p);
    return o;
  }

 private:
  /// A string property `kind` picks the variant prefabs/<class>/<kind>.json when there is one.
  static std::string Variant(const tiled::Object& mo) {
    std::string kind = mo.properties.GetString("kind");
    if (kind.empty() || kind.find_first_of("/\\.") != std::string::npos) return mo.className;
    std::string name = mo.className + "/" + kind;
    return engine::Prefabs::Exists(name) ? name : mo.className;
  }

  Object* Template(const tiled::Object& mo) {
    const std::string name = Variant(mo);
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    if (!engine::Prefabs::Exists(name))
      Fail(map_.file, mo.id, "unknown class '" + mo.className + "': no prefab prefabs/" + mo.className + ".json");
    Object* t = nullptr;
    try {
      t = engine::Prefabs::Get(name);
    } catch (const DataError& e) {
      Fail(map_.file, mo.id, "prefab of class '" + mo.className + "' does not load: " + e.what());
    }
    templates_[name] = t;
    return t;
  }

  /// Area prefabs are made for any size: the rectangle sets every `size` field of the root's components
  /// (box colliders, tiled or sliced sprites, the area's own component).
  void SizeArea(Object& o, const tiled::Object& mo) {
    engine::Vec2 s = o.localScale();
    nlohmann::json size = {mo.width / (s.x != 0 ? s.x : 1), mo.height / (s.y != 0 ? s.y : 1)};
    for (auto& c : o.components())
      if (const engine::FieldInfo* f = c->type().FindField("size")) {
        try {
          LoadField(scope_, *c, *f, size, mo.id);
        } catch (const DataError& e) {
          Fail(map_.file, mo.id, "cannot size " + c->type().name + " from the rectangle: " + e.what());
        }
      }
  }

  void Override(Object& o, const tiled::Object& mo, const tiled::ClassSpec* spec, const tiled::Property& p) {
    std::string typeName, field = p.name;
    if (auto dot = p.name.find('.'); dot != std::string::npos) {
      typeName = p.name.substr(0, dot);
      field = p.name.substr(dot + 1);
    }
    if (const tiled::PropertySpec* ps = spec && typeName.empty() ? spec->Find(field) : nullptr) {
      bool fits = ps->type == p.type || (ps->type == tiled::PropertyType::Float && p.type == tiled::PropertyType::Int);
      if (!fits)
        Fail(map_.file, mo.id,
             "class '" + mo.className + "': property '" + p.name + "' is a " +
                 std::string(tiled::PropertyTypeName(p.type)) + ", expected a " +
                 std::string(tiled::PropertyTypeName(ps->type)));
    }
    const engine::FieldInfo* info = nullptr;
    engine::Component* c = FindFieldOwner(o, typeName, field, &info);
    if (!c) {
      // The catalogue knows it: the prefab is a stand-in that does not have the field yet.
      if (typeName.empty() && spec && spec->Find(field)) {
        if (ignored_.insert(mo.className + "." + field).second)
          engine::Log(map_.file + ": class " + mo.className + ": property '" + field +
                      "' has no field on its prefab yet; ignored");
        return;
      }
      Fail(map_.file, mo.id,
           "class '" + mo.className + "': unknown property '" + p.name + "' (no component of prefab " +
               mo.className + (typeName.empty() ? "" : " of type " + typeName) + " has a field '" + field + "')");
    }
    try {
      LoadField(scope_, *c, *info, PropertyJson(p), mo.id);
    } catch (const DataError& e) {
      Fail(map_.file, mo.id, "class '" + mo.className + "': property '" + p.name + "': " + e.what());
    }
  }

  LoadScope& scope_;
  const tiled::Map& map_;
  std::unordered_map<std::string, Object*> templates_;
  std::set<std::string> ignored_;
};

}  // namespace

// ================================================================ [SECTION] settings
namespace {

void ApplyMapProperties(LoadScope& scope, LevelSettings& s, const tiled::Map& map) {
  for (const tiled::Property& p : map.properties.items) {
    const engine::FieldInfo* f = s.type().FindField(p.name);
    if (!f || p.name == "mapFile" || p.name == "ownMap")
      Fail(map.file, 0, "unknown map property '" + p.name + "' (see assets/levels/README.md, Level settings)");
    try {
      LoadField(scope, s, *f, PropertyJson(p), 0);
    } catch (const DataError& e) {
      Fail(map.file, 0, "map property '" + p.name + "': " + e.what());
    }
  }
}

/// Hands the level's values to the scene's other components, whichever of them exist.
void HandOn(World& w, const LevelSettings& s, int sceneNumber, Object* finishPoint) {
  if (auto* gm = w.FindObjectOfType<GameManager>(true)) {
    gm->star1 = s.star1;
    gm->star2 = s.star2;
    gm->star3 = s.star3;
    gm->bullets = s.bullets;
    gm->isFinishWorld = s.isFinishWorld;
    // A scene that borrows a map keeps its own number.
    gm->LevelNumber = s.ownMap || sceneNumber <= 0 ? s.levelNumber : sceneNumber;
  }
  if (!s.music.empty())
    if (auto* sm = w.FindObjectOfType<SoundManager>(true)) SetPlain(*sm, "musics", std::vector<std::string>{s.music});

  // The level kind: the background controller declares it when it wakes;
  // written here as well for scenes without one.
  FirstScene::isWaterLevel = s.isWaterLevel;
  FirstScene::isShipLevel = s.isShipLevel;
  std::string bgPrefab = "BackgroundCamera_" + (s.background.empty() ? s.theme : s.background);
  if (!FindComponentNamed(w, "BackGroundController") && engine::Prefabs::Exists(bgPrefab))
    w.Instantiate(*engine::Prefabs::Get(bgPrefab));
  if (engine::Component* bg = FindComponentNamed(w, "BackGroundController")) {
    SetPlain(*bg, "isWaterLevel", s.isWaterLevel);
    SetPlain(*bg, "isShipLevel", s.isShipLevel);
    SetPlain(*bg, "speed1", s.backgroundSpeed);
  }
  if (engine::Component* cam = FindComponentNamed(w, "CameraFollow")) {
    SetPlain(*cam, "limitedLeft", s.cameraLimitLeft);
    SetPlain(*cam, "limitedDown", s.cameraLimitDown);
    SetPlain(*cam, "limitedUp", s.cameraLimitUp);
    SetPlain(*cam, "offsetX", s.cameraOffsetX);
    SetPlain(*cam, "offsetY", s.cameraOffsetY);
    if (finishPoint) {
      SetReference(*cam, "finishPoint", finishPoint);
      SetPlain(*cam, "limitedRight", finishPoint->position().x);
    }
  }
}

}  // namespace

// ================================================================ [SECTION] ImportLevelMap
LevelImport ImportLevelMap(World& w, const std::string& requested, const std::string& sceneName) {
  LevelImport out;
  out.mapFile = MapFileFor(requested, sceneName);
  if (out.mapFile.empty()) throw DataError(requested + ": no such map, and no map to borrow for '" + sceneName + "'");
  tiled::Map map;
  try {
    map = tiled::LoadMap(out.mapFile);
  } catch (const tiled::Error& e) {
    throw DataError(e.what());
  }
  layers::ApplyLevelMatrix();

  LoadScope scope{w, map.file, {}, {}};
  w.BeginBatch();
  try {
    out.level = w.CreateObject("Level");
    auto* settings = out.level->AddComponent<LevelSettings>();
    ApplyMapProperties(scope, *settings, map);
    settings->mapFile = out.mapFile;
    settings->ownMap = fs::path(out.mapFile).lexically_normal() == fs::path(requested).lexically_normal();
    // A borrowed map keeps the scene's own place in the worlds, so its results
    // are stored as its own and the last of a world still opens the next.
    if (int n = SceneNumber(sceneName); !settings->ownMap && n > 0) {
      settings->world = WorldOfLevel(n);
      settings->levelNumber = LevelInWorld(n);
      settings->isFinishWorld = n % kLevelsPerWorld == 0;
    }

    TilePainter painter(w, map);
    out.ground = w.CreateObject("Ground");
    out.ground->SetTag("Ground");
    out.ground->SetLayer(layers::kGround);
    out.decoration = w.CreateObject("Decoration");
    int order = -1;
    for (const tiled::TileLayer& tl : map.tileLayers) {
      bool isGround = tl.name == "Ground";
      if (isGround) {
        std::vector<tiled::Polygon> loops;
        try {
          loops = tiled::TileLayerOutlines(map, tl);
        } catch (const tiled::Error& e) {
          throw DataError(e.what());
        }
        for (const tiled::Polygon& loop : loops) {
          auto* chain = out.ground->AddComponent<engine::ChainCollider2D>();
          chain->loop = true;
          chain->friction = kGroundFriction;
          chain->points.reserve(loop.size());
          for (tiled::Vec2 v : loop) chain->points.push_back(ToEngine(v));
        }
      }
      painter.Paint(tl, isGround ? out.ground : out.decoration, isGround ? -1 : --order);
      if (isGround) painter.Skirt(tl, out.ground, -1);
    }

    out.objects = w.CreateObject("Objects");
    ObjectPlacer placer(scope, map);
    if (const tiled::ObjectLayer* ol = map.FindObjectLayer("Objects")) {
      for (const tiled::Object& mo : ol->objects) {
        Object* o = placer.Place(mo, out.objects);
        out.placed.push_back(o);
        if (mo.className == "Player" && !out.player) out.player = o;
        if (mo.className == "FinishPoint" && !out.finishPoint) out.finishPoint = o;
      }
    }
    scope.RunDeferred();
    HandOn(w, *settings, SceneNumber(sceneName), out.finishPoint);
  } catch (...) {
    w.EndBatch();
    throw;
  }
  w.EndBatch();
  return out;
}

namespace {
[[maybe_unused]] const bool installed = [] {
  engine::SceneLoader::SetMapImporter([](World& w, const std::string& mapFile, const std::string& scene) {
    ImportLevelMap(w, mapFile, scene);
  });
  return true;
}();
}  // namespace

}  // namespace game
