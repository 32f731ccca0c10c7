// Helpers for the render sandbox scene (--scene sandbox_render): a component
// whose methods log what a UI binding passed them, and a slow scroller that
// shows a parallax layer moving behind the main camera.
#include "engine/core/log.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/time/time.h"

#include <cmath>
#include <string>

namespace engine {

class RenderSandboxLog : public Component {
 public:
  std::string prefix = "sandbox";
  void Log(std::string message) { engine::Log(prefix + ": " + message); }
  void LogInt(int n) { engine::Log(prefix + ": " + std::to_string(n)); }
  void LogObject(Object* o) { engine::Log(prefix + ": " + (o ? o->Path() : std::string("<none>"))); }
};

CD_REGISTER_COMPONENT(RenderSandboxLog, "RenderSandboxLog") {
  r.Field("prefix", &RenderSandboxLog::prefix);
  r.Method("Log", &RenderSandboxLog::Log);
  r.Method("LogInt", &RenderSandboxLog::LogInt);
  r.Method("LogObject", &RenderSandboxLog::LogObject);
}

/// Moves its object along x at `speed` units per second, wrapping every `wrap` units.
class RenderSandboxScroll : public Component {
 public:
  float speed = -0.5f;
  float wrap = 16;
  void Start() override { startX_ = object().localPosition().x; }
  void Update() override {
    float dx = static_cast<float>(Time::timeSinceLevelLoad()) * speed;
    if (wrap > 0) dx = std::fmod(dx, wrap);
    object().SetLocalPosition({startX_ + dx, object().localPosition().y});
  }

 private:
  float startX_ = 0;
};

CD_REGISTER_COMPONENT(RenderSandboxScroll, "RenderSandboxScroll") {
  r.Field("speed", &RenderSandboxScroll::speed);
  r.Field("wrap", &RenderSandboxScroll::wrap);
}

}  // namespace engine
