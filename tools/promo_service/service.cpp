/*
 * Answers the game's promotion requests over HTTP from the catalogue in memory and a SQLite file
 * of registrations, counts and conversions. The constructor opens the database, makes the tables
 * and registers the handlers; the caller then needs Bind, and Run only after Bind succeeded. The
 * game's routes check their parameters first, then look ids up in the catalogue and use the
 * database under dbMutex_, which guards the one connection the server's threads share. Ids are
 * stored in wire form and turned back with FromWire for lookups and display.
 */
#include "service.h"

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace promo {
namespace {

// No dot is allowed, since ids travel with _DOT_ in its place.
const std::regex kWireId("[A-Za-z0-9_]{1,200}");
const std::regex kDeviceId("[A-Za-z0-9]{1,128}");
const std::regex kCategory("[A-Za-z0-9_-]{1,32}");
// Has to accept what Catalogue::Parse puts in art: up to 40 lower-case letters or digits, then
// ".gif".
const std::regex kArtFile("[a-z0-9]{1,40}\\.gif");

// Makes a JSON string, quotes included, so Portrait is sent as "Portrait" with its quotation
// marks.
std::string Quoted(const std::string& s) { return nlohmann::json(s).dump(); }

// Works on one input character at a time, so the & of an entity it has just written is not escaped
// again.
std::string Html(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A prepared statement with bound text values; only ever bound, never spliced.
class Statement {
 public:
  // Binds the values in order to the ? marks, as text. SQLite numbers parameters from 1, while the
  // result columns read by Text and Int start at 0.
  Statement(sqlite3* db, const char* sql, std::initializer_list<std::string> values) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    int i = 1;
    // SQLITE_TRANSIENT makes SQLite take its own copy. The strings in the list are gone once the
    // constructing statement ends, but a named Statement is stepped after that.
    for (const std::string& v : values) sqlite3_bind_text(st_, i++, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  /// Steps once; true while a row is there.
  bool Row() {
    // An INSERT gives SQLITE_DONE on its first step, so writers call Row once and ignore the
    // false. Other codes, such as a lock that outlasts the busy timeout, become an exception.
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st_)));
    return false;
  }
  // Copies the text, as SQLite's pointer is good only until the next step. A NULL column reads as
  // an empty string.
  std::string Text(int col) {
    const unsigned char* t = sqlite3_column_text(st_, col);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
  long Int(int col) { return static_cast<long>(sqlite3_column_int64(st_, col)); }

 private:
  sqlite3_stmt* st_ = nullptr;
};

// These words are stored in the database's store columns; changing one would cut the service off
// from rows already written.
const char* StoreName(Store s) { return s == Store::kAndroid ? "android" : "apple"; }

}  // namespace

Service::Service(Catalogue catalogue, Options options) : catalogue_(std::move(catalogue)), options_(std::move(options)) {
  if (sqlite3_open_v2(options_.dbPath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message is copied first,
    // because closing frees the handle it belongs to.
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error(options_.dbPath + ": " + why);
  }
  // Waits up to two seconds for a lock held by another connection before a statement fails.
  sqlite3_busy_timeout(db_, 2000);
  Exec("PRAGMA journal_mode=WAL");
  // The primary keys of these tables decide what counts as the same entry; INSERT OR IGNORE and
  // the counting upsert in Routes depend on them.
  Exec("CREATE TABLE IF NOT EXISTS games(store TEXT, game TEXT, PRIMARY KEY(store, game))");
  Exec("CREATE TABLE IF NOT EXISTS devices(store TEXT, game TEXT, device TEXT, PRIMARY KEY(store, game, device))");
  Exec("CREATE TABLE IF NOT EXISTS counts(store TEXT, kind TEXT, game TEXT, app TEXT, n INTEGER,"
       " PRIMARY KEY(store, kind, game, app))");
  Exec("CREATE TABLE IF NOT EXISTS conversions(store TEXT, device TEXT, app TEXT, PRIMARY KEY(store, device, app))");
  Routes();
}

// The server is stopped before the connection its handlers use is closed.
Service::~Service() {
  Stop();
  sqlite3_close(db_);
}

void Service::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    // SQLite allocated the message, so it is copied and then released with sqlite3_free before the
    // throw.
    std::string why = err ? err : "failed";
    sqlite3_free(err);
    throw std::runtime_error(options_.dbPath + ": " + why);
  }
}

