#pragma once
#include <cstdint>

namespace game {

/// State of an attempt.
enum class GameState : int32_t { Menu = 0, Playing = 1, Pause = 2 };

const char* GameStateName(GameState s);

}  // namespace game
