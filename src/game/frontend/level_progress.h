#pragma once
// A level strip in sets of four, three sets in view, each with a themed
// background: the marker walks on to the selected level, which then opens.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/sprite.h"

#include <cstdint>
#include <vector>

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace game {

class LevelProgress : public engine::Component {
 public:
  std::vector<engine::Handle<engine::RawImage>> rwBgs;
  std::vector<engine::Handle<engine::RawImage>> rwTitleBgs;
  /// The twelve visible spots, set after set.
  std::vector<engine::Handle<engine::Object>> levelIcons;
  std::vector<engine::Handle<engine::Text>> levelLabels;
  std::vector<engine::Handle<engine::Text>> depthTexts;
  std::vector<engine::Handle<engine::Object>> locks;
  engine::Handle<engine::Object> player;
  int selectedLevel = 1;
  int totalLevelsInSet = 4;
  std::vector<engine::SpriteRef> newBgs;
  std::vector<engine::SpriteRef> titleBgs;
  bool testLevel = false;

  void Start() override;
  void LoadLevel();
  void LoadScene();

  /// The first level shown, and the icons the marker walks from and to.
  struct Window {
    int first = 1, startIcon = 0, targetIcon = 0;
  };
  static Window WindowFor(int selectedLevel);
  /// A spot's number as its label shows it ("05", "14").
  static std::string Label(int64_t level);

 private:
  engine::Vec2 MarkerPointAt(int icon) const;
};

}  // namespace game
