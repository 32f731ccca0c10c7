#pragma once
// PhysicsLogger: a debugging aid for sandboxes. Logs (engine::Log) its
// object's position and velocity at a fixed interval of game time, and every
// trigger and collision event the object hears. Not meant for shipped levels.
#include "engine/object/component.h"

#include <string>

namespace engine {

class PhysicsLogger : public Component {
 public:
  /// Name in the log lines; the object's name when empty.
  std::string label;
  /// Game seconds between position lines; 0 logs none.
  float interval = 1.0f;
  /// Logs trigger and collision enter/exit.
  bool logContacts = true;

  /// Logs the first position line.
  void Start() override;
  /// Logs a position line every `interval` game seconds.
  void Update() override;
  /// "physics: <label> trigger enter <other object>".
  void OnTriggerEnter(Collider& other) override;
  /// "physics: <label> trigger exit <other object>".
  void OnTriggerExit(Collider& other) override;
  /// "physics: <label> collision enter <other object> normal (x, y)".
  void OnCollisionEnter(const Collision& c) override;
  /// "physics: <label> collision exit <other object>".
  void OnCollisionExit(const Collision& c) override;

 private:
  std::string Name() const;
  void LogPosition();
  double next_ = 0;
};

}  // namespace engine
