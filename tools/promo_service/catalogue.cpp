/*
 * Turns the catalogue JSON into Game and App records and finds them again by store id. Load reads
 * the file and passes the JSON to Parse, which throws CatalogueError at the first bad field; Load
 * then puts the path in front of the message. Text does the type and shape checks for string
 * fields. Ids are kept with their dots, so an id from the wire has to go through FromWire before a
 * lookup.
 */
#include "catalogue.h"

#include <fstream>
#include <regex>

namespace promo {
namespace {

// The search goes on behind the inserted text, so a replacement is not scanned again. An empty
// from would match forever; both callers pass fixed, non-empty ones.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

std::string Text(const nlohmann::json& o, const char* key, const std::string& where, const std::regex& shape) {
  if (!o.contains(key) || !o[key].is_string()) throw CatalogueError(where + "." + key + ": expected a string");
  std::string v = o[key].get<std::string>();
  if (!std::regex_match(v, shape)) throw CatalogueError(where + "." + key + ": '" + v + "' is not a valid value");
  return v;
}

const std::regex kStoreId("[A-Za-z0-9][A-Za-z0-9._]{0,99}");
const std::regex kCategory("[A-Za-z0-9_-]{1,32}");
// The limit counts bytes, not letters: an accented letter in UTF-8 uses two of the 60.
const std::regex kName("[^\\x00-\\x1f]{1,60}");

}  // namespace

std::string ToWire(std::string id) { return Replace(std::move(id), ".", "_DOT_"); }
std::string FromWire(std::string id) { return Replace(std::move(id), "_DOT_", "."); }

Catalogue Catalogue::Parse(const nlohmann::json& j) {
  Catalogue c;
  if (!j.is_object()) throw CatalogueError("the catalogue must be an object");
  for (const char* list : {"games", "apps"})
    if (!j.contains(list) || !j[list].is_array()) throw CatalogueError(std::string(list) + ": expected an array");
  int n = 0;
  for (const auto& g : j["games"]) {
    std::string where = "games[" + std::to_string(n++) + "]";
    if (!g.is_object()) throw CatalogueError(where + ": expected an object");
    Game game;
    game.android = Text(g, "id", where, kStoreId);
    // A game without an ios id is known by its Android id in both stores.
    game.ios = g.contains("ios") ? Text(g, "ios", where, kStoreId) : game.android;
    game.category = Text(g, "category", where, kCategory);
    if (g.contains("enabled")) {
      if (!g["enabled"].is_boolean()) throw CatalogueError(where + ".enabled: expected true or false");
      game.enabled = g["enabled"].get<bool>();
    }
    c.games.push_back(std::move(game));
  }
  n = 0;
  static const std::regex kOrientation("Portrait|Landscape"), kArt("[a-z0-9]{1,40}");
  for (const auto& a : j["apps"]) {
    std::string where = "apps[" + std::to_string(n++) + "]";
    if (!a.is_object()) throw CatalogueError(where + ": expected an object");
    App app;
    app.name = Text(a, "name", where, kName);
    app.android = Text(a, "android", where, kStoreId);
    app.ios = Text(a, "ios", where, kStoreId);
    app.category = Text(a, "category", where, kCategory);
    app.portrait = Text(a, "orientation", where, kOrientation) == "Portrait";
    // The empty object stands in only when art is absent; an explicit null or a string reaches the
    // check below and is refused.
    app.look = a.value("art", nlohmann::json::object());
    if (!app.look.is_object()) throw CatalogueError(where + ".art: expected an object");
    // The artwork's file is named after the Android package's last part.
    std::string base = app.android.substr(app.android.rfind('.') + 1);
    // Lower case comes first because kArt takes no capitals: com.example.HopRun gives hoprun.gif.
    // Without a dot, rfind's npos + 1 wraps to 0 and the whole id is used.
    for (char& ch : base) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (!std::regex_match(base, kArt)) throw CatalogueError(where + ".android: its last part must be letters and digits");
    app.art = base + ".gif";
    c.apps.push_back(std::move(app));
  }
  return c;
}

Catalogue Catalogue::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw CatalogueError(path + ": cannot read");
  try {
    return Parse(nlohmann::json::parse(in));
  } catch (const nlohmann::json::exception& e) {
    throw CatalogueError(path + ": " + e.what());
  } catch (const CatalogueError& e) {
    throw CatalogueError(path + ": " + e.what());
  }
}

// The pointer refers into games and lasts only while that vector is unchanged.
const Game* Catalogue::FindGame(const std::string& id) const {
  for (const Game& g : games)
    if (g.android == id || g.ios == id) return &g;  // a game may register with either id
  return nullptr;
}

const App* Catalogue::FindApp(Store s, const std::string& id) const {
  for (const App& a : apps)
    if (IdOf(a, s) == id) return &a;
  return nullptr;
}

}  // namespace promo
