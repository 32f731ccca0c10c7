#pragma once
// Easing curves: map a tween's progress 0..1 to its eased fraction. The set is
// the classic Penner family; formulas are exact (no lookup tables) so a tween
// sampled at any time lands where the curve says.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// The eased fraction of progress `t` (clamped to 0..1). Back and elastic overshoot 0..1.
float Evaluate(Ease ease, float t);
/// The curve's name as written in data ("InOutSine"); "Linear" for unknown values.
std::string_view EaseName(Ease ease);
/// Parses a curve name, case-insensitive, with or without a dash ("in-out-sine"); nullopt when unknown.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
