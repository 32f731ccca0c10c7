#include "game/player/camera_follow.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/first_scene.h"
#include "game/level/castle.h"
#include "game/player/player_animator.h"
#include "game/player/player_controller.h"

namespace game {

namespace {

constexpr float kGoalSize = 6;
constexpr float kGoalRise = 0.01f;      // camera y per step while zooming out
constexpr float kGoalGrow = 0.01f;      // main camera size per step
constexpr float kGoalBgGrow = 0.005f;   // background camera size per step
constexpr float kHeightWidening = 0.045f;
constexpr float kBodyClearance = 0.6f;  // from the player's middle to just past its feet or head

// Crossed limits (a finish point left of limitedLeft) settle on the low one.
float Clamp(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

float CameraFollow::SizeForScreen(float size, int width, int height) {
  if (height <= 0) return size;
  int q = width / height;
  if (q <= 1) size += 1.75f - static_cast<float>(q);
  return size;
}

void CameraFollow::Awake() { agent = this; }

void CameraFollow::OnDestroy() {
  if (agent == this) agent = nullptr;
}

void CameraFollow::Start() {
  camera_ = GetComponent<engine::Camera>();
  if (FirstScene::isWaterLevel) offsetX = 1;
  if (camera_) {
    camera_->orthographicSize = SizeForScreen(camera_->orthographicSize, engine::Screen::width(),
                                              engine::Screen::height());
    originalSize_ = camera_->orthographicSize;
  }
  engine::Object* p = PlayerController::agent ? PlayerController::agent->gameObject() : PlayerController::player;
  player_ = p;
  if (finishPoint) limitedRight = finishPoint->position().x;
  // Until the character first runs, the view holds the height it starts at.
  playerX_ = object().position().x;
  playerY_ = object().position().y;
}

void CameraFollow::FixedUpdate() {
  engine::Object* p = player_.Get();
  if (!p || !camera_) return;
  engine::Object& self = object();
  engine::Vec2 at = p->position();
  playerX_ = Clamp(at.x + offsetX, limitedLeft, limitedRight);
  if (PlayerAnimator::agent && PlayerAnimator::agent->isRunning) {
    playerY_ = Clamp(at.y + offsetY, limitedDown, limitedUp);
    // The lower limit never pushes the ground the character runs on under the
    // touch buttons: there the view goes lower, showing the ground the map
    // continues below its edge. Falls (off the ground) do not drag it down.
    PlayerController* pc = PlayerController::agent;
    if (pc && pc->gameObject() == p && pc->isGrounded)
      runLineCap_ = at.y - kBodyClearance + originalSize_ * (1 - 2 * bottomBand);
    if (playerY_ > runLineCap_) playerY_ = runLineCap_;
  }

  if (Castle::isLightActive) {
    if (camera_->orthographicSize < kGoalSize) {
      self.SetPosition(self.position() + engine::Vec2{0, kGoalRise});
      camera_->orthographicSize += kGoalGrow;
      if (engine::Camera* bg = bgCamera.Get()) bg->orthographicSize += kGoalBgGrow;
    }
    return;
  }

  self.SetPosition(engine::Vec2::Lerp(self.position(), {playerX_, playerY_}, smooth));
  float size = originalSize_ * (1 + kHeightWidening * (at.y - self.position().y));
  camera_->orthographicSize = size < originalSize_ ? originalSize_ : size;
}

float CameraFollow::HighestPlayerY() const {
  float size = camera_ ? camera_->orthographicSize : originalSize_;
  return object().position().y + size * (1 - 2 * topBand) - kBodyClearance;
}

CD_REGISTER_COMPONENT(CameraFollow, "CameraFollow") {
  r.Field("offsetX", &CameraFollow::offsetX);
  r.Field("offsetY", &CameraFollow::offsetY);
  r.Field("smooth", &CameraFollow::smooth);
  r.Field("limitedUp", &CameraFollow::limitedUp);
  r.Field("limitedDown", &CameraFollow::limitedDown);
  r.Field("limitedLeft", &CameraFollow::limitedLeft);
  r.Field("limitedRight", &CameraFollow::limitedRight);
  r.Field("bgCamera", &CameraFollow::bgCamera);
  r.Field("finishPoint", &CameraFollow::finishPoint);
  r.Field("effect", &CameraFollow::effect);
  r.Field("bottomBand", &CameraFollow::bottomBand);
  r.Field("topBand", &CameraFollow::topBand);
}

}  // namespace game
