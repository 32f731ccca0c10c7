/*
 * Checks a level made in Tiled against a JSON catalog of the classes, properties and layers it may
 * hold. LoadClassCatalog reads the catalog through CatalogReader and stops at the first fault by
 * throwing Error. CheckMap instead carries on past a fault and gathers Problems in one list:
 * layers, object ids, properties, classes, shapes, class counts, and last whether shootable
 * targets can be hit from the ground. That last part compares world heights, taking the ground
 * from one tile layer and the bullet's band from the catalog. CheckLevel loads and checks in one
 * call and turns an Error from the loader into a single Problem.
 */
#include "engine/data/tiled_check.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace engine::tiled {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string Number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Reads typed fields out of the catalog's JSON. Types are tested before a value is taken, so a
// wrong one ends in Fail with the file and place instead of an exception from the JSON library.
// `where` is the place so far, and callers lengthen it as they go deeper.
class CatalogReader {
 public:
  explicit CatalogReader(std::string file) : file(std::move(file)) {}

  // Being noreturn, it lets callers use an iterator or optional straight after the failed test,
  // with no else branch.
  [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
    throw Error(file, 0, file + ": " + where + ": " + problem);
  }

  // An absent optional field and an empty one both give "". `required` asks only that the key
  // exists, so a caller that can't accept an empty string has to test for that itself, as
  // LoadClassCatalog does for class names.
  std::string String(const json& j, const char* key, const std::string& where, bool required) const {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) Fail(where, "field " + Quote(key) + ": missing");
      return {};
    }
    if (!it->is_string()) Fail(where, "field " + Quote(key) + ": expected a string");
    return it->get<std::string>();
  }

  const json& Array(const json& j, const char* key, const std::string& where) const {
    // The result is a reference, so an absent key needs an array that outlives the call; a local
    // one would dangle. Otherwise the reference points into the document, which must stay alive
    // while the caller loops over it.
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end()) return empty;
    if (!it->is_array()) Fail(where, "field " + Quote(key) + ": expected an array");
    return *it;
  }

  // Shared by the "map" section and each class, as both keep their specs in a "properties" array.
  // The name is read first so that later messages can quote it.
  std::vector<PropertySpec> Properties(const json& owner, const std::string& where) const {
    std::vector<PropertySpec> out;
    for (const json& pj : Array(owner, "properties", where)) {
      if (!pj.is_object()) Fail(where, "field 'properties': expected objects");
      PropertySpec p;
      p.name = String(pj, "name", where, true);
      const std::string pw = where + ": property " + Quote(p.name);
      const std::string type = String(pj, "type", pw, true);
      auto t = ParsePropertyType(type);
      if (!t) Fail(pw, "field 'type': unknown type " + Quote(type));
      p.type = *t;
      p.meaning = String(pj, "meaning", pw, false);
      if (auto r = pj.find("required"); r != pj.end()) {
        if (!r->is_boolean()) Fail(pw, "field 'required': expected true or false");
        p.required = r->get<bool>();
      }
      p.targetClass = String(pj, "class", pw, false);
      for (const json& v : Array(pj, "values", pw)) {
        if (!v.is_string()) Fail(pw, "field 'values': expected strings");
        p.values.push_back(v.get<std::string>());
      }
      // Both bounds go through the same tests, each pair joining a key to the member it fills. A
      // missing key leaves that side open. Allowing bounds on Int and Float alone is what
      // CheckProperties counts on when it turns the value into a double.
      for (auto [key, bound] : {std::pair{"min", &p.min}, std::pair{"max", &p.max}}) {
        auto b = pj.find(key);
        if (b == pj.end()) continue;
        if (p.type != PropertyType::Int && p.type != PropertyType::Float) {
          Fail(pw, "field " + Quote(key) + ": only numbers have a range");
        }
        if (!b->is_number()) Fail(pw, "field " + Quote(key) + ": expected a number");
        *bound = b->get<double>();
      }
      // The default is only tested against the declared type and not stored in the spec.
      if (auto d = pj.find("default"); d != pj.end() && !DefaultFits(*d, p.type)) {
        Fail(pw, "field 'default': not a " + std::string(PropertyTypeName(p.type)));
      }
      if (std::any_of(out.begin(), out.end(), [&](const PropertySpec& o) { return o.name == p.name; })) {
        Fail(pw, "listed twice");
      }
      out.push_back(std::move(p));
    }
    return out;
  }

  /// [low, high] with low <= high, as two numbers.
  Vec2 Range(const json& j, const char* key, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end()) Fail(where, "field " + Quote(key) + ": missing");
    // The order of these tests matters: the elements may be indexed only once the value is known
    // to be an array of two, and compared only once both are numbers. Equal ends pass, so [0.5,
    // 0.5] is a valid range.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        (*it)[0].get<float>() > (*it)[1].get<float>())
      Fail(where, "field " + Quote(key) + ": expected [low, high]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }

 private:
  // Integers pass for Float, but 3.0 does not pass for Int, because the JSON library keeps it as a
  // floating-point number. A Color needs only to be a string here; its digits are not parsed.
  static bool DefaultFits(const json& v, PropertyType type) {
    switch (type) {
      case PropertyType::String:
      case PropertyType::File:
      case PropertyType::Color: return v.is_string();
      case PropertyType::Int:
      case PropertyType::Object: return v.is_number_integer();
      case PropertyType::Float: return v.is_number();
      case PropertyType::Bool: return v.is_boolean();
    }
    return false;
  }

  std::string file;
};

