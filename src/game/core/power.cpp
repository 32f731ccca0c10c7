#include "game/core/power.h"

#include "engine/object/registry.h"

namespace game {

const std::array<std::string, 10> Power::powerName = {"S Power", "M Power", "F Power", "L Power", "X Power",
                                                      "Y Power", "Z Power", "C Power", "D Power", "K Power"};

CD_REGISTER_COMPONENT(Power, "Power") { r.Field("_power", &Power::_power); }

}  // namespace game
