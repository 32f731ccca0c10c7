#pragma once
// SceneFade: a scene change never cuts. The last picture of the old scene
// darkens to black, then the new scene comes up out of the black, on real
// time (a pause does not hold it). The new scene loads and runs as it always
// does, at the end of the frame that asked for it: only the picture fades.
// Additive loads do not fade.
#include "engine/object/system.h"
#include "engine/render/render_system.h"

#include <memory>

namespace engine {

class Texture;
class World;

class SceneFade : public System, public RenderOverlay {
 public:
  /// Seconds of the fade to black and of the fade back in.
  static constexpr double kOut = 0.18, kIn = 0.24;

  SceneFade(World& world, RenderSystem& render);
  ~SceneFade() override;

  int Order() const override { return 101; }  // after the render system has drawn
  void FrameStart() override;
  /// Keeps the last picture when a scene change is pending.
  void Render() override;
  void DrawOverlay(RenderDevice& device, DrawList& scratch) override;

  /// How dark the fade makes the picture now: 0 none, 1 black (tests).
  float darkness() const;
  /// Shows the old scene's picture (while fading out).
  bool showsOldPicture() const { return since_ >= 0 && since_ < kOut && snapshot_ != nullptr; }

 private:
  World& world_;
  RenderSystem& render_;
  std::shared_ptr<Texture> snapshot_;
  bool pending_ = false;  // a change was seen; its first new frame starts the clock
  double since_ = -1;     // real seconds since the change; < 0 when idle
};

}  // namespace engine
