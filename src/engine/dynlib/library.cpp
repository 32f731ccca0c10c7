#include "engine/dynlib/library.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine::dynlib {

bool Library::Open() {
  std::call_once(once_, [this] { handle_ = dlopen(soname_, RTLD_LAZY | RTLD_LOCAL); });
  return handle_ != nullptr;
}

void* Library::Symbol(const char* name) {
  if (!Open()) {
    const char* why = dlerror();
    std::fprintf(stderr, "castledash: cannot load %s (%s): %s\n", soname_, purpose_, why ? why : "not found");
    std::_Exit(1);
  }
  void* fn = dlsym(handle_, name);
  if (!fn) {
    std::fprintf(stderr, "castledash: %s (%s) has no function %s\n", soname_, purpose_, name);
    std::_Exit(1);
  }
  return fn;
}

Library& Sdl() {
  static Library l("libSDL2-2.0.so.0", "windows, input and sound");
  return l;
}
Library& Mixer() {
  static Library l("libSDL2_mixer-2.0.so.0", "sound");
  return l;
}
Library& Image() {
  static Library l("libSDL2_image-2.0.so.0", "pictures");
  return l;
}
Library& Ttf() {
  static Library l("libSDL2_ttf-2.0.so.0", "text");
  return l;
}
Library& Curl() {
  static Library l("libcurl.so.4", "web requests");
  return l;
}

namespace {

// Mesa's drivers are one file under several names, so any name loads the one the window will use.
void OpenGlDriver() {
  // The window goes through GLX unless the environment asks SDL for EGL.
  const char* force = std::getenv("SDL_VIDEO_X11_FORCE_EGL");
  const bool viaEgl = force && *force && *force != '0';
  void* lib = dlopen(viaEgl ? "libEGL_mesa.so.0" : "libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return;
  std::string dir;
  if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths && *paths) {
    dir = paths;
    dir = dir.substr(0, dir.find(':'));
  } else {
    link_map* map = nullptr;
    if (dlinfo(lib, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return;
    dir = map->l_name;
    dir = dir.substr(0, dir.rfind('/') + 1) + "dri";
  }
  // Kept open for the life of the process, as the window's own load would be.
  dlopen((dir + "/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_LOCAL);
}

}  // namespace

void PreloadGlDriver() {
  static std::once_flag once;
  std::call_once(once, [] { std::thread(OpenGlDriver).detach(); });
}

void PreloadMedia() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::thread([] {
      // In the order the first frames ask for them.
      Ttf().Open();
      Image().Open();
      Mixer().Open();
      Curl().Open();
    }).detach();
  });
}

void PreloadCurl() {
  static std::once_flag once;
  std::call_once(once, [] { std::thread([] { Curl().Open(); }).detach(); });
}

}  // namespace engine::dynlib
