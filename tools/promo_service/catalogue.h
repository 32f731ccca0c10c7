#pragma once
// The catalogue the promotion service answers from (assets/promo/catalogue.json):
// the publisher's games that show promotion and the apps they promote.
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace promo {

enum class Store { kAndroid, kApple };

struct Game {
  std::string android, ios;  // store ids, dots included
  std::string category;
  bool enabled = true;
};

struct App {
  std::string name;
  std::string android, ios;  // store ids, dots included
  std::string category;
  bool portrait = false;
  std::string art;  // file name of its baked GIF
  nlohmann::json look;
};

class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Ids on the wire carry "_DOT_" for every ".".
std::string ToWire(std::string id);
std::string FromWire(std::string id);

struct Catalogue {
  std::vector<Game> games;
  std::vector<App> apps;

  /// Reads and checks a catalogue; throws CatalogueError naming the field.
  static Catalogue Parse(const nlohmann::json& j);
  static Catalogue Load(const std::string& path);

  const Game* FindGame(const std::string& id) const;
  const App* FindApp(Store s, const std::string& id) const;
  static const std::string& IdOf(const App& a, Store s) { return s == Store::kAndroid ? a.android : a.ios; }
};

}  // namespace promo
