#pragma once
// A power box gives the player another gun when shot.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/field_codec.h"

#include <array>
#include <cstdint>
#include <string>

namespace game {

enum class power : int32_t {
  power_S = 0, power_M, power_F, power_L, power_X, power_Y, power_Z, power_C, power_D, power_K
};

/// "S".."K" (or "S Power") as well as 0..9, so levels can name the gun by its letter.
power PowerFromText(const std::string& s, bool& ok);

class Power : public engine::Component {
 public:
  power _power = power::power_S;
  /// Played when a shot opens the box.
  engine::AudioClipRef soundPower;
  /// Indexed by `power`; gun g (1-based) has the name at g - 1.
  static const std::array<std::string, 10> powerName;
};

}  // namespace game

namespace engine {
template <>
struct FieldCodec<game::power> : codec::Plain<game::power> {
  static void Load(game::power& v, const nlohmann::json& j, LoadContext& c) {
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 9) {
      v = static_cast<game::power>(j.get<int>());
      return;
    }
    bool ok = false;
    if (j.is_string()) v = game::PowerFromText(j.get<std::string>(), ok);
    if (!ok) c.Fail("expected a power 0..9 or a letter S, M, F, L, X, Y, Z, C, D, K");
  }
  static nlohmann::json Save(const game::power& v) { return static_cast<int>(v); }
  static Variant Get(const game::power& v) { return Variant(static_cast<int>(v)); }
  static bool Set(game::power& v, const Variant& x) {
    v = static_cast<game::power>(x.AsInt());
    return true;
  }
};
}  // namespace engine
