#pragma once
// One entry of the sound catalogue: a name the game asks for, and how to make it.
#include <functional>
#include <string>

#include "sfxsynth/buffer.h"

namespace sfxsynth {

struct ClipSpec {
  std::string name;
  bool loop = false;               ///< meant to repeat: rendered seamless, without fades
  std::function<Buffer()> render;  ///< the clip; deterministic: same result on every call
  /// Loops only: the loop performed `repeats` times without a break. Seamless means this equals
  /// `render()` played back to back, which is how the game hears it.
  std::function<Buffer(int repeats)> renderRepeated;
};

}  // namespace sfxsynth
