/*
 * Writes one log line with an object's position, plus its velocity when it has a Rigidbody2D, at
 * start and then on a schedule of game time, and one line per contact event heard. Start() sets
 * the first due time in next_, which Update() then checks and advances. Contact lines depend on
 * logContacts, not on the schedule.
 */
#include "engine/physics/physics_logger.h"

#include "engine/core/log.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/time.h"

#include <cstdio>

namespace engine {

CD_REGISTER_COMPONENT(PhysicsLogger, "PhysicsLogger") {
  r.Field("label", &PhysicsLogger::label);
  r.Field("interval", &PhysicsLogger::interval);
  r.Field("logContacts", &PhysicsLogger::logContacts);
}

namespace {
std::string Fmt(Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}
}  // namespace

std::string PhysicsLogger::Name() const { return label.empty() ? object().name() : label; }

void PhysicsLogger::Start() {
  LogPosition();
  next_ = Time::time() + interval;
}

void PhysicsLogger::Update() {
  if (interval <= 0 || Time::time() < next_ - 1e-9) return;
  // Advancing from the due time, not from the current time, keeps the schedule from drifting: due
  // at 5 with interval 1, a frame at 5.02 sets 6, not 6.02. After a long frame each Update logs
  // one line until it has caught up.
  next_ += interval;
  LogPosition();
}

void PhysicsLogger::LogPosition() {
  std::string line = "physics: " + Name() + " at " + Fmt(object().position());
  if (auto* rb = GetComponent<Rigidbody2D>()) line += " v " + Fmt(rb->velocity());
  Log(line);
}

void PhysicsLogger::OnTriggerEnter(Collider& other) {
  if (logContacts) Log("physics: " + Name() + " trigger enter " + other.object().name());
}

void PhysicsLogger::OnTriggerExit(Collider& other) {
  if (logContacts) Log("physics: " + Name() + " trigger exit " + other.object().name());
}

void PhysicsLogger::OnCollisionEnter(const Collision& c) {
  if (logContacts && c.other)
    Log("physics: " + Name() + " collision enter " + c.other->name() + " normal " + Fmt(c.normal));
}

void PhysicsLogger::OnCollisionExit(const Collision& c) {
  if (logContacts && c.other) Log("physics: " + Name() + " collision exit " + c.other->name());
}

}  // namespace engine
