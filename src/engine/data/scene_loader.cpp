/*
 * Turns JSON into live objects for scenes and prefabs. BuildEntry creates an object, or
 * instantiates a prefab template, and ApplyEntry sets its properties, loads its components and
 * recurses into its children. Work that needs the whole tree is collected in a BuildState and run
 * by Finish once everything exists. Prefabs::Get builds each template through the same path, under
 * an inactive root, and caches it for the current world. Bad data stops the build with an error
 * naming the file and the place.
 */
#include "engine/data/scene_loader.h"

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/object/registry.h"
#include "engine/platform/paths.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace engine {
namespace {

SceneLoader::MapImporter& Importer() {
  static SceneLoader::MapImporter m;
  return m;
}

// The full list of keys an object entry may use. ApplyEntry fails on anything else, so a new key
// must be added here as well as handled there.
const std::set<std::string>& ObjectKeys() {
  static const std::set<std::string> k{"name", "tag", "layer", "active", "keep", "position", "rotation",
                                       "scale", "z", "prefab", "components", "children", "comment"};
  return k;
}

// State shared by one build. Component loading adds to deferred and "keep" entries add to keep;
// both wait for Finish. The world is held by reference and must outlive the build.
struct BuildState {
  World& world;
  std::string file;
  std::vector<std::function<void()>> deferred;
  std::vector<Object*> keep;
};

// Looks up a path in one of three forms: "^/Body/Gun" starts at the top of the tree that holds
// from, "/Body" searches the world's roots, inactive objects included, and "Body" starts at from.
// An empty path, a malformed one such as "^Body", or a relative one without a starting object
// gives null.
Object* ResolvePath(World& w, const std::string& path, Object* from) {
  if (path.empty()) return nullptr;
  // "^" is the top of the tree being built: the prefab's root or the scene root object.
  if (path[0] == '^') {
    if (!from) return nullptr;
    Object* top = from;
    while (top->parent() && top->parent()->name() != "__prefabs") top = top->parent();
    // The climb stops below the "__prefabs" holder, so "^" inside a template means the prefab's
    // own root and not the holder.
    if (path.size() == 1) return top;
    if (path[1] != '/') return nullptr;
    return path.size() == 2 ? top : top->Find(path.substr(2));
  }
  if (path[0] == '/') return w.FindIncludingInactive(path);
  if (!from) return nullptr;
  return from->Find(path);
}

// Loads a component list onto o. With overridePrefab an existing component of the named type is
// changed in place and keeps the fields the entry omits; otherwise each entry adds a new
// component. Code after a Fail relies on it not returning.
void ApplyComponents(BuildState& st, Object* o, const nlohmann::json& list, bool overridePrefab) {
  if (!list.is_array()) {
    LoadContext c{st.file, o->Path(), "components"};
    c.Fail("expected an array");
  }
  for (const auto& cj : list) {
    LoadContext ctx;
    ctx.file = st.file;
    ctx.objectPath = o->Path();
    ctx.self = o;
    ctx.deferred = &st.deferred;
    World* wp = &st.world;
    // Captures the world pointer by value, so a copy of the resolver does not depend on the locals
    // of this loop pass.
    ctx.resolve = [wp](const std::string& p, Object* from) { return ResolvePath(*wp, p, from); };
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      ctx.field = "type";
      ctx.Fail("each component needs a \"type\"");
    }
    std::string type = cj["type"].get<std::string>();
    const TypeInfo* t = Registry::Find(type);
    if (!t || !t->create) {
      ctx.field = "type";
      ctx.Fail("unknown component type '" + type + "'");
    }
    Component* comp = overridePrefab ? o->GetComponent(type) : nullptr;
    if (!comp) {
      auto made = t->create();
      comp = o->AddComponent(std::move(made));
    }
    // A JSON object iterates in key order, not file order, so fields load alphabetically and
    // "enabled" takes its turn among them. A field's loader can't count on a later one having been
    // read.
    for (auto& [k, v] : cj.items()) {
      if (k == "type" || k == "comment") continue;
      if (k == "enabled") {
        if (!v.is_boolean()) { ctx.field = k; ctx.Fail("expected a boolean"); }
        comp->SetEnabled(v.get<bool>());
        continue;
      }
      const FieldInfo* f = t->FindField(k);
      if (!f) {
        ctx.field = k;
        ctx.Fail("component " + type + " has no field '" + k + "'");
      }
      f->load(*comp, v, ctx);
    }
  }
}

