#pragma once
// The language chooser: the highlight of the picked language, confirming (which restarts
// the game in it) and going back without a change.
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <vector>

namespace engine {
class Image;
}

namespace game {

class SelectLanguageSwitch : public engine::Component {
 public:
  /// One highlight outline per language button, index = language value.
  std::vector<engine::Handle<engine::Image>> outlineImages;

  /// Highlights the stored language.
  void Start() override;
  /// Escape (the phone's back key) works the back button.
  void Update() override;
  /// Stores a language 0..7 and moves the highlight; other values are ignored.
  void ChooseLanguage(int LangIndex);
  /// Applies the stored choice: a new language restarts from the first scene.
  void Confirm();
  /// Leaves without a change: an unconfirmed pick is put back to the language in use.
  void Back();

 private:
  void Highlight(int language);
};

}  // namespace game
