#pragma once
// One Spring prefab, three looks: a spring, a giraffe or a waterspout, chosen
// by the Springs flags the level sets. The chosen picture is shown, the
// others hidden, and the trigger area and sound take that look's values
// (entries in the order spring, giraffe, waterspout).
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <vector>

namespace game {

class SpringLook : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> looks;
  std::vector<engine::Vec2> areaSizes;
  std::vector<engine::Vec2> areaOffsets;
  std::vector<engine::AudioClipRef> sounds;

  void Start() override;
  /// 0 spring, 1 giraffe, 2 waterspout.
  int kind() const { return kind_; }

 private:
  int kind_ = 0;
};

}  // namespace game
