#pragma once
// The main camera's follower: leads the player by an offset within the
// level's limits, follows the height the character runs at (not its jumps),
// widens the view while the character is above the camera, gives narrow
// screens a taller view and zooms out slowly once the goal is reached.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class Camera;
}

namespace game {

class CameraFollow : public engine::Component {
 public:
  float offsetX = 3;  ///< how far the view leads the player (1 on water levels)
  float offsetY = 0;
  float smooth = 0.1f;  ///< fraction of the remaining distance covered per physics step
  float limitedUp = 2;
  float limitedDown = 0;
  float limitedLeft = 0;
  float limitedRight = 100;  ///< replaced by the finish point's x
  /// The camera drawing the background layers (set by the background controller).
  engine::Handle<engine::Camera> bgCamera;
  engine::Handle<engine::Object> finishPoint;
  /// A camera effect object the power banner replays.
  engine::Handle<engine::Object> effect;
  /// Fractions of the view's height that the touch buttons (bottom) and the HUD
  /// (top) cover: the view keeps the character's run line above the buttons,
  /// and the jetpack keeps the character below the HUD.
  float bottomBand = 0.3f;
  float topBand = 0.15f;

  static inline CameraFollow* agent = nullptr;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// Orthographic size once adapted to the screen.
  float originalSize() const { return originalSize_; }
  /// Where the view is heading.
  float playerX() const { return playerX_; }
  float playerY() const { return playerY_; }
  /// The highest the player's middle may be and stay in full view, under the HUD.
  float HighestPlayerY() const;

  /// The taller view for a screen of width / height ratio `q` (integer division):
  /// up to twice as wide as high gets 1.75 - q more half-height.
  static float SizeForScreen(float size, int width, int height);

 private:
  engine::Camera* camera_ = nullptr;
  engine::Handle<engine::Object> player_;
  float playerX_ = 0, playerY_ = 0;
  float originalSize_ = 0;
  float runLineCap_ = 1e30f;  // highest view centre that keeps the run line above the buttons
};

}  // namespace game
