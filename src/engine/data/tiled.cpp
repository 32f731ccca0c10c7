/*
 * Turns Tiled JSON maps, tilesets and object templates into Map, Tileset, Layer and Object values,
 * with y pointing up and lengths in world units instead of pixels. LoadMap reads the header first,
 * then the tilesets, then the layers, because positions need the header's tile size and map
 * height, and tile ids are checked against the loaded tilesets. A LayerReader walks the layer tree
 * and hands object entries to one ObjectReader, which merges templates and may append a template's
 * tileset to the map on the way. A Scope travels down through these calls so that a failed read
 * throws an Error naming the file, the place and the field. The accessors at the end query the
 * finished values and rely on the order and uniqueness set up during loading.
 */
#include "engine/data/tiled.h"

// [SECTION] error scopes and typed field reads
// [SECTION] properties
// [SECTION] objects and templates
// [SECTION] tilesets
// [SECTION] layers
// [SECTION] map

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/json_text.h"

namespace engine::tiled {

namespace fs = std::filesystem;
using nlohmann::json;

// Wraps the text in single quotes for messages; a quote inside the text is not escaped.
std::string Quote(std::string_view s) {
  std::string q;
  q.reserve(s.size() + 2);
  q += '\'';
  q += s;
  q += '\'';
  return q;
}

namespace {

// Hostile files stay within these; real levels are far below them.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// Bounds each side before the two are multiplied. Two sides of 100000 pass this check yet give
// 10^10 cells, which is why the product has its own limit.
constexpr int kMaxTilesPerSide = 100000;
// 16 << 20 is 16,777,216. It caps the cells of one tile layer before memory is reserved for them,
// and also bounds tile ids and tile counts in a tileset.
constexpr std::int64_t kMaxCells = 16 << 20;
// CheckInt applies the same bound to plain integers such as sizes and ids, so its narrowing cast
// to int loses nothing.
constexpr double kMaxCoordinate = 1e7;  // pixels
constexpr int kMaxGroupDepth = 64;

// ---------------------------------------------------------------------------
// [SECTION] error scopes and typed field reads

// Where in which file a read happens, so that every failure can say so.
class Scope {
 public:
  Scope(std::string file, std::string where = {}, int objectId = 0)
      : file(std::move(file)), where(std::move(where)), objectId(objectId) {}

  // Appends a step to the location and keeps the file. A negative childObjectId inherits the
  // current object id, so errors deep inside an object, such as in one of its properties, still
  // carry that object's id.
  Scope Child(const std::string& what, int childObjectId = -1) const {
    return Scope(file, where.empty() ? what : where + ": " + what, childObjectId < 0 ? objectId : childObjectId);
  }
  const std::string& File() const { return file; }

  // Joins file, location, field and problem, leaving out empty parts. With where = "layer 'Coins'
  // (id 3): object 12" and field "gid" the text reads: a.tmj: layer 'Coins' (id 3): object 12:
  // field 'gid': problem. It never returns, so callers go on as if their check had passed.
  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const {
    std::string msg = file;
    if (!where.empty()) msg += ": " + where;
    if (!field.empty()) msg += ": field " + Quote(field);
    msg += ": " + problem;
    throw Error(file, objectId, msg);
  }

  // Returns its argument so that the check can sit inside an expression. Run it before reading
  // fields: find() on a JSON value that is not an object finds nothing, so a wrong type would
  // otherwise be reported as a missing field.
  const json& AsObject(const json& j) const {
    if (!j.is_object()) Fail({}, std::string("expected a JSON object, found ") + j.type_name());
    return j;
  }
  // Null means the key is absent. A key present with a JSON null is found, and then fails the type
  // check of whichever reader asked for it. The pointer refers into obj and lives no longer than
  // it does.
  const json* Find(const json& obj, const char* key) const {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  const json& Need(const json& obj, const char* key) const {
    const json* v = Find(obj, key);
    if (!v) Fail(key, "missing");
    return *v;
  }

  double Number(const json& obj, const char* key) const { return CheckNumber(key, Need(obj, key)); }
  // The default covers an absent key only; a present value of the wrong type or out of range still
  // fails instead of falling back.
  double Number(const json& obj, const char* key, double def) const {
    const json* v = Find(obj, key);
    return v ? CheckNumber(key, *v) : def;
  }
  int Int(const json& obj, const char* key) const { return CheckInt(key, Need(obj, key)); }
  int Int(const json& obj, const char* key, int def) const {
    const json* v = Find(obj, key);
    return v ? CheckInt(key, *v) : def;
  }
  bool Bool(const json& obj, const char* key, bool def) const {
    const json* v = Find(obj, key);
    if (!v) return def;
    if (!v->is_boolean()) Fail(key, std::string("expected true or false, found ") + v->type_name());
    return v->get<bool>();
  }
  std::string String(const json& obj, const char* key) const { return CheckString(key, Need(obj, key)); }
  std::string String(const json& obj, const char* key, const std::string& def) const {
    const json* v = Find(obj, key);
    return v ? CheckString(key, *v) : def;
  }
  const json& Array(const json& obj, const char* key) const {
    const json& v = Need(obj, key);
    if (!v.is_array()) Fail(key, std::string("expected an array, found ") + v.type_name());
    return v;
  }
  // Absent gives null, while a present value that is not an array fails, so callers need only a
  // null test before looping.
  const json* OptArray(const json& obj, const char* key) const {
    const json* v = Find(obj, key);
    if (v && !v->is_array()) Fail(key, std::string("expected an array, found ") + v->type_name());
    return v;
  }

  // Takes JSON integers as well as fractions. The range test comes before the callers divide by
  // pixels per unit or narrow to float.
  double CheckNumber(std::string_view key, const json& v) const {
    if (!v.is_number()) Fail(key, std::string("expected a number, found ") + v.type_name());
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) Fail(key, "number out of range");
    return d;
  }
  // A number written with a fraction is rejected even when it is whole: 3.0 is a float to the JSON
  // library, 3 is an integer.
  int CheckInt(std::string_view key, const json& v) const {
    if (!v.is_number_integer()) Fail(key, std::string("expected an integer, found ") + v.type_name());
    std::int64_t i = v.get<std::int64_t>();
    if (i < -kMaxCoordinate || i > kMaxCoordinate) Fail(key, "integer out of range");
    return static_cast<int>(i);
  }
  std::string CheckString(std::string_view key, const json& v) const {
    if (!v.is_string()) Fail(key, std::string("expected a string, found ") + v.type_name());
    return v.get<std::string>();
  }