void ApplyEntry(BuildState& st, Object* o, const nlohmann::json& e, bool fromPrefab);

// Deeper trees are refused: destroying, activating and naming objects walk
// the hierarchy recursively. Real scenes stay below 20.
constexpr int kMaxObjectDepth = 100;

// Counts o and its ancestors, 0 for null. It gives up at 101, which is enough to tell that the
// limit is passed.
int DepthOf(const Object* o) {
  int depth = 0;
  for (; o && depth <= kMaxObjectDepth; o = o->parent()) ++depth;
  return depth;
}

// Creates one object with everything below it; a null parent makes it a root. The checks run
// before anything is created for this entry.
Object* BuildEntry(BuildState& st, const nlohmann::json& e, Object* parent) {
  if (!e.is_object()) {
    LoadContext c{st.file, parent ? parent->Path() + "/?" : "/?"};
    c.Fail("expected an object entry");
  }
  // A null parent has depth 0 and can't get in here, so parent is valid inside. A parent at depth
  // 100 may not take a child.
  if (DepthOf(parent) >= kMaxObjectDepth) {
    LoadContext c{st.file, parent->Path()};
    c.Fail("objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
  }
  if (e.contains("name") && !e["name"].is_string()) {
    LoadContext c{st.file, parent ? parent->Path() : "", "name"};
    c.Fail("expected a string");
  }
  std::string name = e.value("name", std::string());
  Object* o = nullptr;
  bool fromPrefab = false;
  if (e.contains("prefab")) {
    if (!e["prefab"].is_string()) {
      LoadContext c{st.file, name, "prefab"};
      c.Fail("expected a prefab name");
    }
    std::string pf = e["prefab"].get<std::string>();
    if (!Prefabs::Exists(pf)) {
      LoadContext c{st.file, (parent ? parent->Path() : std::string()) + "/" + name, "prefab"};
      c.Fail("unknown prefab '" + pf + "'");
    }
    // May build the template first, with its own BuildState, so its deferred work is finished
    // before the copy is taken.
    Object* tmpl = Prefabs::Get(pf);
    o = st.world.Instantiate(*tmpl, parent);  // inside the caller's batch: no Awake yet
    if (name.empty()) name = tmpl->name();
    fromPrefab = true;
  } else {
    o = st.world.CreateObject(name.empty() ? "Object" : name, parent);
  }
  // Gives a prefab copy the entry's name or, failing that, the template's. It comes before
  // ApplyEntry so that paths in error messages show the final name.
  o->SetName(name.empty() ? o->name() : name);
  ApplyEntry(st, o, e, fromPrefab);
  return o;
}

// Applies only the keys that are present; absent ones leave the object as it was. That is what
// lets the same code fill a new object and override part of a prefab copy.
void ApplyEntry(BuildState& st, Object* o, const nlohmann::json& e, bool fromPrefab) {
  LoadContext c{st.file, o->Path()};
  for (auto& [k, v] : e.items())
    if (!ObjectKeys().count(k)) {
      c.field = k;
      c.Fail("unknown object key '" + k + "'");
    }
  auto vec2 = [&](const char* key, Vec2& out) {
    if (!e.contains(key)) return false;
    c.field = key;
    FieldCodec<Vec2>::Load(out, e[key], c);
    return true;
  };
  if (e.contains("tag")) {
    if (!e["tag"].is_string()) { c.field = "tag"; c.Fail("expected a string"); }
    o->SetTag(e["tag"].get<std::string>());
  }
  if (e.contains("layer")) {
    if (!e["layer"].is_number_integer() || e["layer"].get<int>() < 0 || e["layer"].get<int>() > 31) {
      c.field = "layer";
      c.Fail("expected a layer 0..31");
    }
    o->SetLayer(e["layer"].get<int>());
  }
  Vec2 v;
  if (vec2("position", v)) o->SetLocalPosition(v);
  if (vec2("scale", v)) o->SetLocalScale(v);
  if (e.contains("rotation")) {
    if (!e["rotation"].is_number()) { c.field = "rotation"; c.Fail("expected degrees"); }
    c.field = "rotation";
    o->SetLocalRotation(codec::Float(e["rotation"], c));
  }
  if (e.contains("z")) {
    if (!e["z"].is_number()) { c.field = "z"; c.Fail("expected a number"); }
    c.field = "z";
    o->SetLocalZ(codec::Float(e["z"], c));
  }
  if (e.contains("active")) {
    if (!e["active"].is_boolean()) { c.field = "active"; c.Fail("expected a boolean"); }
    o->SetActive(e["active"].get<bool>());
  }
  if (e.contains("keep")) {
    if (!e["keep"].is_boolean()) { c.field = "keep"; c.Fail("expected a boolean"); }
    // Only noted here; Finish marks the object once the tree is complete. A false value does
    // nothing.
    if (e["keep"].get<bool>()) st.keep.push_back(o);
  }
  if (e.contains("components")) ApplyComponents(st, o, e["components"], fromPrefab);
  if (e.contains("children")) {
    if (!e["children"].is_array()) { c.field = "children"; c.Fail("expected an array"); }
    for (const auto& ch : e["children"]) {
      // A name that is not a string is reported by BuildEntry.
      auto named = ch.is_object() ? ch.find("name") : ch.end();
      std::string chName = ch.is_object() && named != ch.end() && named->is_string() ? named->get<std::string>() : "";
      Object* existing = nullptr;
      // Under a prefab copy, a child entry whose name matches an existing child edits that child,
      // the first one if several share the name. {"name": "Gun", "z": 2} changes the prefab's Gun,
      // while adding a "prefab" key makes a further child instead. Outside a prefab copy each
      // entry creates a new object.
      if (fromPrefab && !chName.empty() && !ch.contains("prefab"))
        for (Object* x : o->children())
          if (x->name() == chName) { existing = x; break; }
      if (existing) ApplyEntry(st, existing, ch, true);
      else BuildEntry(st, ch, o);
    }
  }
}

void Finish(BuildState& st) {
  // Runs after the last entry is built, so a reference may name an object that appears later in
  // the file. A callback must not add to this list, as that could invalidate the loop.
  for (auto& d : st.deferred) d();
  st.deferred.clear();
  for (Object* o : st.keep) st.world.DontDestroyOnLoad(o);
}

// Handles, not pointers: a later world may reuse a destroyed template's address.
std::map<std::string, Handle<Object>>& PrefabCache() {
  static std::map<std::string, Handle<Object>> cache;
  return cache;
}

}  // namespace

