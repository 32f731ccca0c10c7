#include "engine/render/sdl_host.h"

#include "engine/core/log.h"
#if CD_DYNLIB
#include "engine/dynlib/library.h"
#endif
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {
bool gSetDummyDrivers = false;  // headless set SDL's drivers to dummy in the environment
}  // namespace

void SdlHost::DefaultSize(const HostOptions& o, int& w, int& h) {
  if (o.width > 0 && o.height > 0) {
    w = o.width;
    h = o.height;
    return;
  }
  if (!o.phone) {
    w = 1280;
    h = 720;
    return;
  }
  // A 19.5:9 landscape phone, shrunk to fit the display when it is smaller.
  w = 1560;
  h = 720;
  if (o.headless) return;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    float k = std::min({1.0f, 0.92f * usable.w / 1560.0f, 0.92f * usable.h / 720.0f});
    w = static_cast<int>(1560 * k);
    h = static_cast<int>(720 * k);
  }
}

SdlHost::SdlHost(const HostOptions& o) : headless_(o.headless) {
  if (headless_) {
    // No device of any kind: no video, no sound card, no controllers.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    gSetDummyDrivers = true;
    int w, h;
    DefaultSize(o, w, h);
    // Made by the first picture taken: most headless runs take none.
    device_ = std::make_unique<RenderDevice>(w, h, [this, w, h] {
      target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!target_) throw std::runtime_error(std::string("headless target: ") + SDL_GetError());
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(target_);
      if (!r) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
      return r;
    });
    UpdateSizes();
    return;
  }
  // A window made after a headless target (benchmarks, tests) gets the real drivers back.
  if (gSetDummyDrivers) {
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
      if (const char* v = std::getenv(name); v && std::strcmp(v, "dummy") == 0) unsetenv(name);
    gSetDummyDrivers = false;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  // Events first: its set-up opens the desktop bus library, which must not wait behind the GL
  // driver the worker loads meanwhile (one loader lock); controllers only once the window shows.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  subsystems_ = SDL_INIT_EVENTS;
#if CD_DYNLIB
  dynlib::PreloadGlDriver();
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  subsystems_ |= SDL_INIT_VIDEO;
  int w, h;
  DefaultSize(o, w, h);
  // Everything is drawn in order, so the window needs no depth or stencil buffer to keep and clear.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Made for OpenGL at once: the renderer would otherwise destroy and remake the window. GLX on
  // X11 unless the environment asks for EGL: EGL shows the window ~20 ms sooner, but Mesa's EGL
  // hands software frames to the X server without shared memory, which costs the server a fifth
  // of a core and puts the frame-time tail at twice the display period.
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             flags | SDL_WINDOW_OPENGL);
  if (!window_) window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window_, -1, rflags);
  if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!r) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
  device_ = std::make_unique<RenderDevice>(r);
#if CD_DYNLIB
  dynlib::PreloadMedia();
#endif
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) subsystems_ |= SDL_INIT_GAMECONTROLLER;
  input_.OpenControllers();
  UpdateSizes();
}

SdlHost::~SdlHost() {
  device_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (target_) SDL_FreeSurface(target_);
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void SdlHost::UpdateSizes() {
  int ow = device_->width(), oh = device_->height();
  Input::SetWindowSize({static_cast<float>(ow), static_cast<float>(oh)});
  Vec2 scale{1, 1};
  if (window_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) scale = {static_cast<float>(ow) / ww, static_cast<float>(oh) / wh};
  }
  input_.SetScale(scale, {static_cast<float>(ow), static_cast<float>(oh)});
}

void SdlHost::Focus(bool has) {
  if (has == focused_) return;
  focused_ = has;
  if (!has) {
    Input::ReleaseAll();
    input_.Forget();
  }
  Application::NotifyFocus(has);
}

void SdlHost::ToggleFullscreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!full) {
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    // Where no window manager took the window fullscreen, nothing resizes it back and SDL keeps
    // the screen's size: the layout would stay made for a screen the window does not fill.
    if (windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
  }
  UpdateSizes();
}

bool SdlHost::PollEvents() {
  if (headless_) return true;
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: open = false; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Focus(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Focus(true); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED: UpdateSizes(); break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Focus(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Focus(true);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        Log("renderer reset: reloading every texture");
        device_->ResetTextures();
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        input_.Handle(e);
        break;
      default:
        input_.Handle(e);
        break;
    }
  }
  UpdateSizes();
  return open;
}

void SdlHost::Present() {
  if (!headless_) device_->Present();
}

bool SdlHost::Capture(std::vector<uint8_t>& rgba, int& w, int& h, std::string& error) {
  if (!system_) {
    error = "no render system";
    return false;
  }
  system_->DrawFrame();
  return device_->ReadPixels(rgba, w, h, error);
}

bool SdlHost::SaveScreenshot(const std::string& path, std::string& error) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!Capture(rgba, w, h, error)) return false;
  // A window's back buffer may carry any alpha: screenshots are opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = std::string("screenshot: ") + SDL_GetError();
    return false;
  }
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