 private:
  std::string file;
  std::string where;
  int objectId;
};

// Normalises the text without touching the disk and uses forward slashes. The result serves as an
// identity: templates are cached under it and tilesets are matched by it, so both sides of such a
// comparison must come through here.
std::string PathString(const fs::path& p) { return p.lexically_normal().generic_string(); }

// A referenced file, relative to the directory of the file that names it.
fs::path Resolve(const fs::path& from, const std::string& ref) {
  // For example "../tiles/a.tsj" named by "levels/one.tmj" gives "tiles/a.tsj". An absolute
  // reference ignores the referring file.
  fs::path p(ref);
  return p.is_absolute() ? p.lexically_normal() : (from.parent_path() / p).lexically_normal();
}

// An empty field means the caller asked for this file directly, so a failure to open names the
// file itself. Otherwise the blame goes to the referrer's field that named it. Problems with the
// content are reported against the file that was read.
json ReadJson(const fs::path& file, const Scope& referrer, std::string_view field) {
  const std::string name = PathString(file);
  // Both branches throw, so the code after a call may assume that the file opened.
  auto cannotOpen = [&] {
    if (field.empty()) throw Error(name, 0, name + ": cannot open");
    referrer.Fail(field, "cannot open " + Quote(name));
  };
  std::error_code ec;
  // The size is checked before any content is read, so an oversized file is never loaded into
  // memory.
  auto size = fs::file_size(file, ec);
  if (ec) cannotOpen();
  if (size > kMaxFileBytes) throw Error(name, 0, name + ": file too large");
  std::ifstream in(file, std::ios::binary);
  if (!in) cannotOpen();
  std::ostringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  // Skips white space and the bytes of a UTF-8 byte order mark to reach the first real character.
  // A '<' there means Tiled's XML format, which gets a message saying how to save the file instead
  // of a JSON syntax error.
  auto first = s.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first != std::string::npos && s[first] == '<') {
    throw Error(name, 0, name + ": an XML file; save it in Tiled's JSON format (.tmj, .tsj, .tj)");
  }
  JsonTextError error;
  std::optional<json> doc = ParseJsonText(s, error);
  if (!doc) throw Error(name, 0, name + ":" + std::to_string(error.line) + ": not valid JSON: " + error.reason);
  return std::move(*doc);
}

// Accepts #RRGGBB and #AARRGGBB, with alpha first. "#FF8000" gives 255, 128, 0 with alpha 255;
// "#80FF8000" gives the same colour with alpha 128. An empty string succeeds as transparent black.
// On false, out is left untouched.
bool ParseColor(std::string_view s, Color& out) {
  if (s.empty()) {
    out = Color{0, 0, 0, 0};
    return true;
  }
  if (s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
  std::uint32_t v = 0;
  for (char c : s.substr(1)) {
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    // Eight hex digits fill the 32 bits exactly, which the length check above ensures; the
    // channels are then cut out by shifting.
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  std::uint8_t a = s.size() == 9 ? static_cast<std::uint8_t>(v >> 24) : 255;
  out = Color{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), a};
  return true;
}

// ---------------------------------------------------------------------------
// [SECTION] properties

Property ParseProperty(const json& j, const Scope& s, const fs::path& file) {
  // The name is read in the caller's scope because the property's own scope needs it. From then on
  // errors name the property.
  s.AsObject(j);
  Property p;
  p.name = s.String(j, "name");
  const Scope ps = s.Child("property " + Quote(p.name));
  // A property without a type counts as a string.
  const std::string typeName = ps.String(j, "type", "string");
  auto type = ParsePropertyType(typeName);
  if (!type) ps.Fail("type", "unsupported property type " + Quote(typeName));
  p.type = *type;
  const json& v = ps.Need(j, "value");
  switch (p.type) {
    case PropertyType::String: p.value = ps.CheckString("value", v); break;
    case PropertyType::File: {
      std::string ref = ps.CheckString("value", v);
      // The path is stored already resolved against the file that holds the property, so users of
      // the value need not know where it was written. An empty reference stays empty; resolving it
      // would turn it into the directory.
      p.value = ref.empty() ? ref : PathString(Resolve(file, ref));
      break;
    }
    case PropertyType::Int:
      if (!v.is_number_integer()) ps.Fail("value", std::string("expected an integer, found ") + v.type_name());
      // Stored at 64 bits and read directly, so the coordinate range of CheckInt does not apply to
      // property values.
      p.value = v.get<std::int64_t>();
      break;
    case PropertyType::Object: {
      if (!v.is_number_integer() || v.get<std::int64_t>() < 0) ps.Fail("value", "expected an object id");
      p.value = v.get<std::int64_t>();
      break;
    }
    case PropertyType::Float:
      if (!v.is_number()) ps.Fail("value", std::string("expected a number, found ") + v.type_name());
      p.value = v.get<double>();
      break;
    case PropertyType::Bool:
      if (!v.is_boolean()) ps.Fail("value", std::string("expected true or false, found ") + v.type_name());
      p.value = v.get<bool>();
      break;
    case PropertyType::Color: {
      Color c;
      if (!ParseColor(ps.CheckString("value", v), c)) ps.Fail("value", "expected a colour #AARRGGBB");
      p.value = c;
      break;
    }
  }
  return p;
}

// A repeated name is an error here, so lookups that stop at the first match are unambiguous. File
// values resolve against `file`, which for a template's properties is the template and not the
// map.
Properties ParseProperties(const json& parent, const Scope& s, const fs::path& file) {
  Properties props;
  const json* arr = s.OptArray(parent, "properties");
  if (!arr) return props;
  for (const json& j : *arr) {
    Property p = ParseProperty(j, s, file);
    if (props.Has(p.name)) s.Fail("properties", "property " + Quote(p.name) + " appears twice");
    props.items.push_back(std::move(p));
  }
  return props;
}

// ---------------------------------------------------------------------------
// [SECTION] objects and templates

// How Tiled pixels of one object group map to the world.
struct Frame {
  // Divides pixel lengths to give world units; with 64, a width of 96 pixels becomes 1.5.
  float pixelsPerUnit = 64;
  // For map objects this is the map's height in pixels, for tile collision shapes the height of
  // the tile, so world y = 0 lies on the bottom edge.
  double baseY = 0;  // the pixel y that becomes world y = 0
  Vec2 offset;       // world offset added to every position
  bool visible = true;
};

// Flips y about baseY and scales. With baseY 640 and 64 pixels per unit, pixel (128, 64) becomes
// (2, 9) before the offset, and pixel y 640 becomes 0. This is for positions; sizes and polygon
// points are relative and must not take baseY or the offset.
Vec2 ToWorldPoint(const Frame& f, double px, double py) {
  return Vec2{static_cast<float>(px / f.pixelsPerUnit + f.offset.x),
              static_cast<float>((f.baseY - py) / f.pixelsPerUnit + f.offset.y)};
}

// Shoelace formula over the closed outline: positive for counter-clockwise points with y up,
// negative for clockwise. The points (0,0), (1,0), (1,-1) give -0.5, so Parse reverses them.
float SignedArea(const std::vector<Vec2>& pts) {
  double a = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2& p = pts[i];
    const Vec2& q = pts[(i + 1) % pts.size()];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(a / 2);
}

// Declared ahead because the two need each other: ObjectReader loads a template's tileset, and
// ParseTileset uses an ObjectReader for collision shapes.
Tileset ParseTileset(const json& j, const Scope& s, const fs::path& file, int firstGid, float pixelsPerUnit);

// A parsed template file. After LoadTemplate, `object` has no id and does have x and y, and
// tilesetFile is set exactly when firstGid is above 0.
struct Template {
  std::string file;
  json object;
  int firstGid = 0;          // of the template's own tileset, 0 when none
  fs::path tilesetFile;
};

// Loads what objects refer to: templates (each file once) and, for tile
// objects from templates, the template's tileset inside the map.
class ObjectReader {
 public:
  ObjectReader(Map* map, const fs::path& file) : map(map), file(file) {}

  Object Read(const json& j, const Scope& layerScope, const Frame& frame) {
    layerScope.AsObject(j);
    // The id is read before the template is merged, so errors from loading the template already
    // name the instance.
    int id = layerScope.Int(j, "id", 0);
    const Scope s = layerScope.Child("object " + std::to_string(id), id);
    const json* tref = s.Find(j, "template");
    if (!tref) return Parse(j, s, frame, file, {});
    const std::string ref = s.CheckString("template", *tref);
    const Template& t = LoadTemplate(Resolve(file, ref), s);
    // Works on a copy, since the cached template serves later instances too.
    json merged = t.object;
    // Must run before the instance's fields are laid over the copy. The template's gid counts in
    // the template's own numbering, while a gid written on the instance already counts in the
    // map's and must not be shifted again.
    if (auto it = merged.find("gid"); it != merged.end() && t.firstGid > 0) *it = RemapGid(t, *it, s);
    for (auto it = j.begin(); it != j.end(); ++it) {
      // The properties stay out of this overlay because assigning them would replace the
      // template's whole list. Parse merges them by name instead.
      if (it.key() != "template" && it.key() != "properties") merged[it.key()] = it.value();
    }
    // A tile template with a rectangle override loses its tile, and so on:
    // an instance that names a shape replaces the template's.
    for (const char* shape : {"polygon", "polyline", "ellipse", "point", "text", "gid"}) {
      // Testing j rather than merged tells the instance's own shape from an inherited one. An
      // instance with "polygon" on a tile template thus drops the inherited gid, which Parse would
      // otherwise prefer because it tests gid first.
      if (j.contains(shape)) {
        for (const char* other : {"polygon", "polyline", "ellipse", "point", "text", "gid"}) {
          if (std::string_view(other) != shape) merged.erase(other);
        }
      }
    }
    // The template's path goes along as the base for the template's file properties; the instance
    // is passed separately so that its properties resolve against the referring file.
    Object o = Parse(merged, s, frame, fs::path(t.file), &j);
    o.templateFile = t.file;
    return o;
  }

 private:
  // Parses an object; `instance` holds the instance's own fields when the
  // object comes from a template (its properties override the template's).
  Object Parse(const json& j, const Scope& s, const Frame& frame, const fs::path& propsFile, const json* instance) {
    Object o;
    o.id = s.Int(j, "id", 0);
    o.name = s.String(j, "name", "");
    // Tiled 1.9 renamed "type" to "class"; read whichever is set.
    std::string cls = s.String(j, "class", "");
    o.className = cls.empty() ? s.String(j, "type", "") : cls;
    const double px = s.Number(j, "x");
    const double py = s.Number(j, "y");
    o.position = ToWorldPoint(frame, px, py);
    o.width = static_cast<float>(s.Number(j, "width", 0) / frame.pixelsPerUnit);
    o.height = static_cast<float>(s.Number(j, "height", 0) / frame.pixelsPerUnit);
    if (o.width < 0 || o.height < 0) s.Fail(o.width < 0 ? "width" : "height", "negative size");
    // Negated because Tiled turns clockwise with y down, while ToWorld turns counter-clockwise
    // with y up.
    o.rotation = -static_cast<float>(s.Number(j, "rotation", 0));
    // An object in a hidden layer or group is hidden whatever its own flag says.
    o.visible = frame.visible && s.Bool(j, "visible", true);

    // The order of these tests decides the shape when several keys are present, with gid first.
    // "point" and "ellipse" count only when true, "text" by being present. If nothing matches, the
    // object keeps its default shape.
    if (const json* g = s.Find(j, "gid")) {
      o.shape = Shape::Tile;
      // Checks the full unsigned 32-bit range, not the coordinate limit, because the high bits of
      // a gid carry flip flags and make flipped tiles very large numbers.
      if (!g->is_number_integer() || g->get<std::int64_t>() < 0 || g->get<std::int64_t>() > 0xFFFFFFFFll) {
        s.Fail("gid", "expected a tile id");
      }
      o.tile = DecodeGid(static_cast<std::uint32_t>(g->get<std::int64_t>()));
      // Without a map, as for collision shapes of a tileset, there is nothing to look the gid up
      // in, so it is accepted as it stands.
      if (map && (o.tile.Empty() || !map->FindTileset(o.tile.gid))) {
        s.Fail("gid", std::to_string(o.tile.gid) + " matches no tileset");
      }
    } else if (s.Bool(j, "point", false)) {
      o.shape = Shape::Point;
    } else if (s.Bool(j, "ellipse", false)) {
      o.shape = Shape::Ellipse;
    } else if (const json* poly = s.Find(j, "polygon")) {
      o.shape = Shape::Polygon;
      o.points = ReadPoints(*poly, "polygon", s, frame);
      // Checked before the winding test, so the area is taken of a real outline.
      if (o.points.size() < 3) s.Fail("polygon", "fewer than 3 points");
      // The y flip mirrors the polygon; keep every polygon counter-clockwise.
      if (SignedArea(o.points) < 0) std::reverse(o.points.begin(), o.points.end());
    } else if (const json* line = s.Find(j, "polyline")) {
      o.shape = Shape::Polyline;
      o.points = ReadPoints(*line, "polyline", s, frame);
      if (o.points.size() < 2) s.Fail("polyline", "fewer than 2 points");
    } else if (s.Find(j, "text")) {
      o.shape = Shape::Text;
    }

    o.properties = ParseProperties(j, s, propsFile);
    // Laid over the template's properties one by one: a shared name takes the instance's value and
    // type, and names found only in the template remain.
    if (instance) {
      for (Property& p : ParseProperties(*instance, s, file).items) o.properties.Set(std::move(p));
    }
    return o;
  }

  // Points are offsets from the object's position, unrotated, so y is only negated and scaled:
  // with 64 pixels per unit, pixel point (32, 64) becomes (0.5, -1). ToWorld applies rotation and
  // position later.
  std::vector<Vec2> ReadPoints(const json& arr, const char* field, const Scope& s, const Frame& frame) {
    if (!arr.is_array()) s.Fail(field, std::string("expected an array, found ") + arr.type_name());
    std::vector<Vec2> pts;
    pts.reserve(arr.size());
    for (const json& p : arr) {
      if (!p.is_object()) s.Fail(field, "expected points {\"x\", \"y\"}");
      double x = s.Number(p, "x");
      double y = s.Number(p, "y");
      pts.push_back(Vec2{static_cast<float>(x / frame.pixelsPerUnit), static_cast<float>(-y / frame.pixelsPerUnit)});
    }
    return pts;
  }

  // Reads a template once per reader and returns the cached entry after that. A template that
  // fails to load is not cached, since the entry is added last.
  const Template& LoadTemplate(const fs::path& path, const Scope& s) {
    const std::string key = PathString(path);
    if (auto it = templates.find(key); it != templates.end()) return *it->second;
    json j = ReadJson(path, s, "template");
    const Scope ts(key, "template");
    ts.AsObject(j);
    if (const json* type = ts.Find(j, "type"); type && *type != "template") ts.Fail("type", "not a template");
    auto t = std::make_unique<Template>();
    t->file = key;
    t->object = ts.AsObject(ts.Need(j, "object"));
    // The template's own id must not leak into instances. Parse would otherwise give it to an
    // instance that has none, while the error scope says 0.
    t->object.erase("id");
    // Parse requires x and y, which a template need not have; zeros stand in until the instance's
    // values replace them.
    if (!t->object.contains("x")) t->object["x"] = 0;
    if (!t->object.contains("y")) t->object["y"] = 0;
    if (const json* tileset = ts.Find(j, "tileset")) {
      ts.AsObject(*tileset);
      const Scope tss = ts.Child("tileset");
      t->firstGid = tss.Int(*tileset, "firstgid");
      if (t->firstGid < 1) tss.Fail("firstgid", "must be at least 1");
      t->tilesetFile = Resolve(path, tss.String(*tileset, "source"));
    }
    return *templates.emplace(key, std::move(t)).first->second;
  }

  // A template's gid counts in the template's own tileset; find (or add) that
  // tileset in the map and count in the map's numbering.
  json RemapGid(const Template& t, const json& gid, const Scope& s) {
    if (!gid.is_number_integer() || gid.get<std::int64_t>() < 0 || gid.get<std::int64_t>() > 0xFFFFFFFFll) {
      Scope(t.file, "template").Fail("gid", "expected a tile id");
    }
    const auto raw = static_cast<std::uint32_t>(gid.get<std::int64_t>());
    const std::uint32_t flags = raw & ~kGidMask;
    const std::uint32_t local = (raw & kGidMask) - static_cast<std::uint32_t>(t.firstGid);
    // With no map there is no numbering to convert to, so the gid stays in the template's
    // numbering.
    if (!map) return raw;
    const std::string want = PathString(t.tilesetFile);
    const Tileset* ts = nullptr;
    for (const Tileset& candidate : map->tilesets) {
      // Tilesets are the same when their normalised paths are equal, so a template and a map that
      // reference one file share one entry.
      if (candidate.file == want) ts = &candidate;
    }
    if (!ts) {
      int next = 1;
      // The new tileset starts after the highest id in use, which keeps the list sorted and free
      // of overlap. One tileset from 1 with a span of 20 gives 21. An empty map starts at 1, as
      // gid 0 means no tile.
      for (const Tileset& candidate : map->tilesets) next = std::max(next, candidate.firstGid + candidate.GidSpan());
      json tsj = ReadJson(t.tilesetFile, s, "template");
      map->tilesets.push_back(ParseTileset(tsj, Scope(want), t.tilesetFile, next, map->pixelsPerUnit));
      // Taken after push_back, which may move the elements; pointers into the tileset list from
      // before this call must not be kept.
      ts = &map->tilesets.back();
    }
    return flags | (static_cast<std::uint32_t>(ts->firstGid) + local);
  }

  // Null while reading a tileset's collision shapes; otherwise the map being built, whose tileset
  // list may grow during Read.
  Map* map;
  fs::path file;
  // Keyed by normalised path. The entries are held by pointer, so references from LoadTemplate
  // stay valid as more are added.
  std::map<std::string, std::unique_ptr<Template>> templates;
};

// ---------------------------------------------------------------------------
// [SECTION] tilesets

Tileset ParseTileset(const json& j, const Scope& s, const fs::path& file, int firstGid, float pixelsPerUnit) {
  s.AsObject(j);
  if (const json* type = s.Find(j, "type"); type && *type != "tileset") s.Fail("type", "not a tileset");
  Tileset ts;
  ts.firstGid = firstGid;
  ts.file = PathString(file);
  ts.name = s.String(j, "name", "");
  ts.tileWidth = s.Int(j, "tilewidth");
  ts.tileHeight = s.Int(j, "tileheight");
  if (ts.tileWidth <= 0 || ts.tileHeight <= 0) s.Fail(ts.tileWidth <= 0 ? "tilewidth" : "tileheight", "must be positive");
  ts.tileCount = s.Int(j, "tilecount");
  ts.columns = s.Int(j, "columns");
  if (ts.tileCount < 0 || ts.tileCount > kMaxCells) s.Fail("tilecount", "out of range");
  ts.margin = s.Int(j, "margin", 0);
  ts.spacing = s.Int(j, "spacing", 0);
  // A caller without a map scale passes 0 or less, and one tile width then becomes one unit.
  if (pixelsPerUnit <= 0) pixelsPerUnit = static_cast<float>(ts.tileWidth);
  if (const json* off = s.Find(j, "tileoffset")) {
    s.AsObject(*off);
    const Scope os = s.Child("tileoffset");
    // y is negated because Tiled's offset points down.
    ts.tileOffset = Vec2{static_cast<float>(os.Number(*off, "x", 0) / pixelsPerUnit),
                         static_cast<float>(-os.Number(*off, "y", 0) / pixelsPerUnit)};
  }
  if (const json* img = s.Find(j, "image")) {
    ts.image = PathString(Resolve(file, s.CheckString("image", *img)));
    ts.imageWidth = s.Int(j, "imagewidth", 0);
    ts.imageHeight = s.Int(j, "imageheight", 0);
  }
  ts.properties = ParseProperties(j, s, file);

  // Built without a map, so gids in collision shapes are neither remapped nor checked, and reading
  // them cannot add tilesets.
  ObjectReader objects(nullptr, file);
  if (const json* tiles = s.OptArray(j, "tiles")) {
    for (const json& tj : *tiles) {
      s.AsObject(tj);
      Tile t;
      t.id = s.Int(tj, "id");
      const Scope tsc = s.Child("tile " + std::to_string(t.id));
      // With a shared image, ids must lie below the tile count. A collection of single images may
      // have gaps in its ids, so there a tile can have an id beyond the count; GidSpan allows for
      // that.
      if (t.id < 0 || t.id >= kMaxCells || (!ts.image.empty() && t.id >= ts.tileCount)) {
        tsc.Fail("id", "outside the tileset");
      }
      std::string cls = tsc.String(tj, "class", "");
      t.className = cls.empty() ? tsc.String(tj, "type", "") : cls;
      t.properties = ParseProperties(tj, tsc, file);
      if (const json* img = tsc.Find(tj, "image")) {
        t.image = PathString(Resolve(file, tsc.CheckString("image", *img)));
        t.imageWidth = tsc.Int(tj, "imagewidth", 0);
        t.imageHeight = tsc.Int(tj, "imageheight", 0);
      }
      if (const json* group = tsc.Find(tj, "objectgroup")) {
        tsc.AsObject(*group);
        const Scope gs = tsc.Child("objectgroup");
        // A tile with its own image is measured by that image where its height is given, otherwise
        // by the tileset's tile height.
        const int height = t.image.empty() ? ts.tileHeight : (t.imageHeight > 0 ? t.imageHeight : ts.tileHeight);
        // Puts the origin at the tile's lower left corner: in a tile 64 pixels high at 64 pixels
        // per unit, pixel y 16 becomes 0.75.
        Frame frame{pixelsPerUnit, static_cast<double>(height), Vec2{}, true};
        frame.offset = Vec2{static_cast<float>(gs.Number(*group, "offsetx", 0) / pixelsPerUnit),
                            static_cast<float>(-gs.Number(*group, "offsety", 0) / pixelsPerUnit)};
        for (const json& oj : gs.Array(*group, "objects")) t.collision.push_back(objects.Read(oj, gs, frame));
      }
      // Inserts in order of id whatever the order in the file. FindTile's binary search and
      // GidSpan's use of the last element depend on this, and a duplicate shows up at the
      // insertion point.
      auto at = std::lower_bound(ts.tiles.begin(), ts.tiles.end(), t.id,
                                 [](const Tile& a, int id) { return a.id < id; });
      if (at != ts.tiles.end() && at->id == t.id) tsc.Fail("id", "appears twice");
      ts.tiles.insert(at, std::move(t));
    }
  }
  return ts;
}

// ---------------------------------------------------------------------------
// [SECTION] layers

bool DecodeBase64(std::string_view in, std::vector<std::uint8_t>& out) {
  std::uint32_t acc = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (char c : in) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=') { ++padding; continue; }
    else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    else return false;
    if (padding) return false;  // data after padding
    // Each character adds 6 bits and a byte leaves once 8 are waiting. "AQ" brings 0 and 16: 12
    // bits, so 16 >> 4 = 1 goes out and 4 bits remain. Older bits still in acc are cut off by the
    // cast to a byte.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
  }
  return padding <= 2;
}

class LayerReader {
 public:
  LayerReader(Map& map, const fs::path& file) : map(map), file(file), objects(&map, file) {}