// The match is exact: an Int where the catalog wants a Float is reported, even though
// Properties::GetFloat would read it.
bool HasType(const Property& p, PropertyType want) { return p.type == want; }

// Used in both directions: LoadClassCatalog looks up a shape by name and ShapeName a name by
// shape. A new Shape needs an entry here, or catalogs can't name it and messages print "?".
constexpr std::pair<Shape, const char*> kShapeNames[] = {
    {Shape::Rectangle, "rectangle"}, {Shape::Ellipse, "ellipse"}, {Shape::Point, "point"},
    {Shape::Polygon, "polygon"},     {Shape::Polyline, "polyline"}, {Shape::Tile, "tile"},
    {Shape::Text, "text"}};

const char* ShapeName(Shape shape) {
  for (const auto& [s, name] : kShapeNames) {
    if (s == shape) return name;
  }
  return "?";
}

// Works in two passes: the first holds what the owner has against the specs, the second looks for
// required properties it lacks. `objectClasses` maps the id of every object in the map to its
// class, for checking object references. `objectId` is 0 when the owner is the map itself.
void CheckProperties(const Properties& props, const std::vector<PropertySpec>& specs, const std::string& owner,
                     const std::map<int, std::string>& objectClasses, const std::string& file, int objectId,
                     std::vector<Problem>& out) {
  for (const Property& p : props.items) {
    auto spec = std::find_if(specs.begin(), specs.end(), [&](const PropertySpec& s) { return s.name == p.name; });
    if (spec == specs.end()) {
      out.push_back({file, objectId, owner + " has no property " + Quote(p.name)});
      continue;
    }
    // Leaving this property here keeps the code below sound: past this point the value has the
    // type the spec asks for, so std::get picks the alternative that is really held.
    if (!HasType(p, spec->type)) {
      out.push_back({file, objectId,
                     "property " + Quote(p.name) + " of " + owner + " is " + std::string(PropertyTypeName(p.type)) +
                         ", should be " + std::string(PropertyTypeName(spec->type))});
      continue;
    }
    // An empty list allows any string. Lists on other types have no effect here.
    if (!spec->values.empty() && p.type == PropertyType::String) {
      const auto& v = std::get<std::string>(p.value);
      if (std::find(spec->values.begin(), spec->values.end(), v) == spec->values.end()) {
        std::string allowed;
        for (const std::string& a : spec->values) allowed += (allowed.empty() ? "" : ", ") + a;
        out.push_back({file, objectId,
                       "property " + Quote(p.name) + " of " + owner + " is " + Quote(v) + ", should be one of " +
                           allowed});
      }
    }
    // With min 0 and max 10, a value of 12 gives "is 12, should be at most 10", while 0 and 10
    // themselves pass. The final 0 only completes the expression, as the catalog reader refuses
    // bounds on other types.
    if (spec->min || spec->max) {
      double v = p.type == PropertyType::Int ? static_cast<double>(std::get<std::int64_t>(p.value))
                 : p.type == PropertyType::Float ? std::get<double>(p.value)
                                                 : 0;
      bool low = spec->min && v < *spec->min, high = spec->max && v > *spec->max;
      if (low || high) {
        out.push_back({file, objectId,
                       "property " + Quote(p.name) + " of " + owner + " is " + Number(v) + ", should be " +
                           (low ? "at least " + Number(*spec->min) : "at most " + Number(*spec->max))});
      }
    }
    if (p.type == PropertyType::Object) {
      const auto target = std::get<std::int64_t>(p.value);
      // Id 0 means no target and passes. `named` may then be end(), so both branches test the
      // target before anything reads named->second; the second branch is reached with a nonzero
      // target only when the object was found.
      auto named = objectClasses.find(static_cast<int>(target));
      if (target != 0 && named == objectClasses.end()) {
        out.push_back({file, objectId,
                       "property " + Quote(p.name) + " of " + owner + " names object " + std::to_string(target) +
                           ", which the map does not have"});
      } else if (target != 0 && !spec->targetClass.empty() && named->second != spec->targetClass) {
        out.push_back({file, objectId,
                       "property " + Quote(p.name) + " of " + owner + " names object " + std::to_string(target) +
                           " of class " + Quote(named->second) + ", should name a " + spec->targetClass});
      }
    }
  }
  // Has looks at the name alone, so a required property of the wrong type is reported once, by the
  // loop above, and not again as missing.
  for (const PropertySpec& s : specs) {
    if (s.required && !props.Has(s.name)) {
      out.push_back({file, objectId, owner + " needs property " + Quote(s.name) + " (" +
                                         std::string(PropertyTypeName(s.type)) + ")"});
    }
  }
}

}  // namespace

