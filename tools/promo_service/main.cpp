// promo_service: the promotion web service the game's promotion frames talk to.
//   promo_service [--host 127.0.0.1] [--port 8787] [--catalogue FILE] [--art DIR] [--db FILE]
//                 [--public-url URL]
//   promo_service --ping [--host H] [--port P]   exit 0 when a promotion service answers there
#include "service.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
  CLI::App app{"Castle Dash promotion service"};
  promo::Options o;
  std::string catalogue = CD_ASSET_DIR "/promo/catalogue.json";
  o.artDir = CD_PROMO_ART_DIR;
  o.dbPath = "promo_service.db";
  bool ping = false;
  app.add_option("--host", o.host, "address to listen on (loopback unless told)");
  app.add_option("--port", o.port, "port to listen on")->check(CLI::Range(0, 65535));
  app.add_option("--catalogue", catalogue, "the promoted apps")->check(CLI::ExistingFile);
  app.add_option("--art", o.artDir, "folder of the baked artwork")->check(CLI::ExistingDirectory);
  app.add_option("--db", o.dbPath, "SQLite file for registrations and counts");
  app.add_option("--public-url", o.publicUrl, "how the game reaches this service (artwork URLs)");
  app.add_flag("--ping", ping, "only check whether a promotion service answers at --host:--port");
  CLI11_PARSE(app, argc, argv);

  if (ping) {
    httplib::Client c(o.host, o.port);
    c.set_connection_timeout(1, 0);
    c.set_read_timeout(2, 0);
    auto r = c.Get("/");
    bool ours = r && r->status == 200 && r->body.find("Promotion service") != std::string::npos;
    return ours ? 0 : 1;
  }

  // SIGINT and SIGTERM end the service cleanly (waited for on a thread of their own).
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    promo::Service service(promo::Catalogue::Load(catalogue), o);
    if (!service.Bind()) {
      std::cerr << "promo_service: cannot listen on " << o.host << ":" << o.port << "\n";
      return 1;
    }
    std::thread waiter([&] {
      int sig = 0;
      sigwait(&stopSignals, &sig);
      service.Stop();
    });
    std::cout << "promo_service: listening on " << service.BaseUrl() << std::endl;
    service.Run();
    pthread_kill(waiter.native_handle(), SIGTERM);  // ends the waiter when the server stopped by itself
    waiter.join();
  } catch (const std::exception& e) {
    std::cerr << "promo_service: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
