#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

// Leaked on purpose: textures held by statics may die after any other static.
std::vector<Texture*>& LiveList() {
  static auto* v = new std::vector<Texture*>();
  return *v;
}

std::unordered_map<std::string, std::shared_ptr<Texture>>& FileCache() {
  static auto* m = new std::unordered_map<std::string, std::shared_ptr<Texture>>();
  return *m;
}

SDL_Surface* AsSurface(void* p) { return static_cast<SDL_Surface*>(p); }

void EnsureImageInit() {
  static bool done = [] {
    IMG_Init(IMG_INIT_PNG);
    return true;
  }();
  (void)done;
}

}  // namespace

Texture::Texture() { LiveList().push_back(this); }

Texture::~Texture() {
  ReleaseGpu();
  if (surface_) SDL_FreeSurface(AsSurface(surface_));
  auto& live = LiveList();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<Texture*>& Texture::Live() { return LiveList(); }

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
  auto& cache = FileCache();
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::shared_ptr<Texture> t(new Texture());
  t->path_ = path;
  cache[path] = t;
  return t;
}

void Texture::ForgetFiles() { FileCache().clear(); }

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const uint8_t* rgba, int pitch) {
  std::shared_ptr<Texture> t(new Texture());
  t->loaded_ = true;
  t->SetPixels(w, h, rgba, pitch);
  return t;
}

std::shared_ptr<Texture> Texture::Create(int w, int h) {
  std::shared_ptr<Texture> t(new Texture());
  t->loaded_ = true;
  t->SetPixels(w, h, nullptr, 0);
  return t;
}

void Texture::Load() const {
  if (loaded_) return;
  loaded_ = true;
  if (path_.empty()) return;
  EnsureImageInit();
  SDL_Surface* raw = IMG_Load(path_.c_str());
  if (!raw) {
    failed_ = true;
    LogError("texture: cannot read " + path_ + ": " + IMG_GetError());
    return;
  }
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!conv) {
    failed_ = true;
    LogError("texture: cannot convert " + path_ + ": " + SDL_GetError());
    return;
  }
  surface_ = conv;
  w_ = conv->w;
  h_ = conv->h;
}

int Texture::width() const {
  Load();
  return w_;
}

int Texture::height() const {
  Load();
  return h_;
}

bool Texture::valid() const {
  Load();
  return !failed_ && w_ > 0 && h_ > 0;
}

void Texture::SetPixels(int w, int h, const uint8_t* rgba, int pitch) {
  loaded_ = true;
  failed_ = false;
  SDL_Surface* s = AsSurface(surface_);
  if (!s || s->w != w || s->h != h) {
    if (s) SDL_FreeSurface(s);
    s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
    surface_ = s;
    // A new size needs a new GPU texture.
    ReleaseGpu();
  }
  w_ = w;
  h_ = h;
  if (!s) {
    failed_ = true;
    return;
  }
  auto* dst = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    if (rgba) std::memcpy(dst + y * s->pitch, rgba + y * pitch, static_cast<size_t>(w) * 4);
    else std::memset(dst + y * s->pitch, 0, static_cast<size_t>(w) * 4);
  }
  dirty_ = true;
  ++version_;
}

void Texture::ReleaseGpu() {
  if (gpu_) {
    RenderDevice* d = RenderDevice::Current();
    if (d && d->serial() == gpuDevice_) SDL_DestroyTexture(static_cast<SDL_Texture*>(gpu_));
    gpu_ = nullptr;
  }
  gpuDevice_ = 0;
  dirty_ = true;
}

void* Texture::Gpu(RenderDevice& device) {
  if (gpu_ && gpuDevice_ == device.serial() && !dirty_) return gpu_;
  if (gpu_ && gpuDevice_ != device.serial()) {
    gpu_ = nullptr;  // made by a device that is gone
  }
  // File pictures drop their pixels after upload; a reset reads the file again.
  if (!surface_ && !path_.empty()) {
    loaded_ = false;
    Load();
  }
  SDL_Surface* s = AsSurface(surface_);
  if (!s || failed_) return nullptr;
  if (!gpu_) {
    SDL_Texture* t = SDL_CreateTexture(device.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (!t) {
      LogError(std::string("texture: cannot create GPU texture: ") + SDL_GetError());
      failed_ = true;
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    gpu_ = t;
    gpuDevice_ = device.serial();
  }
  SDL_UpdateTexture(static_cast<SDL_Texture*>(gpu_), nullptr, s->pixels, s->pitch);
  dirty_ = false;
  if (!path_.empty()) {
    SDL_FreeSurface(s);
    surface_ = nullptr;
  }
  return gpu_;
}

}  // namespace engine