// The pointer leads into `properties` and is valid only until that vector changes.
const PropertySpec* ClassSpec::Find(std::string_view property) const {
  for (const PropertySpec& p : properties) {
    if (p.name == property) return &p;
  }
  return nullptr;
}

namespace {

// Tops of the solid runs in one column of a tile layer (world y), any height.
void SurfacesIn(const Map& map, const TileLayer& ground, int col, std::vector<float>& out) {
  // Callers reuse one vector from column to column, so the old tops must go before any return.
  out.clear();
  // A column outside the layer has no ground. CheckShootable relies on this when its walk passes
  // the map's left edge.
  if (col < 0 || col >= ground.width) return;
  for (int row = 0; row < ground.height; ++row) {
    bool solid = !ground.At(col, row).Empty();
    // Row 0 is the top row and has nothing above it; testing it first keeps At from being asked
    // for row -1.
    bool openAbove = row == 0 || ground.At(col, row - 1).Empty();
    // CellOrigin gives the bottom of the cell and a tile is one unit high, hence the + 1. A column
    // with solid rows 3, 7 and 8 yields two tops, those of rows 3 and 7, the higher one first.
    if (solid && openAbove) out.push_back(map.CellOrigin(ground, col, row).y + 1);
  }
}

// An empty name stands for a property the catalog did not configure and finds nothing. A value of
// another type also counts as absent, so callers can use std::get on the result without a throw.
const Property* Typed(const Object& o, const std::string& name, PropertyType type) {
  const Property* p = name.empty() ? nullptr : o.properties.Find(name);
  return p && p->type == type ? p : nullptr;
}

bool Listed(const std::vector<std::string>& list, const std::string& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// World y, not offsets from the object: SpanOf has already added the centre's height.
struct ShotSpan {
  float low, high;
};

// The heights a target passes through: its extent at its point, widened by its motion.
ShotSpan SpanOf(const Map& map, const TileLayer& ground, const Object& o, const ClassSpec& spec) {
  // Settings are layered, later ones winning: the class's extent, then the extent, motion and
  // range of the object's kind, then the motion and range set on the object itself. A kind the
  // catalog does not list changes nothing.
  Vec2 extent = spec.shotExtent;
  std::string motion;
  std::optional<float> range;
  if (const Property* k = Typed(o, spec.shotKindProperty, PropertyType::String)) {
    for (const auto& [name, kind] : spec.shotKinds) {
      // No break is needed: the kinds come from the keys of a JSON object, which are unique, so at
      // most one matches.
      if (name != std::get<std::string>(k->value)) continue;
      extent = kind.extent;
      motion = kind.motion;
      range = kind.range;
    }
  }
  const ClassSpec::ShotMotion& m = spec.shotMotion;
  if (const Property* p = Typed(o, m.property, PropertyType::String)) motion = std::get<std::string>(p->value);
  if (const Property* p = Typed(o, m.rangeProperty, PropertyType::Float)) range = static_cast<float>(std::get<double>(p->value));
  const Vec2 at = Center(o);
  // With the centre at y 4 and an extent of -0.5 to 0.5, the span is 3.5 to 4.5. Rising by 2 makes
  // it 3.5 to 6.5.
  ShotSpan span{at.y + extent.x, at.y + extent.y};
  // The class-wide range applies only when neither the kind nor the object gave one. The clamp
  // keeps a negative range on an object from pulling the top down.
  if (Listed(m.rise, motion)) span.high += std::max(0.0f, range.value_or(m.range));
  if (Listed(m.fall, motion)) {
    // It lands on the highest ground under it; over a pit it is only ever met where it hangs.
    std::vector<float> tops;
    SurfacesIn(map, ground, static_cast<int>(std::floor(at.x)), tops);
    // Minus infinity means no landing found; the isfinite test below then leaves the span as it
    // was.
    float landing = -std::numeric_limits<float>::infinity();
    // Ground above the target's lower edge can't catch it. With the edge at 4.5 and tops at 6, 3
    // and 1, it lands on 3. The small tolerance still accepts ground level with the edge when
    // rounding puts it slightly higher.
    for (float g : tops)
      if (g <= span.low + 1e-3f) landing = std::max(landing, g);
    if (std::isfinite(landing)) span.low = landing;
  }
  return span;
}

// A target is in reach when, from some ground at or before it (within the shot's
// carry), the bullet's band overlaps the heights the target passes through.
void CheckShootable(const Map& map, const ClassCatalog& known, std::vector<Problem>& out) {
  if (!known.shot.present) return;
  const TileLayer* ground = map.FindTileLayer(known.shot.groundLayer);
  if (!ground) return;  // reported with the missing layers
  std::vector<float> tops;
  for (const ObjectLayer& layer : map.objectLayers) {
    for (const Object& o : layer.objects) {
      // Objects of unknown class are passed over quietly, since CheckMap has already reported
      // them.
      const ClassSpec* spec = known.Find(o.className);
      if (!spec || !spec->shootable) continue;
      const ShotSpan span = SpanOf(map, *ground, o, *spec);
      const float low = span.low, high = span.high;
      const Vec2 at = Center(o);
      bool met = false;
      const int last = static_cast<int>(std::floor(at.x));
      // Starts in the target's own column and walks left, stopping at the first column that offers
      // a shot. The reach is cut to whole columns: a target at x 12.5 with a reach of 6.5 tries
      // columns 12 down to 6.
      for (int col = last; col >= last - static_cast<int>(known.shot.reach) && !met; --col) {
        SurfacesIn(map, *ground, col, tops);
        // The comparisons are strict, so a band that only touches the span is no hit. Ground at 3
        // with a band of 0.5 to 0.9 covers 3.5 to 3.9 and meets a span of 3.8 to 4.6, but not one
        // that starts at 3.9.
        for (float g : tops) met |= g + known.shot.bandLow < high && g + known.shot.bandHigh > low;
      }
      if (!met) {
        char what[200];
        // snprintf cuts the text at the buffer's size instead of running past it. The class name,
        // whose length is not bounded, is joined on outside the buffer.
        std::snprintf(what, sizeof what,
                      " spans y %.2f to %.2f: no straight shot from the ground before it meets it (a bullet "
                      "flies %.2f to %.2f above the ground)",
                      static_cast<double>(low), static_cast<double>(high), static_cast<double>(known.shot.bandLow),
                      static_cast<double>(known.shot.bandHigh));
        out.push_back({map.file, o.id, "class " + Quote(o.className) + what});
      }
    }
  }
}

}  // namespace

// Also used while the catalog is still being filled, to catch a class listed twice. The pointer is
// valid only until `classes` changes.
const ClassSpec* ClassCatalog::Find(std::string_view className) const {
  for (const ClassSpec& c : classes) {
    if (c.name == className) return &c;
  }
  return nullptr;
}

// Sections are optional and keep their defaults when absent, but one that is present must be well
// formed. Nothing partial is returned: the first fault throws Error.
ClassCatalog LoadClassCatalog(const fs::path& file) {
  // Messages carry this normalized form with forward slashes, so they read the same on every
  // platform.
  const std::string name = file.lexically_normal().generic_string();
  JsonTextError error;
  std::optional<json> doc = ReadJsonFile(file.string(), error);
  if (!doc) {
    if (error.line) error.reason = "not valid JSON: " + error.reason;
    throw Error(name, 0, error.Describe(name));
  }
  const json& j = *doc;
  CatalogReader r(name);
  if (!j.is_object()) r.Fail("top level", "expected a JSON object");
  ClassCatalog cat;
  if (auto m = j.find("map"); m != j.end()) {
    if (!m->is_object()) r.Fail("map", "expected a JSON object");
    cat.mapProperties = r.Properties(*m, "map");
  }
  if (auto sj = j.find("shot"); sj != j.end()) {
    if (!sj->is_object()) r.Fail("shot", "expected a JSON object");
    // The section's mere presence switches on the shooting check; CheckShootable returns at once
    // without it.
    cat.shot.present = true;
    cat.shot.groundLayer = r.String(*sj, "groundLayer", "shot", true);
    Vec2 band = r.Range(*sj, "band", "shot");
    cat.shot.bandLow = band.x;
    cat.shot.bandHigh = band.y;
    auto reach = sj->find("reach");
    // is_number comes before get, which would throw the JSON library's own exception on another
    // type. The upper limit also keeps the column walk in CheckShootable short and its cast to int
    // in range.
    if (reach == sj->end() || !reach->is_number() || reach->get<float>() < 0 || reach->get<float>() > 1000)
      r.Fail("shot", "field 'reach': expected a distance");
    cat.shot.reach = reach->get<float>();
  }
  for (const char* key : {"tileLayers", "objectLayers"}) {
    for (const json& l : r.Array(j, key, "top level")) {
      if (!l.is_string()) r.Fail(key, "expected layer names");
      (std::string_view(key) == "tileLayers" ? cat.tileLayers : cat.objectLayers).push_back(l.get<std::string>());
    }
  }
  for (const json& cj : r.Array(j, "classes", "top level")) {
    if (!cj.is_object()) r.Fail("classes", "expected objects");
    ClassSpec c;
    c.name = r.String(cj, "name", "classes", true);
    const std::string where = "class " + Quote(c.name);
    if (c.name.empty()) r.Fail(where, "field 'name': empty");
    // Works because `c` joins the catalog only at the end of the loop, so Find sees just the
    // classes before it.
    if (cat.Find(c.name)) r.Fail(where, "listed twice");
    c.meaning = r.String(cj, "meaning", where, false);
    for (auto [key, field] : {std::pair{"min", &c.minCount}, std::pair{"max", &c.maxCount}}) {
      if (auto v = cj.find(key); v != cj.end()) {
        // The range is tested on the 64-bit value, before the cast to int could cut it. An absent
        // key leaves the field's default; CheckMap reads a negative maximum as no limit.
        if (!v->is_number_integer() || v->get<std::int64_t>() < 0 || v->get<std::int64_t>() > 1000000) {
          r.Fail(where, "field " + Quote(key) + ": expected a count");
        }
        *field = static_cast<int>(v->get<std::int64_t>());
      }
    }
    for (const json& sj : r.Array(cj, "shapes", where)) {
      // An entry that is not a string matches no name and so ends in the same message as an
      // unknown one. dump() can print it whatever its type.
      auto named = std::find_if(std::begin(kShapeNames), std::end(kShapeNames),
                                [&](const auto& n) { return sj.is_string() && sj.get<std::string>() == n.second; });
      if (named == std::end(kShapeNames)) r.Fail(where, "field 'shapes': unknown shape " + sj.dump());
      c.shapes.push_back(named->first);
    }
    if (cj.contains("shotExtent")) {
      // Only this field makes a class a target. Without it, shotKinds and shotMotion are still
      // read and validated, but CheckShootable skips the class.
      c.shootable = true;
      c.shotExtent = r.Range(cj, "shotExtent", where);
    }
    if (auto kinds = cj.find("shotKinds"); kinds != cj.end()) {
      const std::string kw = where + ": shotKinds";
      if (!kinds->is_object()) r.Fail(where, "field 'shotKinds': expected {property, kinds}");
      c.shotKindProperty = r.String(*kinds, "property", kw, true);
      auto of = kinds->find("kinds");
      if (of == kinds->end() || !of->is_object()) r.Fail(kw, "field 'kinds': expected {kind: {extent, motion, range}}");
      for (auto it = of->begin(); it != of->end(); ++it) {
        const std::string w = kw + ": " + Quote(it.key());
        if (!it->is_object()) r.Fail(w, "expected {extent, motion, range}");
        // A kind must give its extent, which replaces the class's outright. A range left out stays
        // unset rather than 0, so that SpanOf can fall back on the one in shotMotion.
        ClassSpec::ShotKind k;
        k.extent = r.Range(*it, "extent", w);
        k.motion = r.String(*it, "motion", w, false);
        if (auto rg = it->find("range"); rg != it->end()) {
          if (!rg->is_number() || rg->get<float>() < 0 || rg->get<float>() > 1000) r.Fail(w, "field 'range': expected a distance");
          k.range = rg->get<float>();
        }
        c.shotKinds.emplace_back(it.key(), k);
      }
    }
    if (auto motion = cj.find("shotMotion"); motion != cj.end()) {
      const std::string mw = where + ": shotMotion";
      if (!motion->is_object()) r.Fail(where, "field 'shotMotion': expected {property, rangeProperty, range, rise, fall}");
      ClassSpec::ShotMotion& m = c.shotMotion;
      m.property = r.String(*motion, "property", mw, true);
      m.rangeProperty = r.String(*motion, "rangeProperty", mw, false);
      if (auto rg = motion->find("range"); rg != motion->end()) {
        if (!rg->is_number() || rg->get<float>() < 0 || rg->get<float>() > 1000) r.Fail(mw, "field 'range': expected a distance");
        m.range = rg->get<float>();
      }
      // These lists hold the motion names that widen a target's span upwards or downwards. A name
      // in neither leaves the span as it is, and one in both widens it both ways.
      for (auto [key, list] : {std::pair{"rise", &m.rise}, std::pair{"fall", &m.fall}}) {
        for (const json& v : r.Array(*motion, key, mw)) {
          if (!v.is_string()) r.Fail(mw, "field " + Quote(key) + ": expected strings");
          list->push_back(v.get<std::string>());
        }
      }
    }
    c.properties = r.Properties(cj, where);
    cat.classes.push_back(std::move(c));
  }
  return cat;
}

// Id 0 leaves the object part out: "a.tmj: object 12: no class" against "a.tmj: no tile layer
// 'ground'".
std::string Describe(const Problem& problem) {
  return problem.file + ": " + (problem.objectId ? "object " + std::to_string(problem.objectId) + ": " : "") +
         problem.message;
}

std::vector<Problem> CheckMap(const Map& map, const ClassCatalog& known) {
  std::vector<Problem> out;
  const std::string& file = map.file;
  for (const std::string& name : known.tileLayers) {
    if (!map.FindTileLayer(name)) out.push_back({file, 0, "no tile layer " + Quote(name)});
  }
  for (const std::string& name : known.objectLayers) {
    if (!map.FindObjectLayer(name)) out.push_back({file, 0, "no object layer " + Quote(name)});
  }

  // All ids are gathered before any property is checked, because an object property may name an
  // object further on or in a later layer. When an id occurs twice, emplace keeps the first
  // object's class, and references are judged by that one.
  std::map<int, std::string> ids;
  for (const ObjectLayer& layer : map.objectLayers) {
    for (const Object& o : layer.objects) {
      if (!ids.emplace(o.id, o.className).second) out.push_back({file, o.id, "object id used twice"});
    }
  }
  CheckProperties(map.properties, known.mapProperties, "the map", ids, file, 0, out);

  std::map<std::string, int> counts;
  for (const ObjectLayer& layer : map.objectLayers) {
    for (const Object& o : layer.objects) {
      if (o.className.empty()) {
        out.push_back({file, o.id, "no class (set the object's class to the prefab it places)"});
        continue;
      }
      const ClassSpec* spec = known.Find(o.className);
      if (!spec) {
        out.push_back({file, o.id, "unknown class " + Quote(o.className)});
        continue;
      }
      // Objects with no class or an unknown one have left the loop by now and count towards
      // nothing. One with a wrong shape or bad properties still counts.
      ++counts[o.className];
      // An empty list allows every shape.
      if (!spec->shapes.empty() && std::find(spec->shapes.begin(), spec->shapes.end(), o.shape) == spec->shapes.end()) {
        std::string allowed;
        for (Shape sh : spec->shapes) allowed += std::string(allowed.empty() ? "" : " or ") + ShapeName(sh);
        out.push_back({file, o.id, "class " + Quote(o.className) + " is drawn as a " + ShapeName(o.shape) +
                                       ", should be a " + allowed});
      }
      CheckProperties(o.properties, spec->properties, "class " + Quote(o.className), ids, file, o.id, out);
    }
  }
  for (const ClassSpec& c : known.classes) {
    // Indexing gives 0 for a class the map never uses, so a missing mandatory class is caught too.
    const int n = counts[c.name];
    if (n < c.minCount || (c.maxCount >= 0 && n > c.maxCount)) {
      // The wording follows the limits: 1 and 1 give "1", 2 with no maximum gives "at least 2", 1
      // and 3 give "1 to 3".
      std::string want = c.minCount == c.maxCount ? std::to_string(c.minCount)
                         : c.maxCount < 0         ? "at least " + std::to_string(c.minCount)
                                                  : std::to_string(c.minCount) + " to " + std::to_string(c.maxCount);
      out.push_back({file, 0, std::to_string(n) + " objects of class " + Quote(c.name) + ", a level needs " + want});
    }
  }
  CheckShootable(map, known, out);
  return out;
}

// A map that fails to load yields exactly one problem, since loading stops at the first Error.
// Other exception types pass through to the caller.
std::vector<Problem> CheckLevel(const fs::path& path, const ClassCatalog& known) {
  try {
    return CheckMap(LoadMap(path), known);
  } catch (const Error& e) {
    // what() opens with the file (and object), which the problem holds apart.
    std::string message = e.what();
    // The file comes first in the message, so its prefix has to go before the object's can be
    // found at the start. "a.tmj: object 7: field 'x': missing" becomes "field 'x': missing", and
    // Describe can add both parts back without doubling them. A prefix that is not there is left
    // alone.
    for (std::string prefix : {e.File() + ": ", "object " + std::to_string(e.ObjectId()) + ": "}) {
      if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    }
    return {Problem{e.File(), e.ObjectId(), message}};
  }
}

}  // namespace engine::tiled