// Port 0 lets the system pick a free port. The port really in use goes to port_, or a negative
// number on failure, and BaseUrl reads it from there.
bool Service::Bind() {
  port_ = options_.port == 0 ? http_.bind_to_any_port(options_.host) : (http_.bind_to_port(options_.host, options_.port) ? options_.port : -1);
  return port_ > 0;
}

// Blocks until the server stops, so Stop has to come from another thread, as main's signal waiter
// does.
void Service::Run() { http_.listen_after_bind(); }
void Service::Stop() {
  // Makes a second call harmless: the destructor calls Stop again after the server has already
  // ended.
  if (http_.is_running()) http_.stop();
}

std::string Service::BaseUrl() const {
  // A public URL is used as given. It should have no slash at its end, since the image route adds
  // "/art/" to it.
  return options_.publicUrl.empty() ? "http://" + options_.host + ":" + std::to_string(port_) : options_.publicUrl;
}

// Adds up both stores. The ids must be in wire form, as stored. SUM over no rows is NULL, which
// COALESCE turns into 0.
long Service::Count(const std::string& kind, const std::string& game, const std::string& app) {
  std::lock_guard lock(dbMutex_);
  Statement s(db_, "SELECT COALESCE(SUM(n), 0) FROM counts WHERE kind = ? AND game = ? AND app = ?", {kind, game, app});
  return s.Row() ? s.Int(0) : 0;
}

