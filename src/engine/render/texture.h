#pragma once
// Texture: a picture the renderer can draw. Pixels live on the CPU (loaded from
// a PNG file on first use, or given as RGBA bytes) and are uploaded to the
// current render device on demand, so a device reset only drops GPU copies.
#include <cstdint>
#include <functional>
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
  /// Decodes the files of `textures` that have no pixels yet, on worker threads in parallel,
  /// so a frame that needs several pictures waits for the slowest, not for their sum. Each
  /// is handed to `ready` on this thread as soon as it is decoded (to upload it and free
  /// the pixels while the others are still being decoded).
  static void DecodeAll(const std::vector<Texture*>& textures, const std::function<void(Texture&)>& ready = {});
  /// Decodes, one at a time on a low-priority background worker, the files of `textures` that are
  /// neither on the GPU nor decoded: pictures a scene may show later (its hidden panels), so
  /// showing them costs no decode. Replaces whatever an earlier call still had to do.
  static void Prefetch(const std::vector<Texture*>& textures);
  /// Installs at most `max` background decodes that have arrived, handing each to `ready` (to
  /// upload it and free the pixels); a few frames each take one, so no frame pays for many.
  static void TakePrefetched(size_t max, const std::function<void(Texture&)>& ready);
  /// Files the background worker has still to decode or hand over.
  static size_t PrefetchPending();

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  /// Size in pixels (from the file's header: nothing is decoded for it); 0 when it could not be read.
  int width() const;
  int height() const;
  /// False when the file could not be read (logged once).
  bool valid() const;
  const std::string& path() const { return path_; }
  /// Replaces the pixels (the size may change); uploaded before the next draw.
  void SetPixels(int w, int h, const uint8_t* rgba, int pitch);
  /// Bumped by every SetPixels: lets holders notice new content.
  uint32_t version() const { return version_; }

  /// Where a file picture is empty or solid, in square blocks of texels, so the renderer can skip
  /// what draws nothing and what is hidden behind solid parts. A block counts as empty only
  /// when the texels around it are too, so filtered edges come out the same.
  struct Coverage {
    static constexpr int kBlock = 16;
    enum : uint8_t { kEmpty = 0, kMixed = 1, kSolid = 2 };
    int cols = 0, rows = 0;
    std::vector<uint8_t> codes;  // rows x cols
    // For mixed blocks: an index into `solidRows` (kBlock masks, bit x set where texel x of
    // that row is opaque), so pictures that do not start on a block edge still show solid.
    std::vector<uint32_t> mixed;
    std::vector<uint16_t> solidRows;
    // For solid blocks each of whose texel rows is one colour (a vertical gradient, like a sky):
    // an index into `rowColours` (kBlock RGBA values, top row first); empty when there are none.
    std::vector<uint32_t> flat;
    std::vector<uint32_t> rowColours;
    static constexpr uint32_t kNotFlat = UINT32_MAX;
    uint8_t At(int bx, int by) const { return codes[static_cast<size_t>(by) * cols + bx]; }
    /// The row colours of block (bx, by), or nullptr unless its rows are each one colour.
    const uint32_t* Rows(int bx, int by) const {
      if (flat.empty()) return nullptr;
      const uint32_t i = flat[static_cast<size_t>(by) * cols + bx];
      return i == kNotFlat ? nullptr : &rowColours[i];
    }
    /// Texels [x0, x1) x [y0, y1) of block (bx, by), 0..kBlock within it, are all opaque.
    bool Solid(int bx, int by, int x0, int x1, int y0, int y1) const;
  };
  /// Known once the file was decoded (kept when the pixels are freed); nullptr before, and for
  /// pictures made from pixels.
  const Coverage* coverage() const { return coverage_.cols > 0 ? &coverage_ : nullptr; }

  // ---- render internals ----
  /// The SDL_Texture for `device`, made or refreshed on demand; nullptr on failure.
  void* Gpu(RenderDevice& device);
  /// Drawing on `device` needs the file decoded first.
  bool NeedsDecode(const RenderDevice& device) const;
  /// Drops the GPU copy (device reset or destruction).
  void ReleaseGpu();
  /// A GPU copy made by `device` is held.
  bool Resident(const RenderDevice& device) const;
  /// Drops the GPU copies of every file picture `keep` does not list (a new scene keeps what its
  /// first frame draws); they are read from their files again when drawn later.
  static void ReleaseFilesExcept(const std::vector<Texture*>& keep);
  /// Every live texture (for device resets).
  static const std::vector<Texture*>& Live();
  /// Bytes of the GPU copies held now, and the most held at once since the process began.
  static uint64_t GpuBytes();
  static uint64_t GpuBytesPeak();

 private:
  Texture();
  void Load() const;
  /// Learns the size, from the PNG header when the pixels are not there.
  void Size() const;
  /// Takes a decoded surface (or the failure) of this texture's file, with its coverage.
  void Install(void* surface, const std::string& error, Coverage* coverage) const;
  /// Decodes `todo` on a few workers, handing each to `ready` as it arrives.
  static void DecodeNow(std::vector<Texture*> todo, const std::function<void(Texture&)>& ready);

  std::string path_;
  mutable void* surface_ = nullptr;  // SDL_Surface*, RGBA32
  mutable bool loaded_ = false, failed_ = false, sized_ = false;
  mutable int w_ = 0, h_ = 0;
  mutable Coverage coverage_;
  void* gpu_ = nullptr;  // SDL_Texture*
  uint32_t gpuDevice_ = 0;
  uint64_t gpuBytes_ = 0;
  bool dirty_ = true;
  uint32_t version_ = 0;
};

}  // namespace engine