// Turns a read or syntax failure into a DataError that carries the file name and, where known, the
// line.
nlohmann::json SceneLoader::ReadJson(const std::string& file) {
  JsonTextError error;
  std::optional<nlohmann::json> doc = ReadJsonFile(file, error);
  if (!doc) throw DataError(error.Describe(file));
  return std::move(*doc);
}

// Expands the build list in file order. A string is one scene; {"prefix": "Level_", "from": 1,
// "to": 3} becomes Level_1, Level_2 and Level_3. Both ends are included.
std::vector<std::string> SceneLoader::ReadBuildList(const std::string& path) {
  nlohmann::json j = ReadJson(path);
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    throw DataError(path + ": expected {\"scenes\": [...]}");
  // Far above any real game, far below what would exhaust memory.
  constexpr std::int64_t kMaxScenes = 10000;
  std::vector<std::string> out;
  for (auto& s : j["scenes"]) {
    if (s.is_string()) {
      out.push_back(s.get<std::string>());
    } else if (s.is_object() && s.contains("prefix") && s.contains("from") && s.contains("to") &&
               s["prefix"].is_string() && s["from"].is_number_integer() && s["to"].is_number_integer()) {
      const std::int64_t from = s["from"].get<std::int64_t>(), to = s["to"].get<std::int64_t>();
      // Checked before expanding, so a huge range fails without filling memory. With 9998 scenes
      // already listed, 0 to 1 still fits (1 is below 2), but 0 to 2 is refused. Ruling out a
      // negative from and a smaller to first keeps the subtraction from overflowing.
      if (from < 0 || to < from || to - from >= kMaxScenes - static_cast<std::int64_t>(out.size()))
        throw DataError(path + ": a numbered range runs " + std::to_string(from) + " to " + std::to_string(to) +
                        "; expected 0 <= from <= to and at most " + std::to_string(kMaxScenes) + " scenes in all");
      for (std::int64_t i = from; i <= to; ++i) out.push_back(s["prefix"].get<std::string>() + std::to_string(i));
    } else {
      throw DataError(path + ": scene entries are names or {\"prefix\", \"from\", \"to\"}");
    }
  }
  if (out.empty()) throw DataError(path + ": the scene list is empty");
  // The range check does not see plain names added one by one, so the total is tested again.
  if (static_cast<std::int64_t>(out.size()) > kMaxScenes)
    throw DataError(path + ": more than " + std::to_string(kMaxScenes) + " scenes");
  return out;
}

