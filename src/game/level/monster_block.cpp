/*
 * A block hides its monster until the player touches its trigger, then swaps the eyes for the
 * monster and switches itself off. Separately, MonsterEyes blinks a sprite through two coroutines
 * that keep starting each other.
 */
#include "game/level/monster_block.h"

#include "engine/object/registry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/sound_manager.h"

namespace game {

void MonsterBlock::Awake() {
  if (BlockMonster) BlockMonster->SetActive(false);
}

// A level's own monster is named after the block is made: hide it before the first frame too.
void MonsterBlock::Start() {
  // Skipped once revealed, so a touch that comes before Start does not get its monster hidden
  // again.
  if (!revealed_ && BlockMonster) BlockMonster->SetActive(false);
}

void MonsterBlock::OnTriggerEnter(engine::Collider& other) {
  // The reveal happens once: revealed_ blocks repeat contacts, and objects without the Player tag
  // leave the block unchanged.
  if (revealed_ || !enabled() || !other.object().CompareTag("Player")) return;
  revealed_ = true;
  if (isSurprise) SoundManager::PlaySfx(soundShowUp);
  if (BlockMonster) BlockMonster->SetActive(true);
  if (BlockEyes) BlockEyes->SetActive(false);
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  SetEnabled(false);
}

void MonsterEyes::Start() {
  rend_ = GetComponent<engine::SpriteRenderer>();
  StartCoroutine(Open(), "Open");
}

engine::Co MonsterEyes::Open() {
  // The sprite stays visible for `open` seconds before it is hidden; Close then waits `close`
  // seconds and shows it again.
  co_await engine::WaitForSeconds(open);
  if (rend_) rend_->SetEnabled(false);
  StartCoroutine(Close(), "Close");
}

engine::Co MonsterEyes::Close() {
  co_await engine::WaitForSeconds(close);
  if (rend_) rend_->SetEnabled(true);
  StartCoroutine(Open(), "Open");
}

CD_REGISTER_COMPONENT(MonsterBlock, "MonsterBlock") {
  r.Field("BlockMonster", &MonsterBlock::BlockMonster);
  r.Field("BlockEyes", &MonsterBlock::BlockEyes);
  r.Field("isSurprise", &MonsterBlock::isSurprise);
  r.Field("soundShowUp", &MonsterBlock::soundShowUp);
}

CD_REGISTER_COMPONENT(MonsterEyes, "MonsterEyes") {
  r.Field("open", &MonsterEyes::open);
  r.Field("close", &MonsterEyes::close);
  // Registered under the same names that StartCoroutine is given above.
  r.Method("Open", &MonsterEyes::Open);
  r.Method("Close", &MonsterEyes::Close);
}

CD_REGISTER_COMPONENT(MonsterPipe, "MonsterPipe") {}

}  // namespace game
