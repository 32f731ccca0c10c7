// The page's entry point and its ties to the browser: the settings store lives in IndexedDB
// (IDBFS at /data, written back after every change and when the page is hidden), frames come
// from requestAnimationFrame, and hiding the page pauses like losing focus does.
#include "app/options.h"
#include "app/run.h"
#include "engine/platform/application.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_cli.h"
#include "engine/store/store.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

extern "C" void cd_keep_sdl_helpers();

namespace {

// IndexedDB holds everything under /data; the store goes where the desktop puts it under
// $XDG_DATA_HOME unless the page's arguments say otherwise.
constexpr const char* kPersistentRoot = "/data";
std::string gDataDir = "/data/castledash";

// Mounts the persistent store and reads back what the last visit wrote.
EM_ASYNC_JS(void, cd_mount_data, (const char* dir), {
  const path = UTF8ToString(dir);
  try { FS.mkdir(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  await new Promise((resolve) => FS.syncfs(true, (err) => {
    if (err) console.error('castledash: cannot read saved data: ' + err);
    resolve();
  }));
});

// Writes /data back to IndexedDB; a request while one runs is folded into one more run after it.
EM_JS(void, cd_persist, (), {
  if (Module.cdSyncing) { Module.cdSyncAgain = true; return; }
  Module.cdSyncing = true;
  const run = () => FS.syncfs(false, (err) => {
    if (err) console.error('castledash: cannot save data: ' + err);
    if (Module.cdSyncAgain) { Module.cdSyncAgain = false; run(); return; }
    Module.cdSyncing = false;
    (Module.cdSyncWaiters || []).splice(0).forEach((f) => f());
  });
  run();
});

// Waits until every write-back asked for so far is done (the end of a run).
EM_ASYNC_JS(void, cd_persist_wait, (), {
  if (!Module.cdSyncing) return;
  await new Promise((resolve) => { (Module.cdSyncWaiters = Module.cdSyncWaiters || []).push(resolve); });
});

EM_ASYNC_JS(void, cd_await_frame, (), {
  await new Promise((resolve) => requestAnimationFrame(() => resolve()));
});

EM_JS(void, cd_install_page_hooks, (), {
  const hidden = () => { if (document.visibilityState === 'hidden') _cd_web_hidden(); };
  document.addEventListener('visibilitychange', hidden);
  window.addEventListener('pagehide', () => _cd_web_hidden());
});

EM_JS(void, cd_exit_to_page, (int status), {
  if (Module.onGameExit) Module.onGameExit(status);
});

// Size and time of the store's files: a change means a committed write to save.
std::string StoreSignature() {
  std::string sig;
  std::error_code ec;
  for (const char* suffix : {"", "-wal"}) {
    const std::filesystem::path p = gDataDir + "/" + engine::Store::kFileName + suffix;
    const auto size = std::filesystem::file_size(p, ec);
    if (ec) continue;
    const auto time = std::filesystem::last_write_time(p, ec);
    sig += std::to_string(size) + ":" + std::to_string(static_cast<long long>(time.time_since_epoch().count())) + ";";
  }
  return sig;
}

std::string gSavedSignature;

void PersistIfChanged() {
  std::string sig = StoreSignature();
  if (sig == gSavedSignature) return;
  gSavedSignature = std::move(sig);
  cd_persist();
}

}  // namespace

namespace web {
void AwaitAnimationFrame() {
  PersistIfChanged();
  cd_await_frame();
}
}  // namespace web

// The page is going away or out of sight: pause, commit and save now, as a phone app would
// on going to the background. No frame may follow.
extern "C" EMSCRIPTEN_KEEPALIVE void cd_web_hidden() {
  engine::Application::NotifyFocus(false);
  engine::Prefs::Flush();
  gSavedSignature = StoreSignature();
  cd_persist();
}

int main(int argc, char** argv) {
  cd_keep_sdl_helpers();
  setenv("CASTLEDASH_ASSETS", "/assets", 0);
  setenv("CASTLEDASH_GEN", "/gen", 0);
  setenv("CASTLEDASH_FONTS", "/fonts", 0);
  setenv("XDG_DATA_HOME", kPersistentRoot, 1);
  cd_mount_data(kPersistentRoot);
  cd_install_page_hooks();
  int status = 0;
  try {
    auto opt = app::ParseOptions(argc, argv);
    if (opt) gDataDir = opt->dataDir;
    gSavedSignature = StoreSignature();
    if (!opt) status = 0;
    else if (opt->prefs) status = engine::RunPrefsCommand(opt->prefsArgs, opt->dataDir, std::cout, std::cerr);
    else status = app::Run(*opt);
  } catch (const app::InputError& e) {
    std::cerr << "castledash: " << e.what() << "\n";
    status = 2;
  } catch (const std::exception& e) {
    std::cerr << "castledash: " << e.what() << "\n";
    status = 1;
  }
  std::cout.flush();
  PersistIfChanged();
  cd_persist_wait();
  cd_exit_to_page(status);
  return status;
}