  // Flattens the group tree depth first. Prefix, offset, visibility and opacity come in already
  // combined from the enclosing groups. The depth limit bounds the recursion between this and
  // Read: 64 nested groups pass, a 65th fails.
  void ReadAll(const json& layers, const Scope& s, const std::string& prefix, Vec2 offset, bool visible,
               float opacity, int depth) {
    if (depth > kMaxGroupDepth) s.Fail("layers", "groups nested too deeply");
    if (!layers.is_array()) s.Fail("layers", std::string("expected an array, found ") + layers.type_name());
    for (const json& lj : layers) Read(lj, s, prefix, offset, visible, opacity, depth);
  }

 private:
  void Read(const json& j, const Scope& parent, const std::string& prefix, Vec2 offset, bool visible, float opacity,
            int depth) {
    // Id and name are read in the parent's scope because the layer's own scope is built from them.
    parent.AsObject(j);
    Layer info;
    info.id = parent.Int(j, "id", 0);
    info.name = parent.String(j, "name", "");
    const Scope s = parent.Child("layer " + Quote(info.name) + " (id " + std::to_string(info.id) + ")");
    const std::string type = s.String(j, "type");
    info.path = prefix.empty() ? info.name : prefix + "/" + info.name;
    // Offsets add up through the groups, with y subtracted because Tiled's points down.
    info.offset = Vec2{offset.x + static_cast<float>(s.Number(j, "offsetx", 0) / map.pixelsPerUnit),
                       offset.y - static_cast<float>(s.Number(j, "offsety", 0) / map.pixelsPerUnit)};
    info.visible = visible && s.Bool(j, "visible", true);
    // Opacities multiply: a layer at 0.5 inside a group at 0.5 ends at 0.25.
    info.opacity = opacity * static_cast<float>(s.Number(j, "opacity", 1));
    info.properties = ParseProperties(j, s, file);

    if (type == "tilelayer") {
      // Tile and object layers go to separate lists, each in file order; their order relative to
      // each other is not recorded.
      ReadTiles(j, s, std::move(info));
    } else if (type == "objectgroup") {
      ObjectLayer layer;
      static_cast<Layer&>(layer) = std::move(info);
      // The base is the map's full pixel height, the same bottom edge that CellOrigin counts from,
      // so objects and tiles line up.
      Frame frame{map.pixelsPerUnit, static_cast<double>(map.height) * map.tileHeight, layer.offset, layer.visible};
      for (const json& oj : s.Array(j, "objects")) layer.objects.push_back(objects.Read(oj, s, frame));
      map.objectLayers.push_back(std::move(layer));
    } else if (type == "group") {
      // A group is not stored as a layer. Its path, offset, visibility and opacity reach its
      // children; its properties are checked but not passed on.
      ReadAll(s.Need(j, "layers"), s, info.path, info.offset, info.visible, info.opacity, depth + 1);
    } else if (type == "imagelayer") {
      // Pictures only; nothing of a level lives in them.
    } else {
      s.Fail("type", "unknown layer type " + Quote(type));
    }
  }

