#pragma once
// Where a game test starts: the game clock at zero, no events logged, a fresh
// in-memory settings store and the game's globals as at launch. Call it first
// in SetUp, before any world is built.
#include "engine/platform/events.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "game/core/global_value.h"

namespace testsupport {

inline void FreshGame() {
  engine::Time::Reset();
  engine::EventLog::Clear();
  engine::Prefs::Install(nullptr);
  game::GlobalValue::ResetForTests();
}

}  // namespace testsupport