void Service::Routes() {
  using httplib::Request;
  using httplib::Response;
  http_.set_payload_max_length(16 * 1024);
  http_.set_read_timeout(5, 0);
  http_.set_write_timeout(5, 0);
  http_.set_keep_alive_max_count(100);
  // An exception from a handler, such as one thrown by Statement, ends here as a plain 500; its
  // message isn't sent to the client.
  http_.set_exception_handler([](const Request&, Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content("internal error", "text/plain");
  });

  // Every value the game sends is checked against the shape it must have.
  auto param = [](const Request& req, Response& res, const char* key, const std::regex& shape, std::string& out) {
    // On false the 400 reply is already filled in, and the handler must simply return. out may
    // hold the refused value by then.
    if (req.has_param(key)) {
      out = req.get_param_value(key);
      if (std::regex_match(out, shape)) return true;
    }
    res.status = 400;
    res.set_content(std::string("bad request: ") + key, "text/plain");
    return false;
  };
  auto text = [](Response& res, const std::string& body, int status = 200) {
    res.status = status;
    res.set_content(body, "text/plain");
  };

  using Handler = std::function<void(const Request&, Response&, Store)>;
  // Registers a handler under both stores' paths and tells it which store was asked. The handlers
  // run long after Routes has returned, so they hold copies of param and text; capturing those by
  // reference would leave them dangling.
  auto route = [this](const std::string& name, Handler h) {
    for (Store s : {Store::kApple, Store::kAndroid}) {
      std::string prefix = s == Store::kAndroid ? "/prod_Android/" : "/prod/";
      http_.Get(prefix + name, [h, s](const Request& req, Response& res) { h(req, res, s); });
    }
  };

  route("registernewappid", [=, this](const Request& req, Response& res, Store s) {
    std::string id;
    if (!param(req, res, "AppID", kWireId, id)) return;
    // An unknown game gets "0" with status 200 here, while most other routes answer 404.
    if (!catalogue_.FindGame(FromWire(id))) return text(res, "0");
    std::lock_guard lock(dbMutex_);
    // Registering twice changes nothing and still answers "1". The temporary Statement is
    // finalized at the end of this line.
    Statement(db_, "INSERT OR IGNORE INTO games VALUES (?, ?)", {StoreName(s), id}).Row();
    text(res, "1");
  });
  route("registerappiddeviceid", [=, this](const Request& req, Response& res, Store s) {
    std::string id, device;
    if (!param(req, res, "AppID", kWireId, id) || !param(req, res, "DeviceID", kDeviceId, device)) return;
    if (!catalogue_.FindGame(FromWire(id))) return text(res, "unknown game", 404);
    std::lock_guard lock(dbMutex_);
    Statement(db_, "INSERT OR IGNORE INTO devices VALUES (?, ?, ?)", {StoreName(s), id, device}).Row();
    text(res, "1");
  });
  route("getisadenabledfromappid", [=, this](const Request& req, Response& res, Store s) {
    std::string id;
    if (!param(req, res, "AppID", kWireId, id)) return;
    const Game* g = catalogue_.FindGame(FromWire(id));
    std::lock_guard lock(dbMutex_);
    // Looks for the id exactly as sent and for this store only. A game registered by its iOS id
    // isn't found here under a different Android id, though FindGame accepts both.
    bool registered = Statement(db_, "SELECT 1 FROM games WHERE store = ? AND game = ?", {StoreName(s), id}).Row();
    // Needs all three: in the catalogue, enabled there, and registered. Otherwise the answer is
    // "0", for an unknown game too.
    text(res, g && g->enabled && registered ? "1" : "0");
  });
  route("getcategoryidfromourappid", [=, this](const Request& req, Response& res, Store) {
    std::string id;
    if (!param(req, res, "AppID", kWireId, id)) return;
    const Game* g = catalogue_.FindGame(FromWire(id));
    if (!g) return text(res, "unknown game", 404);
    text(res, Quoted(g->category));
  });
  // Lists the apps of one category in catalogue order, in wire form, for example
  // ["com_DOT_example_DOT_hop"]. If none is left the answer is an empty array, not an error.
  route("getallappidsfromdeviceid", [=, this](const Request& req, Response& res, Store s) {
    std::string device, category;
    if (!param(req, res, "DeviceID", kDeviceId, device) || !param(req, res, "CategoryID", kCategory, category)) return;
    nlohmann::json ids = nlohmann::json::array();
    std::lock_guard lock(dbMutex_);
    for (const App& a : catalogue_.apps) {
      if (a.category != category) continue;
      std::string wire = ToWire(Catalogue::IdOf(a, s));
      // An app this device already went to the store for is not promoted to it again.
      if (Statement(db_, "SELECT 1 FROM conversions WHERE store = ? AND device = ? AND app = ?",
                    {StoreName(s), device, wire}).Row())
        continue;
      ids.push_back(wire);
    }
    text(res, ids.dump(), 200);
    res.set_header("Content-Type", "application/json");
  });
  route("getimagefromappid", [=, this](const Request& req, Response& res, Store s) {
    std::string id;
    if (!param(req, res, "PromoAppID", kWireId, id)) return;
    const App* a = catalogue_.FindApp(s, FromWire(id));
    if (!a) return text(res, "unknown app", 404);
    // The name comes from the catalogue; whether the picture exists shows only when the /art/
    // route is asked for it.
    text(res, Quoted(BaseUrl() + "/art/" + a->art));
  });
  route("getorientationfromappid", [=, this](const Request& req, Response& res, Store s) {
    std::string id;
    if (!param(req, res, "PromoAppID", kWireId, id)) return;
    const App* a = catalogue_.FindApp(s, FromWire(id));
    if (!a) return text(res, "unknown app", 404);
    text(res, Quoted(a->portrait ? "Portrait" : "Landscape"));
  });
  // The three counting routes share one handler and differ only in kind, which is captured as a
  // string of its own for each route.
  for (const char* kind : {"impression", "click", "conversion"}) {
    std::string name = std::string(kind) == "impression" ? "appidimpressioncount"
                       : std::string(kind) == "click"    ? "appidclickcount"
                                                         : "appiddeviceidconversioncount";
    route(name, [=, this, kind = std::string(kind)](const Request& req, Response& res, Store s) {
      std::string id, app, device;
      if (!param(req, res, "AppID", kWireId, id) || !param(req, res, "PromoAppID", kWireId, app) ||
          !param(req, res, "DeviceID", kDeviceId, device))
        return;
      if (!catalogue_.FindApp(s, FromWire(app))) return text(res, "unknown app", 404);
      std::lock_guard lock(dbMutex_);
      // The first event inserts a row with n = 1; later ones hit the primary key and add 1.
      // Repeats from the same device count again.
      Statement(db_,
                "INSERT INTO counts VALUES (?, ?, ?, ?, 1) ON CONFLICT(store, kind, game, app) DO UPDATE SET n = n + 1",
                {StoreName(s), kind, id, app})
          .Row();
      // Besides the count, a conversion is remembered once per store, device and app.
      // getallappidsfromdeviceid reads this table to leave the app out.
      if (kind == "conversion")
        Statement(db_, "INSERT OR IGNORE INTO conversions VALUES (?, ?, ?)", {StoreName(s), device, app}).Row();
      text(res, "1");
    });
  }

  http_.Get(R"(/art/([^/]+))", [this](const Request& req, Response& res) {
    const std::string file = req.matches[1];
    std::ifstream in(options_.artDir + "/" + file, std::ios::binary);
    // A name of the wrong shape and a missing file get the same 404.
    if (!std::regex_match(file, kArtFile) || !in) {
      res.status = 404;
      res.set_content("no such artwork", "text/plain");
      return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    res.set_content(bytes.str(), "image/gif");
  });

  // The page also serves as the sign of life: main's --ping looks for status 200 and the words
  // "Promotion service" in it, so that text must stay.
  http_.Get("/", [this](const Request&, Response& res) {
    std::ostringstream page;
    page << "<!doctype html><html><head><meta charset=\"utf-8\"><title>Promotion service</title>"
            "<style>body{font-family:sans-serif;margin:2em}td,th{padding:4px 12px;text-align:left}"
            "th{background:#eee}</style></head><body><h1>Promotion service</h1>";
    // Held until the page is done, so no request handled by this service changes the numbers
    // between the tables.
    std::lock_guard lock(dbMutex_);
    page << "<h2>Registered games</h2><table><tr><th>store</th><th>game</th><th>devices</th></tr>";
    // The subquery counts devices per store and game, so a registered game without devices still
    // gets a row, with 0.
    Statement games(db_,
                    "SELECT g.store, g.game, (SELECT COUNT(*) FROM devices d WHERE d.store = g.store AND d.game = g.game)"
                    " FROM games g ORDER BY g.store, g.game",
                    {});
    while (games.Row())
      page << "<tr><td>" << Html(games.Text(0)) << "</td><td>" << Html(FromWire(games.Text(1))) << "</td><td>"
           << games.Int(2) << "</td></tr>";
    page << "</table><h2>Promoted apps</h2><table><tr><th>app</th><th>category</th><th>orientation</th>"
            "<th>impressions</th><th>clicks</th><th>conversions</th></tr>";
    for (const App& a : catalogue_.apps) {
      long n[3] = {0, 0, 0};
      const char* kinds[3] = {"impression", "click", "conversion"};
      for (int k = 0; k < 3; ++k) {
        // Counts from both stores are added up for the app. When its two ids are the same, IN
        // still matches a row only once, so nothing is doubled.
        Statement c(db_, "SELECT COALESCE(SUM(n), 0) FROM counts WHERE kind = ? AND app IN (?, ?)",
                    {kinds[k], ToWire(a.android), ToWire(a.ios)});
        n[k] = c.Row() ? c.Int(0) : 0;
      }
      page << "<tr><td>" << Html(a.name) << "</td><td>" << Html(a.category) << "</td><td>"
           << (a.portrait ? "Portrait" : "Landscape") << "</td><td>" << n[0] << "</td><td>" << n[1] << "</td><td>"
           << n[2] << "</td></tr>";
    }
    page << "</table></body></html>\n";
    res.set_content(page.str(), "text/html; charset=utf-8");
  });
}

}  // namespace promo
