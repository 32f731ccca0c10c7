#pragma once
// Texture: a picture the renderer can draw. Pixels live on the CPU (loaded from
// a PNG file on first use, or given as RGBA bytes) and are uploaded to the
// current render device on demand, so a device reset only drops GPU copies.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderDevice;

class Texture {
 public:
  /// The picture of a PNG file, shared by every caller asking for the same path.
  /// Nothing is read until the size or pixels are first needed.
  static std::shared_ptr<Texture> FromFile(const std::string& path);
  /// A picture from RGBA bytes (rows top first, `pitch` bytes per row).
  static std::shared_ptr<Texture> FromPixels(int w, int h, const uint8_t* rgba, int pitch);
  /// An empty (transparent) picture of the given size, to be filled with SetPixels.
  static std::shared_ptr<Texture> Create(int w, int h);
  /// Forgets the file cache (tests that replace files).
  static void ForgetFiles();

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  /// Size in pixels (reads the file on first call); 0 when it could not be read.
  int width() const;
  int height() const;
  /// False when the file could not be read (logged once).
  bool valid() const;
  const std::string& path() const { return path_; }
  /// Replaces the pixels (the size may change); uploaded before the next draw.
  void SetPixels(int w, int h, const uint8_t* rgba, int pitch);
  /// Bumped by every SetPixels: lets holders notice new content.
  uint32_t version() const { return version_; }

  // ---- render internals ----
  /// The SDL_Texture for `device`, made or refreshed on demand; nullptr on failure.
  void* Gpu(RenderDevice& device);
  /// Drops the GPU copy (device reset or destruction).
  void ReleaseGpu();
  /// Every live texture (for device resets).
  static const std::vector<Texture*>& Live();

 private:
  Texture();
  void Load() const;

  std::string path_;
  mutable void* surface_ = nullptr;  // SDL_Surface*, RGBA32
  mutable bool loaded_ = false, failed_ = false;
  mutable int w_ = 0, h_ = 0;
  void* gpu_ = nullptr;  // SDL_Texture*
  uint32_t gpuDevice_ = 0;
  bool dirty_ = true;
  uint32_t version_ = 0;
};

}  // namespace engine
