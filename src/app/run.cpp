#include "app/run.h"

#include "app/frame_pace.h"
#include "app/perf_stats.h"
#include "app/report.h"
#include "app/script.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/config.h"
#include "engine/platform/events.h"
#include "engine/platform/host.h"
#include "engine/platform/module.h"
#include "engine/platform/null_host.h"
#include "engine/platform/paths.h"
#include "engine/platform/random.h"
#include "engine/platform/report_hooks.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"
#include "engine/store/prefs.h"
#include "engine/store/store.h"
#include "engine/time/time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

namespace app {
namespace {

struct ScriptRunner {
  std::vector<ScriptCommand> commands;
  size_t next = 0;
  // Pointer releases that a click or tap owes the following frame.
  struct Owed { int id; engine::Vec2 at; };
  std::vector<Owed> owedUps;
  int nextPointerId = 1;
};

const char* CommandWord(ScriptCommand::Kind k) {
  return k == ScriptCommand::kPress ? "press" : k == ScriptCommand::kRelease ? "release" : "click";
}

// Where a scripted pointer command on an element goes: nothing (and why) when the element
// is missing or not shown, so a click never lands on whatever lies where a hidden button would be.
// A release still goes out: the press may have hidden its own button.
std::optional<engine::Vec2> ElementPoint(engine::World& w, const std::string& path, bool release, std::string& why) {
  engine::Object* o = w.Find(path);
  if (!o && release) o = w.FindIncludingInactive(path);
  if (!o) {
    why = w.FindIncludingInactive(path) ? "not shown" : "no UI element of that path or name";
    return std::nullopt;
  }
  if (engine::ReportHooks::elementPoint)
    if (auto p = engine::ReportHooks::elementPoint(*o)) {
      if (!release && engine::ReportHooks::elementCover)
        if (const engine::Object* cover = engine::ReportHooks::elementCover(*o, p->first, p->second))
          why = "covered by '" + cover->name() + "'";
      return engine::Vec2{p->first, p->second};
    }
  why = "no place on screen";
  return std::nullopt;
}

// The store files a run would create, so that a run that fails before play
// can take them back when the data directory was fresh.
struct FreshStore {
  std::filesystem::path file;                   // empty: a store was already there
  std::vector<std::filesystem::path> madeDirs;  // deepest first

  explicit FreshStore(const std::string& dataDir) {
    namespace fs = std::filesystem;
    const fs::path dir = dataDir.empty() ? fs::path(".") : fs::path(dataDir);
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      if (fs::exists(fs::symlink_status(dir / (std::string(engine::Store::kFileName) + suffix), ec))) return;
    }
    file = dir / engine::Store::kFileName;
    for (fs::path d = fs::absolute(dir, ec); !d.empty() && !fs::exists(d, ec); d = d.parent_path()) madeDirs.push_back(d);
  }

  // Only files this run made; a directory only when nothing else is in it.
  void Remove() const {
    if (file.empty()) return;
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix, ec);
    for (const auto& d : madeDirs) std::filesystem::remove(d, ec);
  }
};

// The settings store would not open (already reported).
struct StoreUnavailable {};

}  // namespace