// Builds one entry as a batch. Finish runs before EndBatch, so deferred references are filled in
// before Awake.
Object* SceneLoader::Build(World& w, const nlohmann::json& entry, Object* parent, const std::string& file) {
  BuildState st{w, file, {}, {}};
  w.BeginBatch();
  Object* o = nullptr;
  try {
    o = BuildEntry(st, entry, parent);
    Finish(st);
  } catch (...) {
    // The batch must be closed on failure too, or the world would stay in batch mode after the
    // exception.
    w.EndBatch();
    throw;
  }
  w.EndBatch();
  return o;
}

// Builds the listed objects, then the map, then runs the deferred work, so references can also
// reach objects the importer adds. Unlike Build, it opens no batch of its own.
void SceneLoader::BuildSceneFile(World& w, const std::string& file, const std::string& sceneName) {
  nlohmann::json j = ReadJson(file);
  if (!j.is_object()) throw DataError(file + ": a scene is a JSON object");
  for (auto& [k, v] : j.items())
    if (k != "objects" && k != "map" && k != "comment" && k != "mapFallback")
      throw DataError(file + ": unknown scene key '" + k + "'");
  BuildState st{w, file, {}, {}};
  if (j.contains("objects")) {
    if (!j["objects"].is_array()) throw DataError(file + ": \"objects\" must be an array");
    for (auto& e : j["objects"]) BuildEntry(st, e, nullptr);
  }
  if (j.contains("map")) {
    if (!j["map"].is_string()) throw DataError(file + ": \"map\" must be a path");
    std::string map = j["map"].get<std::string>();
    auto at = map.find("{scene}");
    // 7 is the length of "{scene}". For scene Level_7, "maps/{scene}.json" becomes
    // "maps/Level_7.json"; only the first occurrence is replaced.
    if (at != std::string::npos) map.replace(at, 7, sceneName);
    std::string full = Paths::Asset(map);
    // The fallback is used only when the map file is missing, and its path is taken as written,
    // without the "{scene}" replacement.
    if (!std::filesystem::exists(full) && j.contains("mapFallback") && j["mapFallback"].is_string())
      full = Paths::Asset(j["mapFallback"].get<std::string>());
    if (!Importer()) throw DataError(file + ": scene has a map but no map importer is installed");
    Importer()(w, full, sceneName);
  }
  Finish(st);
}

void SceneLoader::SetMapImporter(MapImporter m) { Importer() = std::move(m); }

