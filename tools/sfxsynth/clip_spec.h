#pragma once
// One entry of the sound catalogue: a name the game asks for, and how to make it.
#include <functional>
#include <string>

#include "sfxsynth/buffer.h"

namespace sfxsynth {

struct ClipSpec {
  std::string name;
  bool loop = false;              ///< meant to repeat: rendered seamless, without fades
  std::function<Buffer()> render;  ///< deterministic: same result on every call
};

}  // namespace sfxsynth