int Run(const Options& opt) {
  using namespace engine;
  // Everything from outside is checked before the store is opened.
  std::vector<ScriptCommand> script;
  std::vector<std::string> build;
  try {
    Config::Load(Paths::Asset("config/default.json"), opt.configFile);
    if (!opt.scriptFile.empty()) script = LoadScript(opt.scriptFile);
    build = SceneLoader::ReadBuildList(Paths::Asset("scenes/build.json"));
  } catch (const std::exception& e) {
    // ConfigError, InputError, DataError: each names its file.
    std::cerr << "castledash: " << e.what() << "\n";
    return 2;
  }
  std::string startScene = opt.scene.empty() ? build.front() : opt.scene;
  bool known = false;
  for (auto& s : build) known |= s == startScene;
  if (!known) {
    std::cerr << "castledash: command line: --scene: '" << startScene << "' is not in the build's scene list\n";
    return 2;
  }

  Time::Reset();
  EventLog::Clear();
  SetLogSink([](bool isError, std::string_view line) {
    EventLog::Record(isError ? "error" : "log", {{"line", line}});
  });
  Random::Seed(opt.seedGiven ? opt.seed
                             : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  Application::SetPlatform(opt.phone ? Platform::kPhone : Platform::kDesktop);
  Application::SetHeadless(opt.headless);
  Application::SetPicturesWanted(!opt.headless || !opt.screenshotFile.empty() ||
                                 std::any_of(script.begin(), script.end(), [](const ScriptCommand& c) {
                                   return c.kind == ScriptCommand::kScreenshot;
                                 }));
  Application::SetDataDir(opt.dataDir);
  Application::SetIdentifier(Config::GetString("/app/identifier", Application::identifier()));
  Application::ResetQuit();

  const FreshStore fresh(opt.dataDir);
  std::unique_ptr<Store> store;
  // Opened once the window is up (a fresh store syncs to disk a few times): before any scene.
  auto openStore = [&]() -> bool {
    try {
      store = std::make_unique<Store>(opt.dataDir);
    } catch (const std::exception& e) {
      std::cerr << "castledash: " << e.what() << "\n";
      return false;
    }
    Prefs::Install(store.get());
    // Going to the background may be the last thing a phone lets us do.
    Application::AddFocusHandler(store.get(), [](bool hasFocus) {
      if (!hasFocus) Prefs::Flush();
    });
    return true;
  };

  int status = 0;
  bool played = false;  // frames have begun: the store may hold this session's progress
  {
    World world;
    world.SetBuildScenes(build);
    SceneLoader::Install(world);
    world.onSceneLoaded = [](const std::string& name, const char* how) {
      EventLog::Record("scene", {{"name", name}, {"how", how}});
    };
    ModuleContext ctx{world};
    ctx.headless = opt.headless;
    ctx.fullscreen = opt.fullscreen;
    ctx.windowWidth = opt.windowWidth;
    ctx.windowHeight = opt.windowHeight;
    ctx.phone = opt.phone;
    ctx.windowTitle = "Castle Dash";
    auto modules = Modules::All();
    size_t toStop = 0;  // modules whose start ran, the one that failed included
    std::unique_ptr<Host> host;

    // Whatever is thrown ends the run here, so the modules still stop and the
    // world is cleared while everything it points into is alive.
    auto fail = [&](const std::exception& e) {
      const bool data = dynamic_cast<const DataError*>(&e) || dynamic_cast<const ConfigError*>(&e);
      const std::string& scene = world.ActiveScene().name;
      std::cerr << "castledash: " << (data || scene.empty() ? "" : "scene '" + scene + "': ") << e.what() << "\n";
      status = 2;
    };

    try {
      for (auto& m : modules) {
        ++toStop;
        if (m.start) m.start(ctx);
      }
      host = ctx.host ? std::move(ctx.host) : std::make_unique<engine::NullHost>(opt.headless);
      if (!openStore()) throw StoreUnavailable();
      world.LoadSceneNow(startScene);

      ScriptRunner sr;
      sr.commands = std::move(script);
      const double limit = opt.seconds ? *opt.seconds : -1;
      using Clock = std::chrono::steady_clock;
      auto last = Clock::now();
      const double frame = 1.0 / 60.0;
      std::string err;
      PerfStats& perf = PerfStats::Current();
      perf.Reset(PerfStats::ProcessStart());
      FramePacer pacer(frame);

      while (true) {
        const auto frameBegin = Clock::now();
        Input::BeginFrame();
        // Releases owed by last frame's clicks and taps come first.
        for (auto& u : sr.owedUps) Input::Pointer({u.id, u.at, PointerPhase::kUp});
        sr.owedUps.clear();
        if (!host->PollEvents()) break;
        double now = Time::realtimeSinceStartup();
        bool quit = false;
        while (sr.next < sr.commands.size() && sr.commands[sr.next].time <= now + 1e-9) {
          const ScriptCommand& c = sr.commands[sr.next++];
          switch (c.kind) {
            case ScriptCommand::kKey:
              c.down ? Input::KeyDown(c.name) : Input::KeyUp(c.name);
              break;
            case ScriptCommand::kTap: {
              int id = sr.nextPointerId++;
              Input::Pointer({id, {c.x, c.y}, PointerPhase::kDown});
              sr.owedUps.push_back({id, {c.x, c.y}});
              break;
            }
            case ScriptCommand::kTouch:
              Input::Pointer({100, {c.x, c.y}, c.down ? PointerPhase::kDown : PointerPhase::kUp});
              break;
            case ScriptCommand::kPress:
            case ScriptCommand::kRelease:
            case ScriptCommand::kClick: {
              std::string why;
              auto p = ElementPoint(world, c.name, c.kind == ScriptCommand::kRelease, why);
              // A covered element still gets the pointer a player's finger would give it.
              if (!why.empty()) LogError("script line " + std::to_string(c.line) + ": " + CommandWord(c.kind) + " " + c.name + ": " + why);
              if (!p) break;
              // press/release share one pointer per element path so release finds its press.
              int id = 200 + static_cast<int>(std::hash<std::string>{}(c.name) % 1000);
              if (c.kind == ScriptCommand::kPress) Input::Pointer({id, *p, PointerPhase::kDown});
              else if (c.kind == ScriptCommand::kRelease) Input::Pointer({id, *p, PointerPhase::kUp});
              else {
                Input::Pointer({id, *p, PointerPhase::kDown});
                sr.owedUps.push_back({id, *p});
              }
              break;
            }
            case ScriptCommand::kScreenshot:
              if (!host->SaveScreenshot(c.name, err)) LogError("screenshot: " + err);
              break;
            case ScriptCommand::kReport:
              if (!WriteReport(c.name, world, opt.watch, err)) LogError("report: " + err);
              break;
            case ScriptCommand::kQuit:
              quit = true;
              break;
          }
        }
        if (quit) break;
        const auto workBegin = Clock::now();

        double dt = frame;
        if (!opt.headless) {
          auto t = Clock::now();
          double measured = std::chrono::duration<double>(t - last).count();
          last = t;
          // Near 60 Hz count exact frames, so per-step motion never judders.
          dt = std::abs(measured - frame) < frame * 0.15 ? frame : std::min(measured, 0.1);
        }
        played = true;
        world.Frame(dt);
        // Writes that met another process's lock go out when their retry is due.
        Prefs::RetryPending();
        const auto presentBegin = Clock::now();
        host->Present();
        {
          const auto frameEnd = Clock::now();
          RenderSystem* rs = RenderSystem::Current();
          const RenderSystem::DrawStats d = rs ? rs->TakeDrawStats() : RenderSystem::DrawStats{};
          if (rs && rs->device()) perf.SetScreen(rs->device()->width(), rs->device()->height());
          // Presenting (where a GPU driver paints the batches) is drawing, not game work.
          const double drawing = d.seconds + std::chrono::duration<double>(frameEnd - presentBegin).count();
          perf.Frame(frameBegin, workBegin, frameEnd, drawing, d.pixels, d.blended);
        }
        if (Application::quitRequested()) break;
        if (limit >= 0 && Time::realtimeSinceStartup() >= limit - 1e-9) break;
        // Pace to 60 frames per second when vsync does not.
        pacer.Wait(opt.headless);
      }

      if (!opt.screenshotFile.empty() && !host->SaveScreenshot(opt.screenshotFile, err)) {
        std::cerr << "castledash: screenshot: " << err << "\n";
        status = 1;
      }
      if (!opt.reportFile.empty() && !WriteReport(opt.reportFile, world, opt.watch, err)) {
        std::cerr << "castledash: report: " << err << "\n";
        if (status == 0) status = 1;
      }
    } catch (const StoreUnavailable&) {
      status = 3;
    } catch (const std::exception& e) {
      fail(e);
    }
    try {
      world.Clear();
    } catch (const std::exception& e) {
      if (status == 0) fail(e);
    }
    host.reset();
    for (size_t i = toStop; i-- > 0;)
      if (modules[i].stop) modules[i].stop();
  }
  if (!store) {
    SetLogSink(nullptr);
    return status ? status : 3;
  }
  Application::RemoveFocusHandler(store.get());
  // The last chance for writes kept from a lock; waits longer than a frame may.
  if (!store->Flush(Store::kCloseWait)) {
    std::cerr << "castledash: settings store " << store->Path().string() << ": " << store->PendingWrites()
              << " write(s) could not be saved\n";
    if (status == 0) status = 3;
  }
  Prefs::Install(nullptr);
  store.reset();
  if (status == 2 && !played) fresh.Remove();
  SetLogSink(nullptr);
  return status;
}

}  // namespace app