// Registers the callback that finds a scene's file by name. A file of its own wins over the shared
// template, and the full scene name is still passed on, so a shared file can load a different map
// for each number.
void SceneLoader::Install(World& w) {
  w.SetSceneBuilder([](World& world, const SceneInfo& info) {
    std::string file = Paths::Asset("scenes/" + info.name + ".json");
    if (!std::filesystem::exists(file)) {
      // Numbered scenes share one template: "Level_7" -> scenes/Level_.json.
      std::string base = info.name;
      while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
      std::string shared = Paths::Asset("scenes/" + base + ".json");
      if (base != info.name && std::filesystem::exists(shared)) file = shared;
    }
    BuildSceneFile(world, file, info.name);
  });
}

// ------------------------------------------------------------------ prefabs

bool Prefabs::Exists(const std::string& name) {
  if (PrefabCache().count(name)) return true;
  // A name containing ".." counts as missing, which keeps lookups under the prefabs folder.
  if (name.find("..") != std::string::npos) return false;
  return std::filesystem::exists(Paths::Asset("prefabs/" + name + ".json"));
}

// Returns the template for name, building it on first use in the current world. Callers should
// instantiate it and not change it, because later callers get the same object.
Object* Prefabs::Get(const std::string& name) {
  auto& cache = PrefabCache();
  auto it = cache.find(name);
  if (it != cache.end()) {
    // Templates die with the world they were made in (tests make many worlds).
    Object* t = it->second.Get();
    // A cached template is reused only if it is alive, belongs to the current world and is not
    // being destroyed; otherwise the entry is dropped and the file is built again.
    if (t && World::HasCurrent() && &t->world() == &World::Current() && !t->IsDestroying()) return t;
    cache.erase(it);
  }
  if (!Exists(name)) throw DataError("prefab '" + name + "' not found");
  // A prefab that contains itself, directly or through others, would build for ever.
  static std::vector<std::string> building;
  std::string file = Paths::Asset("prefabs/" + name + ".json");
  // building holds the prefabs now under construction, outermost first. If A contains B and B
  // contains A, the second request for A reports "A -> B -> A".
  if (std::find(building.begin(), building.end(), name) != building.end()) {
    std::string chain;
    for (const std::string& b : building) chain += b + " -> ";
    throw DataError(file + ": prefab '" + name + "' contains itself (" + chain + name + ")");
  }
  building.push_back(name);
  struct Pop {
    // Popping in a destructor also covers exceptions; a name left behind would make the next
    // attempt look like a cycle.
    ~Pop() { building.pop_back(); }
  } pop;
  World& w = World::Current();
  Object* holder = nullptr;
  for (Object* r : w.Roots())
    if (r->name() == "__prefabs") holder = r;
  if (!holder) {
    holder = w.CreateObject("__prefabs");
    // Templates live under an inactive root that survives scene loads, so they stay dormant and
    // can be reused by the next scene.
    holder->SetActive(false);
    w.DontDestroyOnLoad(holder);
  }
  Object* o = SceneLoader::Build(w, SceneLoader::ReadJson(file), holder, file);
  // Stored only after the build succeeds, so a failed prefab leaves no entry behind.
  cache[name] = Handle<Object>(o);
  return o;
}

// Drops the handles only; template objects already built stay in their world.
void Prefabs::Forget() { PrefabCache().clear(); }

// Accepts a name, {"prefab": name} or null, which clears the reference. The prefab must exist, but
// it is not built here, so a prefab may refer to itself this way without forming a cycle.
void FieldCodec<PrefabRef>::Load(PrefabRef& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_null()) { v.name.clear(); return; }
  std::string n;
  if (j.is_string()) n = j.get<std::string>();
  else if (j.is_object() && j.contains("prefab") && j["prefab"].is_string()) n = j["prefab"].get<std::string>();
  else c.Fail("expected a prefab name");
  if (!Prefabs::Exists(n)) c.Fail("unknown prefab '" + n + "'");
  v.name = n;
}

}  // namespace engine
