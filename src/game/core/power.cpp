/*
 * Maps the gun names found in level data to enum values through one name table, and registers the
 * box's fields for loading.
 */
#include "game/core/power.h"

#include "engine/object/registry.h"

namespace game {

const std::array<std::string, 10> Power::powerName = {"S Power", "M Power", "F Power", "L Power", "X Power",
                                                      "Y Power", "Z Power", "C Power", "D Power", "K Power"};

power PowerFromText(const std::string& s, bool& ok) {
  // The index becomes the enum value, so the table must keep the enum's order: "F" matches "F
  // Power" at index 2 and gives power_F.
  for (size_t i = 0; i < Power::powerName.size(); ++i)
    if (s == Power::powerName[i] || (s.size() == 1 && s[0] == Power::powerName[i][0])) {
      ok = true;
      return static_cast<power>(i);
    }
  ok = false;
  return power::power_S;
}

CD_REGISTER_COMPONENT(Power, "Power") {
  r.Field("_power", &Power::_power);
  r.Field("power", &Power::_power);  // the levels' name for it
  r.Field("soundPower", &Power::soundPower);
}

}  // namespace game
