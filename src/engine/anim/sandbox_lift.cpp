// Sandbox for the motion module (scene "sandbox_motion_lift"): a lift glides
// back and forth on an eased ping-pong tween and logs each turn; its animator
// flashes a lamp on every turn and logs the flash from an animation event.
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/object/registry.h"
#include "engine/tween/tween.h"

#include <cstdio>

namespace engine {

class MotionSandboxLift : public Component {
 public:
  float range = 4;           // world units of one leg
  float speed = 2;           // world units per second
  int initialDirection = 1;  // +1 right (or up), -1 left (or down)
  bool vertical = false;

  void Start() override {
    Vec2 p = object().localPosition();
    Vec2 target = vertical ? Vec2{p.x, p.y + range * initialDirection} : Vec2{p.x + range * initialDirection, p.y};
    float seconds = speed > 0 ? range / speed : 1.0f;
    Tween::MoveLocal(&object(), target, seconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::PingPong)
        .OnStepComplete([this] { Turned(); });
    Log("sandbox lift: from " + Describe(p) + " to " + Describe(target) + " in " + Number(seconds) + " s a leg");
    InvokeRepeating("LogPosition", 0.5, 0.5);
  }

  void Turned() {
    ++turns;
    Log("sandbox lift: turn " + std::to_string(turns) + " at " + Describe(object().localPosition()));
    if (auto* a = GetComponent<Animator>()) a->SetTrigger("Turn");
  }

  void LogPosition() { Log("sandbox lift: at " + Describe(object().localPosition())); }

  /// Animation event of the lamp's flash state.
  void LampFlash() { Log("sandbox lift: lamp flash"); }

  int turns = 0;

 private:
  static std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
  }
  static std::string Describe(Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buf;
  }
};

CD_REGISTER_COMPONENT(MotionSandboxLift, "MotionSandboxLift") {
  r.Field("range", &MotionSandboxLift::range);
  r.Field("speed", &MotionSandboxLift::speed);
  r.Field("initialDirection", &MotionSandboxLift::initialDirection);
  r.Field("vertical", &MotionSandboxLift::vertical);
  r.Method("LogPosition", &MotionSandboxLift::LogPosition);
  r.Method("LampFlash", &MotionSandboxLift::LampFlash);
}

}  // namespace engine
