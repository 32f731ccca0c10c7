#pragma once
// SdlHost: the window (resizable, HiDPI-aware, F11 toggles fullscreen) or, in
// headless runs, an SDL software renderer drawing into an in-memory surface of
// the same size with no video or audio device touched. Either way screenshots
// read back the frame the render system draws, so both give the same pixels.
#include "engine/input/sdl_input.h"
#include "engine/platform/host.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace engine {

class RenderDevice;
class RenderSystem;

struct HostOptions {
  bool headless = false;
  /// 0 x 0: the platform's shape (desktop 1280 x 720; phone 1560 x 720 scaled to fit the screen).
  int width = 0, height = 0;
  bool phone = false;
  bool fullscreen = false;
  bool vsync = true;
  /// The window's title; the game names it.
  std::string title;
};

class SdlHost : public Host {
 public:
  /// Opens the window or the headless target; throws std::runtime_error on failure.
  explicit SdlHost(const HostOptions& options);
  ~SdlHost() override;

  bool PollEvents() override;
  void Present() override;
  bool SaveScreenshot(const std::string& path, std::string& error) override;
  bool IsHeadless() const override { return headless_; }

  RenderDevice& device() { return *device_; }
  /// The system that draws frames for screenshots.
  void SetRenderSystem(RenderSystem* s) { system_ = s; }
  /// Draws the current state and reads it back as RGBA rows.
  bool Capture(std::vector<uint8_t>& rgba, int& w, int& h, std::string& error);
  void ToggleFullscreen();
  /// The window (or headless target) size for these options, in pixels.
  static void DefaultSize(const HostOptions& o, int& w, int& h);

 private:
  void UpdateSizes();
  void Focus(bool has);

  bool headless_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;
  std::unique_ptr<RenderDevice> device_;
  RenderSystem* system_ = nullptr;
  SdlInput input_;
  bool focused_ = true;
  int windowedW_ = 0, windowedH_ = 0;  // the size to come back to from fullscreen
  uint32_t subsystems_ = 0;
};

}  // namespace engine
