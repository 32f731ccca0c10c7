/*
 * Hangs a creature on a drawn thread, drops it when a detector is touched, and ends it on contact
 * with the player. The detector knows only the creature's rigid body and releases it by switching
 * off its kinematic state. Meanwhile MonsterIV redraws the thread each Update between the anchor
 * and wherever the body has got to.
 */
#include "game/level/monster_hanging.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "game/core/sound_manager.h"
#include "game/level/death_routine.h"

namespace game {

using engine::Object;

namespace {
// Walks up the parents from `o`; true for `top` itself as well, false for null.
bool IsBelow(const Object* o, const Object& top) {
  for (; o; o = o->parent())
    if (o == &top) return true;
  return false;
}
}  // namespace

void MonsterIV::Start() {
  line_ = GetComponent<engine::LineRenderer>();
  Object* anchor = linePoint.Get();
  if (anchor && anchor != gameObject() && IsBelow(anchor, object())) {
    // As a child the anchor would fall with the creature and the thread would keep its length, so
    // it becomes a sibling.
    anchor->SetParent(object().parent(), true);
    ownsAnchor_ = true;
  }
}

void MonsterIV::Update() {
  if (!line_) return;
  line_->useWorldSpace = true;
  line_->SetPositionCount(2);
  // Without a live anchor both ends fall on the creature, giving a thread of zero length.
  line_->SetPosition(0, linePoint ? linePoint->position() : object().position());
  line_->SetPosition(1, object().position());
}

void MonsterIV::OnTriggerEnter(engine::Collider& other) {
  if (other.object().CompareTag("Player")) Dead();
}

void MonsterIV::Dead() {
  if (dead_) return;
  dead_ = true;
  DeathRoutine(object(), soundDead, scoreRewarded, deadFx);
}

void MonsterIV::OnDestroy() {
  // A detached anchor no longer goes with its former parent, so it is removed here; an anchor that
  // was outside the creature from the start is left alone.
  if (ownsAnchor_)
    if (Object* anchor = linePoint.Get(); anchor && !anchor->IsDestroying()) anchor->world().Destroy(anchor);
}

void DetectMonsterFalling::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  // Its creature already gone, the detector stays and does nothing.
  engine::Rigidbody2D* body = monsterIV.Get();
  if (!body || body->object().IsDestroying()) return;
  SoundManager::PlaySfx(soundShowUp);
  body->SetKinematic(false);
  object().world().Destroy(gameObject());
}

void MonsterV::OnTriggerEnter(engine::Collider& other) {
  // The flag is set before the death routine, so further contacts cannot repeat it.
  if (dead_ || !other.object().CompareTag("Player")) return;
  dead_ = true;
  DeathRoutine(object(), soundDead, scoreRewarded, deadFx);
}

CD_REGISTER_COMPONENT(MonsterIV, "MonsterIV") {
  r.Field("soundDead", &MonsterIV::soundDead);
  r.Field("deadFx", &MonsterIV::deadFx);
  r.Field("scoreRewarded", &MonsterIV::scoreRewarded);
  r.Field("linePoint", &MonsterIV::linePoint);
  r.Method("Dead", &MonsterIV::Dead);
}

CD_REGISTER_COMPONENT(DetectMonsterFalling, "DetectMonsterFalling") {
  r.Field("monsterIV", &DetectMonsterFalling::monsterIV);
  r.Field("soundShowUp", &DetectMonsterFalling::soundShowUp);
}

CD_REGISTER_COMPONENT(MonsterV, "MonsterV") {
  r.Field("soundDead", &MonsterV::soundDead);
  r.Field("deadFx", &MonsterV::deadFx);
  r.Field("scoreRewarded", &MonsterV::scoreRewarded);
}

}  // namespace game
