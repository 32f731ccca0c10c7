#pragma once
// RenderDevice: the one SDL renderer of the process (window or in-memory
// surface) and the few drawing calls the engine makes on it. Everything the
// engine draws goes through Geometry() (SDL_RenderGeometry) in texture batches.
#include "engine/render/rect.h"
#include "engine/render/vertex.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Texture;

class RenderDevice {
 public:
  /// Takes ownership of `renderer`; becomes the current device.
  explicit RenderDevice(SDL_Renderer* renderer);
  /// A software target of `width` x `height` that `makeSoftware` makes when first drawn to or
  /// read (a headless run that takes no picture never loads SDL); it may throw.
  RenderDevice(int width, int height, std::function<SDL_Renderer*()> makeSoftware);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  /// The most recently made live device, or nullptr.
  static RenderDevice* Current();

  SDL_Renderer* sdl() const { return R(); }
  /// Unique per device made in this process (GPU copies are tagged with it).
  uint32_t serial() const { return serial_; }
  /// Output size in pixels (not the window size in screen points).
  int width() const;
  int height() const;
  const char* driverName() const;
  /// True for SDL's software renderer (headless, or a window without a GPU).
  bool software() const { return software_; }

  /// Fills the whole target, ignoring the clip.
  void Clear(Color c);
  /// Fills `r` with `c`, replacing what is there (no blending).
  void FillRect(const PixelRect& r, Color c);
  /// Restricts drawing to `r`, or lifts the restriction with nullptr.
  void SetClip(const PixelRect* r);
  /// Draws indexed triangles with `texture` (nullptr: solid colour), alpha-blended unless `blend`
  /// is false (for pixels known to be opaque, which then cost the rasteriser no read-back).
  void Geometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                bool blend = true);
  /// Number of Geometry calls since the last ResetStats (benchmarks).
  int batches() const { return batches_; }
  /// Pixels covered by the triangles and rectangles drawn since the last ResetStats, each
  /// counted as often as it was painted (inside the clip and the target).
  uint64_t pixelsShaded() const { return static_cast<uint64_t>(pixels_ + 0.5); }
  /// Of those, the ones drawn with blending (the rest replaced what was there).
  uint64_t pixelsBlended() const { return static_cast<uint64_t>(blended_ + 0.5); }
  void ResetStats() {
    batches_ = 0;
    pixels_ = 0;
    blended_ = 0;
  }
  /// Reads the target's pixels as RGBA rows (top first).
  bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h, std::string& error);
  /// Drops every GPU texture; they are remade from their pixels on next use.
  void ResetTextures();
  void Present();

 private:
  SDL_Renderer* R() const;
  mutable SDL_Renderer* renderer_;
  uint32_t serial_;
  mutable std::function<SDL_Renderer*()> make_;
  int width_ = 0, height_ = 0;
  bool software_ = false;
  bool geometryFailed_ = false;
  int batches_ = 0;
  double pixels_ = 0, blended_ = 0;
  PixelRect clip_{0, 0, -1, -1};  // w < 0: none
};

}  // namespace engine
