#pragma once
// A power box gives the player another gun when shot.
#include "engine/object/component.h"

#include <array>
#include <cstdint>
#include <string>

namespace game {

enum class power : int32_t {
  power_S = 0, power_M, power_F, power_L, power_X, power_Y, power_Z, power_C, power_D, power_K
};

class Power : public engine::Component {
 public:
  power _power = power::power_S;
  /// Indexed by `power`; gun g (1-based) has the name at g - 1.
  static const std::array<std::string, 10> powerName;
};

}  // namespace game
