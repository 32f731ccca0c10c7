// Plugs rendering into the run loop: the window (or headless target), the
// render system, the device language and the link opener.
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/locale.h"
#include "engine/platform/module.h"
#include "engine/render/render_system.h"
#include "engine/render/scene_fade.h"
#include "engine/render/sdl_host.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {
namespace {

// Undoes the opener set below, so links no longer reach SDL once rendering has stopped.
void StopRender() { Application::SetUrlOpener(nullptr); }

}  // namespace

CD_ENGINE_MODULE_WITH_STOP(render, 50, &StopRender) {
  HostOptions o;
  o.headless = ctx.headless;
  o.width = ctx.windowWidth;
  o.height = ctx.windowHeight;
  o.phone = ctx.phone;
  o.fullscreen = ctx.fullscreen;
  o.title = ctx.windowTitle;
  std::unique_ptr<SdlHost> host;
  try {
    host = std::make_unique<SdlHost>(o);
  } catch (const std::exception& e) {
    // Without a host there is no device to build on, so the process ends before anything is added
    // to the world.
    std::fprintf(stderr, "castledash: %s (run with --headless where there is no display)\n", e.what());
    std::exit(1);
  }
  // The world owns the system, but the device it points to belongs to the host.
  RenderSystem* system = ctx.world.Own(std::make_unique<RenderSystem>(&host->device()));
  system->SetDrawEveryFrame(!ctx.headless);
  host->SetRenderSystem(system);
  ctx.world.Own(std::make_unique<SceneFade>(ctx.world, *system));
  Application::SetSystemLanguageProvider(&PreferredLanguages);
  // Headless runs install no opener here, so they open no links through SDL.
  if (!ctx.headless)
    Application::SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  // Handed over last, because the steps above still use the local pointer, which is empty after
  // the move.
  ctx.host = std::move(host);
}

}  // namespace engine