  void ReadTiles(const json& j, const Scope& s, Layer info) {
    TileLayer layer;
    static_cast<Layer&>(layer) = std::move(info);
    // Layers of infinite maps store chunks in place of one data array, so this gives a clearer
    // error than a missing field.
    if (s.Find(j, "chunks")) s.Fail("chunks", "infinite maps are not supported");
    layer.width = s.Int(j, "width");
    layer.height = s.Int(j, "height");
    if (layer.width <= 0 || layer.width > kMaxTilesPerSide) s.Fail("width", "out of range");
    if (layer.height <= 0 || layer.height > kMaxTilesPerSide) s.Fail("height", "out of range");
    // Widened first, since the product of two permitted sides can exceed an int.
    const std::int64_t cells = static_cast<std::int64_t>(layer.width) * layer.height;
    if (cells > kMaxCells) s.Fail("width", "layer too large");
    const std::string encoding = s.String(j, "encoding", "csv");
    const std::string compression = s.String(j, "compression", "");
    const json& data = s.Need(j, "data");
    if (encoding == "csv") {
      if (!data.is_array()) s.Fail("data", std::string("expected an array of tile ids, found ") + data.type_name());
      // The exact count is required before copying, so the row and column arithmetic on gids holds
      // afterwards.
      if (static_cast<std::int64_t>(data.size()) != cells) {
        s.Fail("data", std::to_string(data.size()) + " tiles for a " + std::to_string(layer.width) + "x" +
                           std::to_string(layer.height) + " layer");
      }
      layer.gids.reserve(static_cast<std::size_t>(cells));
      for (const json& g : data) {
        if (!g.is_number_integer() || g.get<std::int64_t>() < 0 || g.get<std::int64_t>() > 0xFFFFFFFFll) {
          // The number of gids stored so far is also the index of the entry that failed.
          s.Fail("data", "tile " + std::to_string(layer.gids.size()) + " is not a tile id");
        }
        layer.gids.push_back(static_cast<std::uint32_t>(g.get<std::int64_t>()));
      }
    } else if (encoding == "base64") {
      if (!compression.empty()) {
        s.Fail("compression", Quote(compression) +
                                  " compressed tile data is not supported; save the layer as CSV or uncompressed Base64");
      }
      std::vector<std::uint8_t> bytes;
      if (!data.is_string() || !DecodeBase64(data.get_ref<const std::string&>(), bytes)) s.Fail("data", "bad Base64");
      // Each cell takes 4 bytes, so a 10x10 layer needs exactly 400. The decoding loop below
      // indexes the bytes relying on this.
      if (static_cast<std::int64_t>(bytes.size()) != cells * 4) {
        s.Fail("data", std::to_string(bytes.size() / 4) + " tiles for a " + std::to_string(layer.width) + "x" +
                           std::to_string(layer.height) + " layer");
      }
      layer.gids.resize(static_cast<std::size_t>(cells));
      for (std::size_t i = 0; i < layer.gids.size(); ++i) {
        // Assembled low byte first, independent of the machine's byte order: bytes 5, 0, 0, 128
        // give 0x80000005.
        layer.gids[i] = static_cast<std::uint32_t>(bytes[i * 4]) | static_cast<std::uint32_t>(bytes[i * 4 + 1]) << 8 |
                        static_cast<std::uint32_t>(bytes[i * 4 + 2]) << 16 |
                        static_cast<std::uint32_t>(bytes[i * 4 + 3]) << 24;
      }
    } else {
      s.Fail("encoding", "unknown encoding " + Quote(encoding));
    }
    // Runs for both encodings, so each nonempty cell of a stored layer has a tileset. Cells are
    // stored row by row from the top: index 7 in a layer 5 wide is column 2, row 1.
    for (std::size_t i = 0; i < layer.gids.size(); ++i) {
      TileRef t = DecodeGid(layer.gids[i]);
      if (!t.Empty() && !map.FindTileset(t.gid)) {
        s.Fail("data", "tile " + std::to_string(t.gid) + " at column " + std::to_string(i % layer.width) + ", row " +
                           std::to_string(i / layer.width) + " matches no tileset");
      }
    }
    map.tileLayers.push_back(std::move(layer));
  }

