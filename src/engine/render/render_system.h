#pragma once
// RenderSystem: draws the world through every camera in depth order, then the
// overlays (the UI), and tells objects when their renderers enter or leave
// every camera's view. Headless runs skip the pixels unless a frame is asked
// for (screenshots), but keep visibility exact, so game behaviour is the same.
//
// Frame: in Visibility(), OnBecameVisible / OnBecameInvisible to the objects
// whose state changed (only after they were visible once); in Render(), per
// camera, clear -> cull -> sort -> batch, then the overlays.
#include "engine/object/handle.h"
#include "engine/object/system.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

#include <string>
#include <vector>

namespace engine {

class Object;
class RenderDevice;
class Texture;

/// Something drawn after the world cameras (UI canvases).
class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  /// Draws into `device`; `scratch` is a cleared list the overlay may use.
  virtual void DrawOverlay(RenderDevice& device, DrawList& scratch) = 0;
  /// The render system that draws this overlay is being destroyed: forget it.
  virtual void RenderSystemGone() {}
};

class RenderSystem : public System {
 public:
  /// `device` may be null: nothing is drawn, visibility is still tracked.
  explicit RenderSystem(RenderDevice* device);
  ~RenderSystem() override;

  /// The current world's render system, or nullptr.
  static RenderSystem* Current();

  int Order() const override { return 100; }
  /// Advances particle systems.
  void AfterUpdate(float dt) override;
  /// Works out what the cameras see and calls the visibility callbacks, every frame.
  void Visibility() override { UpdateVisibility(); }
  /// Pixels, when drawing every frame; changes no game state.
  void Render() override;
  /// The next frame drawn is a new scene's first: its pictures are decoded before it.
  /// The next frame drawn is a new scene's first: its pictures are decoded before it; the rest
  /// of what the scene names (its hidden panels) is decoded in the background after it, and
  /// uploaded a page a frame, in a window.
  void SceneUnloading() override;

  /// What this scene names but its first frame does not draw waits for WarmLater (WarmOnApproach).
  void HoldBackLater() { holdLater_ = true; }
  /// Starts decoding, in the background, what the scene names but has not drawn yet.
  void WarmLater();

  /// Window runs draw every frame; headless ones only in DrawFrame.
  void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  bool drawEveryFrame() const { return drawEveryFrame_; }
  /// Draws the current state into the device's target now (nothing is presented).
  void DrawFrame();
  RenderDevice* device() const { return device_; }
  void SetDevice(RenderDevice* d) { device_ = d; }

  void AddOverlay(RenderOverlay* o);
  void RemoveOverlay(RenderOverlay* o);
  /// One overlay drawn after every other (the scene fade); nullptr for none.
  void SetTopOverlay(RenderOverlay* o) { top_ = o; }

  /// Pixels shaded and seconds spent drawing since the last call (the run's frame figures).
  struct DrawStats { uint64_t pixels = 0, blended = 0; double seconds = 0; };
  DrawStats TakeDrawStats() {
    DrawStats s = drawStats_;
    drawStats_ = {};
    return s;
  }
  /// Draw items and device batches of the last drawn frame (benchmarks).
  size_t lastItems() const { return lastItems_; }
  int lastBatches() const { return lastBatches_; }

 private:
  void UpdateVisibility();
  /// Decodes, all at once, the pictures the frame about to be drawn needs.
  void PrepareTextures(int W, int H);

  RenderDevice* device_;
  bool drawEveryFrame_ = false;
  DrawList list_;
  // One list per camera, so the nearer cameras' solid parts hide what the farther ones draw.
  std::vector<DrawList> cameraLists_;
  DrawList::Hidden hidden_;
  struct Pass { Camera* cam; PixelRect viewport; };
  std::vector<Pass> passes_;
  std::vector<RenderOverlay*> overlays_;
  RenderOverlay* top_ = nullptr;
  std::vector<CameraView> views_;
  bool marked_ = true;  // some renderer may be marked visible or its object seen
  struct Change { Handle<Object> object; bool visible; };
  std::vector<Change> changes_;
  bool prepare_ = true;
  bool holdLater_ = false;
  std::string preparedScene_;  // the scene whose first frame was prepared last
  DrawStats drawStats_;
  std::vector<Texture*> needed_;
  std::vector<Texture*> later_;  // what the scene names but its first frame does not draw
  // A panel's worth: the shop's own pictures and the first cards it shows.
  static constexpr uint64_t kPrefetchBytes = 10ull << 20;
  size_t lastItems_ = 0;
  int lastBatches_ = 0;
};

}  // namespace engine
