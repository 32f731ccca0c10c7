#pragma once
#include "engine/time/coroutine.h"

namespace game {

class StaticCoroutine {
 public:
  /// A wait of `delay` real seconds that runs on during a pause.
  static engine::Co WaitForRealTime(float delay);
};

}  // namespace game