  // Held by reference and filled in place, so the map must outlive the reader.
  Map& map;
  fs::path file;
  ObjectReader objects;
};

}  // namespace

// ---------------------------------------------------------------------------
// Public helpers

std::string_view PropertyTypeName(PropertyType type) {
  // These names are the ones in Tiled's files, and ParsePropertyType matches against them exactly,
  // case included.
  switch (type) {
    case PropertyType::String: return "string";
    case PropertyType::Int: return "int";
    case PropertyType::Float: return "float";
    case PropertyType::Bool: return "bool";
    case PropertyType::Color: return "color";
    case PropertyType::File: return "file";
    case PropertyType::Object: return "object";
  }
  return "string";
}

std::optional<PropertyType> ParsePropertyType(std::string_view name) {
  // Searches PropertyTypeName in reverse, so the names are written in one place. A new type needs
  // an entry in this list as well as in that switch, or its name will not parse.
  for (PropertyType t : {PropertyType::String, PropertyType::Int, PropertyType::Float, PropertyType::Bool,
                         PropertyType::Color, PropertyType::File, PropertyType::Object}) {
    if (PropertyTypeName(t) == name) return t;
  }
  return std::nullopt;
}

const Property* Properties::Find(std::string_view name) const {
  for (const Property& p : items) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Replaces in place, keeping the position in the list, or appends. Names therefore stay unique,
// which Find relies on as it stops at the first match.
void Properties::Set(Property property) {
  for (Property& p : items) {
    if (p.name == property.name) {
      p = std::move(property);
      return;
    }
  }
  items.push_back(std::move(property));
}

namespace {
// Checks both the declared type and the stored alternative, because types can share a
// representation: Int and Object both hold a 64-bit integer, String and File both hold a string. A
// property does not know its file, so the error carries an empty file and object 0.
template <typename T>
const T& Typed(const Property& p, std::initializer_list<PropertyType> types, std::string_view want) {
  if (std::find(types.begin(), types.end(), p.type) == types.end() || !std::holds_alternative<T>(p.value)) {
    throw Error("", 0,
                "property " + Quote(p.name) + " is " + std::string(PropertyTypeName(p.type)) + ", not " +
                    std::string(want));
  }
  return std::get<T>(p.value);
}
}  // namespace

// The default is for a missing name; a property of another type throws. A File property is
// accepted too and gives its resolved path.
std::string Properties::GetString(std::string_view name, std::string_view def) const {
  const Property* p = Find(name);
  return p ? Typed<std::string>(*p, {PropertyType::String, PropertyType::File}, "string") : std::string(def);
}

std::int64_t Properties::GetInt(std::string_view name, std::int64_t def) const {
  const Property* p = Find(name);
  return p ? Typed<std::int64_t>(*p, {PropertyType::Int}, "int") : def;
}

double Properties::GetFloat(std::string_view name, double def) const {
  const Property* p = Find(name);
  if (!p) return def;
  // An integer is accepted where a float is wanted, so 2 works as 2.0. GetInt does not accept the
  // reverse.
  if (p->type == PropertyType::Int) return static_cast<double>(std::get<std::int64_t>(p->value));
  return Typed<double>(*p, {PropertyType::Float}, "float");
}

bool Properties::GetBool(std::string_view name, bool def) const {
  const Property* p = Find(name);
  return p ? Typed<bool>(*p, {PropertyType::Bool}, "bool") : def;
}

Color Properties::GetColor(std::string_view name, Color def) const {
  const Property* p = Find(name);
  return p ? Typed<Color>(*p, {PropertyType::Color}, "color") : def;
}

// 0 stands for a missing property.
int Properties::GetObject(std::string_view name) const {
  const Property* p = Find(name);
  return p ? static_cast<int>(Typed<std::int64_t>(*p, {PropertyType::Object}, "object")) : 0;
}

// Splits the raw value into the tile id and its flip flags, so an id compared with tileset ranges
// is free of flags.
TileRef DecodeGid(std::uint32_t raw) {
  return TileRef{raw & kGidMask, (raw & kFlipHorizontal) != 0, (raw & kFlipVertical) != 0, (raw & kFlipDiagonal) != 0};
}

// Rotates a point relative to the object counter-clockwise about its position, then moves it
// there. At position (2, 3) with rotation 90, local (1, 0) becomes (2, 4).
Vec2 ToWorld(const Object& object, Vec2 local) {
  const double a = object.rotation * (3.14159265358979323846 / 180.0);
  const double c = std::cos(a), s = std::sin(a);
  return Vec2{static_cast<float>(object.position.x + c * local.x - s * local.y),
              static_cast<float>(object.position.y + s * local.x + c * local.y)};
}

Vec2 Center(const Object& object) {
  Vec2 local;
  switch (object.shape) {
    case Shape::Rectangle:
    case Shape::Ellipse:
    // A rectangle's position is its top left corner, so the centre lies below it; a tile object's
    // is its bottom left, so the centre lies above. Unrotated at (3, 5) with size 2x1, the first
    // gives (4, 4.5) and the second (4, 5.5).
    case Shape::Text: local = Vec2{object.width / 2, -object.height / 2}; break;
    case Shape::Tile: local = Vec2{object.width / 2, object.height / 2}; break;
    case Shape::Point: break;
    case Shape::Polygon:
    case Shape::Polyline: {
      if (object.points.empty()) break;
      // Takes the middle of the bounding box before rotation, not the centre of mass, so for an
      // uneven outline it can lie off the shape.
      Vec2 lo = object.points[0], hi = object.points[0];
      for (const Vec2& p : object.points) {
        lo = Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      local = Vec2{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
      break;
    }
  }
  return ToWorld(object, local);
}

// How many gids the tileset occupies. A collection of 3 tiles with ids 0, 1 and 7 spans 8, not 3.
// Needs the tiles sorted by id.
int Tileset::GidSpan() const { return std::max(tileCount, tiles.empty() ? 0 : tiles.back().id + 1); }

std::array<int, 4> Tileset::ImageRect(int localId) const {
  // Without a shared image the rectangle is the tile's whole own picture, or the nominal tile size
  // when the id has no entry. This branch also keeps a column count of 0 away from the division
  // below.
  if (image.empty() || columns <= 0) {
    const Tile* t = FindTile(localId);
    return {0, 0, t ? t->imageWidth : tileWidth, t ? t->imageHeight : tileHeight};
  }
  // With margin 1, spacing 2, 16 pixel tiles and 4 columns, tile 6 is column 2, row 1, so x = 1 +
  // 2 * 18 = 37 and y = 1 + 18 = 19.
  return {margin + (localId % columns) * (tileWidth + spacing), margin + (localId / columns) * (tileHeight + spacing),
          tileWidth, tileHeight};
}

// Null is normal for a valid id: just tiles listed in the tileset's "tiles" array have an entry.
// Needs the tiles sorted by id.
const Tile* Tileset::FindTile(int localId) const {
  auto it = std::lower_bound(tiles.begin(), tiles.end(), localId, [](const Tile& a, int id) { return a.id < id; });
  return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

// Compares the bare name, not the group path. If layers in different groups share a name, the
// first in file order wins.
const TileLayer* Map::FindTileLayer(std::string_view name) const {
  for (const TileLayer& l : tileLayers) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

const ObjectLayer* Map::FindObjectLayer(std::string_view name) const {
  for (const ObjectLayer& l : objectLayers) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

const Tileset* Map::FindTileset(std::uint32_t gid) const {
  // Flags are masked off, so a raw cell value can be passed. Gid 0 matches nothing, since first
  // gids start at 1. The upper end is exclusive: first gid 21 with span 10 covers 21 to 30.
  gid &= kGidMask;
  const Tileset* found = nullptr;
  for (const Tileset& ts : tilesets) {
    if (static_cast<std::uint32_t>(ts.firstGid) <= gid &&
        gid < static_cast<std::uint32_t>(ts.firstGid) + static_cast<std::uint32_t>(ts.GidSpan())) {
      found = &ts;
    }
  }
  return found;
}

// Null either when no tileset covers the gid or when the tile has no entry of its own, so null
// does not prove the gid invalid.
const Tile* Map::FindTile(std::uint32_t gid) const {
  const Tileset* ts = FindTileset(gid);
  return ts ? ts->FindTile(static_cast<int>((gid & kGidMask) - static_cast<std::uint32_t>(ts->firstGid))) : nullptr;
}

// Gives the lower left corner of a cell. Row 0 is the top row: in a map 10 high with one unit per
// tile, it starts at y = 9 and row 9 at y = 0.
Vec2 Map::CellOrigin(const TileLayer& layer, int col, int row) const {
  const float unitW = static_cast<float>(tileWidth) / pixelsPerUnit;
  const float unitH = static_cast<float>(tileHeight) / pixelsPerUnit;
  return Vec2{layer.offset.x + static_cast<float>(col) * unitW,
              layer.offset.y + static_cast<float>(height - row - 1) * unitH};
}

// ---------------------------------------------------------------------------
// [SECTION] map

Tileset LoadTileset(const fs::path& file, int firstGid, float pixelsPerUnit) {
  // The scope names the file itself, and the empty field passed to ReadJson makes a failure to
  // open report this file and not a referrer.
  const std::string name = PathString(file);
  const Scope s(name);
  json j = ReadJson(file, s, {});
  return ParseTileset(j, s, file, firstGid, pixelsPerUnit);
}

Map LoadMap(const fs::path& file) {
  const std::string name = PathString(file);
  const Scope s(name);
  json j = ReadJson(file, s, {});
  s.AsObject(j);
  if (const json* type = s.Find(j, "type"); type && *type != "map") s.Fail("type", "not a map");

  Map map;
  map.file = name;
  const std::string orientation = s.String(j, "orientation");
  if (orientation != "orthogonal") s.Fail("orientation", Quote(orientation) + " maps are not supported (orthogonal only)");
  if (s.Bool(j, "infinite", false)) s.Fail("infinite", "infinite maps are not supported");
  map.width = s.Int(j, "width");
  map.height = s.Int(j, "height");
  if (map.width <= 0 || map.width > kMaxTilesPerSide) s.Fail("width", "out of range");
  if (map.height <= 0 || map.height > kMaxTilesPerSide) s.Fail("height", "out of range");
  map.tileWidth = s.Int(j, "tilewidth");
  map.tileHeight = s.Int(j, "tileheight");
  if (map.tileWidth <= 0 || map.tileWidth > 4096) s.Fail("tilewidth", "out of range");
  // One scale serves both axes, so a tile is exactly one world unit wide and high.
  if (map.tileHeight != map.tileWidth) s.Fail("tileheight", "tiles must be square");
  map.pixelsPerUnit = static_cast<float>(map.tileWidth);
  if (const json* bg = s.Find(j, "backgroundcolor")) {
    Color c;
    if (!ParseColor(s.CheckString("backgroundcolor", *bg), c)) s.Fail("backgroundcolor", "expected a colour #AARRGGBB");
    map.backgroundColor = c;
  }
  map.properties = ParseProperties(j, s, file);

  if (const json* tilesets = s.OptArray(j, "tilesets")) {
    std::size_t index = 0;
    for (const json& tj : *tilesets) {
      const Scope ts = s.Child("tileset " + std::to_string(index++));
      ts.AsObject(tj);
      const int firstGid = ts.Int(tj, "firstgid");
      if (firstGid < 1) ts.Fail("firstgid", "must be at least 1");
      if (const json* src = ts.Find(tj, "source")) {
        // The path is relative to the map, while what the tileset names inside is relative to the
        // tileset's file, so that file's path is passed on. An embedded tileset uses the map's
        // path.
        const fs::path path = Resolve(file, ts.CheckString("source", *src));
        json tsj = ReadJson(path, ts, "source");
        map.tilesets.push_back(ParseTileset(tsj, Scope(PathString(path)), path, firstGid, map.pixelsPerUnit));
      } else {
        map.tilesets.push_back(ParseTileset(tj, ts, file, firstGid, map.pixelsPerUnit));
      }
    }
    // Sorted by first gid so that comparing neighbours is enough to find an overlap. A tileset
    // from 1 spanning 20 allows the next to start at 21, not at 20.
    std::sort(map.tilesets.begin(), map.tilesets.end(),
              [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    for (std::size_t i = 1; i < map.tilesets.size(); ++i) {
      if (map.tilesets[i - 1].firstGid + map.tilesets[i - 1].GidSpan() > map.tilesets[i].firstGid) {
        s.Fail("tilesets", "tilesets " + Quote(map.tilesets[i - 1].name) + " and " + Quote(map.tilesets[i].name) +
                               " overlap in their tile ids");
      }
    }
  }

  // Comes after the tilesets because cells and tile objects are checked against them as they are
  // read.
  LayerReader layers(map, file);
  layers.ReadAll(s.Need(j, "layers"), s, "", Vec2{}, true, 1.0f, 0);
  return map;
}

}  // namespace engine::tiled
