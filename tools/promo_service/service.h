#pragma once
// The promotion web service: the game's promotion requests under /prod/ (App
// Store ids) and /prod_Android/ (Android packages), answered from the
// catalogue; registrations and impression, click and conversion counts kept
// in SQLite; the artwork under /art/; a plain status page at /.
#include "catalogue.h"

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>

struct sqlite3;

namespace promo {

struct Options {
  std::string host = "127.0.0.1";
  int port = 8787;  ///< 0: any free port
  std::string artDir;
  std::string dbPath;
  /// How the game reaches the service (artwork URLs); empty: http://host:port.
  std::string publicUrl;
};

class Service {
 public:
  /// Opens (or creates) the database; throws std::runtime_error when it cannot.
  Service(Catalogue catalogue, Options options);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  /// Binds the socket; false when the address is taken. Then Run serves until Stop.
  bool Bind();
  void Run();
  void Stop();
  int port() const { return port_; }
  std::string BaseUrl() const;

  /// A count kept for (kind, game, promoted app); kind is impression, click or conversion.
  long Count(const std::string& kind, const std::string& game, const std::string& app);

 private:
  void Routes();
  void Exec(const char* sql);

  Catalogue catalogue_;
  Options options_;
  httplib::Server http_;
  sqlite3* db_ = nullptr;
  std::mutex dbMutex_;
  int port_ = 0;
};

}  // namespace promo
